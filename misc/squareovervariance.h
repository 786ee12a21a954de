#pragma once
// The square of a deviation weighted by the inverse of its variance, r^2 / v,
// with the figure finite wherever it is a double.
//
// Written r * r / v, the square is formed before the division: it overflows
// from |r| of about 1.34e154 on (the square root of the largest double),
// which the deviations of measurements reach (a measurement's deviation is
// accepted up to that size, so its variance can be as large as the largest
// double, and so can its Monte-Carlo perturbations), and it falls below the
// normal numbers, losing its digits, for |r| below about 1.5e-154. There the
// quotient comes first: (r / sqrt(v))^2. The two forms may differ in the last
// bit, so wherever the square is a normal number the form the reports have
// always printed stays.
#include <cfloat>
#include <cmath>

// r^2 / v for a variance v above 0.
inline double squareOverVariance(double r, double v) {
  const double square = r * r;
  if (square >= DBL_MIN && square <= DBL_MAX) return square / v;
  const double z = r / std::sqrt(v);
  return z * z;
}
