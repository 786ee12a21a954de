#pragma once
// The current point of the active-set method (activeset.h) and the trial
// point of its line search, 1-based as the problem's callbacks take them
// (entry 0 unused, 0), with their values and gradients.
#include <cstddef>
#include <utility>

#include "sqpsolver/vectorops.h"

namespace activeset {

struct Iterates {
  explicit Iterates(int n)
      : x(static_cast<std::size_t>(n) + 1, 0.0),
        g(static_cast<std::size_t>(n) + 1, 0.0),
        xt(static_cast<std::size_t>(n) + 1, 0.0),
        gt(static_cast<std::size_t>(n) + 1, 0.0) {}

  // The trial point becomes the current point (its value ft, gradient gt).
  void acceptTrial() {
    std::swap(x, xt);
    std::swap(g, gt);
    f = ft;
  }

  Vec x, g;  // the current point and its gradient
  double f = 0.0;
  Vec xt, gt;  // the trial point and its gradient
  double ft = 0.0;
};

}  // namespace activeset
