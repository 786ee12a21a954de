#include "sqpsolver/valuescale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace activeset {

int ValueScale::choose(double f, double top) {
  // The binary exponent of the larger of |f| and top (those that are
  // numbers other than 0).
  int largest = INT_MIN;
  if (std::isfinite(f) && f != 0.0) largest = std::ilogb(f);
  if (std::isfinite(top) && top > 0.0) largest = std::max(largest, std::ilogb(top));
  if (largest == INT_MIN || (largest <= kRange && largest >= -kRange)) return 0;
  // Even, so that the square roots the method takes (the Cholesky factors,
  // the gradient's rounding) change by a power of two as well.
  const int change = largest - largest % 2;
  _exponent += change;
  return change;
}

int ValueScale::keepWithinRange(double f, double top) {
  if (!belowRange(f)) return 0;
  int up = -std::ilogb(f);
  if (std::isfinite(top) && top > 0.0) up = std::min(up, kRange - std::ilogb(top));
  up -= up % 2;
  if (up <= 0) return 0;
  _exponent -= up;
  return -up;
}

void ValueScale::scale(double& v, int by) {
  if (by != 0) v = std::ldexp(v, -by);
}

void ValueScale::scale(double* v, int n, int by) {
  if (by == 0) return;
  for (int j = 0; j < n; ++j) v[j] = std::ldexp(v[j], -by);
}

void ValueScale::value(const Vec& x, double& f) const {
  _p.ef(x.data(), f);
  scale(f, _exponent);
}

void ValueScale::gradient(const Vec& x, Vec& g) const {
  _p.egradf(x.data(), g.data());
  scale(g.data() + 1, _p.n, _exponent);
}

void ValueScale::sideGradient(const Vec& x, const int side[], Vec& g) const {
  _p.egradfside(x.data(), side, g.data());
  scale(g.data() + 1, _p.n, _exponent);
}

bool ValueScale::gaussNewton(const Vec& x, double H[]) const {
  if (!_p.egaussnewton(x.data(), H)) return false;
  scale(H, _p.n * _p.n, _exponent - _p.gaussNewtonExponent);
  return true;
}

void ValueScale::knownCurvature(double d[]) const {
  if (!_p.egaussnewtonknown(d)) {
    for (int j = 0; j < _p.n; ++j) d[j] = 0.0;
    return;
  }
  scale(d, _p.n, _exponent - _p.gaussNewtonExponent);
}

double ValueScale::reported(double v) const {
  return _exponent != 0 ? std::ldexp(v, _exponent) : v;
}

}  // namespace activeset
