#pragma once
// The kinks of a piecewise smooth objective as the active-set method
// (activeset.h) follows them: per kink, whether the point lies on it and the
// side it keeps to there, and the gradients at the point with the kink taken
// from either side (egradfside), kept until the next step. Kinks are named
// by their row index (ConstraintRows: after the inequalities).
#include <cstddef>
#include <vector>

#include "sqpsolver/valuescale.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class KinkSides {
 public:
  explicit KinkSides(const ValueScale& values) : _values(values) {}

  // kinks kinks from row firstRow on, none lain on yet, no gradients kept.
  void reset(int firstRow, int kinks, int variables);
  // The side of kink i the point is on (the sign of its slack), or keeps to
  // when it lies on it (0: none yet).
  int side(int i, double slack) const;
  // Whether the point lies on kink i (it reached it by the ratio test, or the
  // kink is in the working set, or the start point lies on it).
  bool isOn(int i) const { return _on[index(i)] != 0; }
  // The start point lies on kink i.
  void setOn(int i) { _on[index(i)] = 1; }
  // Kink i joins the working set: the point lies on it and keeps to the side
  // it is on (slack: the kink's slack).
  void join(int i, double slack);
  // Kink i leaves the working set to side: the point keeps to it.
  void keepTo(int i, int side) { _committed[index(i)] = side; }
  // After a step: the point has left every kink outside the working set but
  // the one it was stopped at (landed, -1 for none), whose side it keeps
  // (side, the side it came from) until the kink joins the working set.
  void afterStep(const WorkingSet& set, int landed, int side);
  // The gradient at x (1-based) with kink i taken from side (+1, -1), kept
  // for the point it belongs to (stepsTaken: the steps taken to reach x).
  const Vec& sideGradient(int i, int side, const Vec& x, long stepsTaken);

 private:
  std::size_t index(int i) const { return static_cast<std::size_t>(i - _first); }

  const ValueScale& _values;
  int _first = 0;
  // Per kink: the side the point keeps to while it lies on it (0: none),
  // and whether it lies on it.
  std::vector<int> _committed;
  std::vector<char> _on;
  std::vector<int> _sides;     // work: the sides handed to egradfside, 1-based
  std::vector<Vec> _kinkGrad;  // per kink and side (2 kk + (side > 0)): its gradient at the point
  std::vector<long> _kinkGradAt;  // the steps taken to the gradient's point (-1: none)
};

}  // namespace activeset
