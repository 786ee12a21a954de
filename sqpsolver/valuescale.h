#pragma once
// The scale at which the active-set method (activeset.h) works on the
// problem's values: f, its gradients and the Gauss-Newton matrix, each times
// 2^-exponent. The Gauss-Newton model's method gives the same steps for a
// common factor of them (every test weighs a value of f's scale against
// another), and a power of two changes no bit of a value but its exponent.
// So the exponent, chosen at the start point from f and the largest
// curvature of H (in the variables scaled by their size), and even (a
// square root of a value changes by a power of two too), brings both within
// 2^-kRange .. 2^kRange where they lie outside it (weights far from 1: a
// deviation of 1e-150 gives f of 1e300 and H beyond, where the damped matrix
// H + mu diag(h) would overflow), and stays 0 for a problem whose values
// lie within it: such a problem is worked on as it is; it is lowered again
// after a step where f falls below that range (keepWithinRange). The quasi-Newton
// model works at exponent 0. Every value handed back to the problem (f, the
// optimality error and its tolerance, a decrease within the noise) is
// reported at the problem's scale.
#include <cmath>

#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class ValueScale {
 public:
  // f and the largest curvature of H (in the scaled variables) within
  // 2^-kRange .. 2^kRange at the start point leave the exponent at 0; the
  // products of two of them stay within the doubles.
  static constexpr int kRange = 400;

  explicit ValueScale(SqpProblem& p) : _p(p) {}

  // At the start of a solve: the exponent the problem gives H at
  // (SqpProblem::gaussNewtonExponent), so that H is taken as it is given.
  void start() { _exponent = _p.gaussNewtonExponent; }

  SqpProblem& problem() const { return _p; }
  // Chooses the exponent from f and top, the largest diagonal entry of H in
  // the variables scaled by their size, both at the method's scale so far;
  // returns by how much it changed (the values already taken are to be
  // scaled by 2^-change: scale).
  int choose(double f, double top);
  // After a step: where f (at the method's scale) has fallen below
  // 2^-kRange (a residual of great weight fitted exactly, the rest of f far
  // below the values the exponent was chosen at), lowers the exponent so
  // that f comes back towards 1 as far as top stays within 2^kRange; returns
  // the change as choose does (0, or below 0). Without it f, its tolerance
  // and the decreases of the line search would fall among the subnormal
  // numbers, or to 0.
  int keepWithinRange(double f, double top);
  // Whether f (at the method's scale) lies below 2^-kRange: keepWithinRange
  // has something to do.
  static bool belowRange(double f) {
    return std::isfinite(f) && f != 0.0 && std::ilogb(f) < -kRange;
  }

  // The problem's values at x (1-based), at the method's scale: ef, egradf,
  // egradfside and egaussnewton (H: n x n, row-major; false where the
  // problem gives none).
  void value(const Vec& x, double& f) const;
  void gradient(const Vec& x, Vec& g) const;
  void sideGradient(const Vec& x, const int side[], Vec& g) const;
  bool gaussNewton(const Vec& x, double H[]) const;
  // After gaussNewton: the diagonal of H's known part (egaussnewtonknown),
  // n entries, 0 where the problem gives none.
  void knownCurvature(double d[]) const;

  // A value of f's scale at the problem's scale.
  double reported(double v) const;
  // v times 2^-by, in place: a value or the n entries from v on.
  static void scale(double& v, int by);
  static void scale(double* v, int n, int by);

 private:
  SqpProblem& _p;
  int _exponent = 0;
};

}  // namespace activeset
