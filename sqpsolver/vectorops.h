#pragma once
// The dense vectors of the active-set method (activeset.h) and the sums it
// takes of them: a dot product summed in index order, the largest magnitude,
// the reach of a step in the variables' sizes, and whether every entry is a
// finite number; and the products of two values of f's scale (f, its
// gradient, the Gauss-Newton matrix, the multipliers) whose plain form
// leaves the range of the doubles where the values reach far from 1 (f up
// to 1e300, weights up to 1e308, or down to the smallest) although their
// result lies within it.
#include <algorithm>
#include <cmath>
#include <vector>

namespace activeset {

using Vec = std::vector<double>;

// a[0..n-1] . b[0..n-1].
inline double dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int j = 0; j < n; ++j) s += a[j] * b[j];
  return s;
}

// max_j |v_j| (0 for an empty vector).
inline double maxAbs(const Vec& v) {
  double m = 0.0;
  for (double e : v) m = std::max(m, std::fabs(e));
  return m;
}

// The reach of a step d[0..n-1]: max_j |d_j| sqrt(shape_j), the largest
// change of a variable in its size (shape_j = 1 / size_j^2); 0 for d = 0.
inline double stepReach(const Vec& d, const Vec& shape, int n) {
  double reach = 0.0;
  for (int j = 0; j < n; ++j) reach = std::max(reach, std::fabs(d[j]) * std::sqrt(shape[j]));
  return reach;
}

// sqrt(a b) for a, b >= 0: the plain form where a b is a normal number (or a
// or b is 0), so that it gives the plain form's bits wherever that is exact
// to rounding; sqrt(a) sqrt(b) where a b overflows or underflows.
inline double sqrtOfProduct(double a, double b) {
  const double p = a * b;
  if (std::isnormal(p) || a == 0.0 || b == 0.0) return std::sqrt(p);
  return std::sqrt(a) * std::sqrt(b);
}

// a b / c for c > 0: the plain form where a b is a normal number (or a or b
// is 0); a (b / c) where a b overflows or underflows.
inline double productOver(double a, double b, double c) {
  const double p = a * b;
  if (std::isnormal(p) || a == 0.0 || b == 0.0) return p / c;
  return a * (b / c);
}

// l^2 / (2 c) for c > 0, the decrease of a quadratic with slope l and
// curvature c at its minimum, as 0.5 l l / c where 0.5 l l is a normal
// number, else 0.5 l (l / c).
inline double halfSquareOver(double l, double c) { return productOver(0.5 * l, l, c); }

// Whether v[0..n-1] are all finite numbers.
inline bool allFinite(const double* v, int n) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[j])) return false;
  return true;
}

}  // namespace activeset
