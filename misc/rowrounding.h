#pragma once
// How far a linear inequality a . x >= b can be seen to fail by rounding: its
// slack a . x - b, a sum of products, is known to within about this share of
// |b| + sum_j |a_j x_j|. A slack down to minus that much holds as far as the
// sum can tell (a flux pinned by two rows at 0.3 and computed as
// 1 - (1 - 0.3) lies on both).
#include <cfloat>
#include <cmath>

constexpr double kRowRounding = 16 * DBL_EPSILON;

// |b| + sum_j |a_j x_j| of a row a . x >= b over n variables: the size of
// its sum, whose kRowRounding share the row's slack is known to.
inline double rowSumScale(const double* a, double b, const double* x, int n) {
  double scale = std::fabs(b);
  for (int j = 0; j < n; ++j) scale += std::fabs(a[j] * x[j]);
  return scale;
}
