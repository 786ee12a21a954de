#pragma once
// The dense vectors of the active-set method (activeset.h) and the three
// sums it takes of them: a dot product summed in index order, the largest
// magnitude, and whether every entry is a finite number.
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

// Whether v[0..n-1] are all finite numbers.
inline bool allFinite(const double* v, int n) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[j])) return false;
  return true;
}

}  // namespace activeset
