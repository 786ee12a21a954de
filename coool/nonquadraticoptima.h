#pragma once
// NonQuadraticOptima: the base of the optimisers for objectives that are not
// quadratic forms (the evolution strategy derives from it). It gives no error
// estimate of its result.
#include "coool/optima.h"

class NonQuadraticOptima : public Optima {
 public:
  NonQuadraticOptima() = default;
  explicit NonQuadraticOptima(int v) : Optima(v) {}

  // No error estimate: an empty vector.
  Vector<double> finalError() override { return Vector<double>(); }

 protected:
  NonQuadraticOptima(const NonQuadraticOptima&) = default;
  NonQuadraticOptima& operator=(const NonQuadraticOptima&) = default;
};
