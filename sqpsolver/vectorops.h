#pragma once
// The dense vectors of the active-set method (activeset.h) and the sums it
// takes of them: a dot product summed in index order, the largest magnitude,
// the reach of a step in the variables' sizes, and whether every entry is a
// finite number.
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

// Whether v[0..n-1] are all finite numbers.
inline bool allFinite(const double* v, int n) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[j])) return false;
  return true;
}

}  // namespace activeset
