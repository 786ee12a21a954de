/*
 * Checks the shape of vectors built from or resized as matrices, and gives the vector products. A
 * shape counts as a vector when it has one row, one column or no elements.
 */
#include "lapackpp/lavd.h"

// A shape with no elements passes, so 0 x 3 is a vector.
static bool isVectorShape(int m, int n) { return m == 1 || n == 1 || m * n == 0; }

LaVectorDouble::LaVectorDouble(int m, int n) : LaGenMatDouble(m, n) {
  FLUX_CHECK(isVectorShape(m, n));
}

LaVectorDouble::LaVectorDouble(const LaGenMatDouble& A) : LaGenMatDouble(A) {
  FLUX_CHECK(isVectorShape(A.size(0), A.size(1)));
}

LaVectorDouble& LaVectorDouble::operator=(const LaGenMatDouble& A) & {
  FLUX_CHECK(isVectorShape(A.size(0), A.size(1)));
  LaGenMatDouble::operator=(A);
  return *this;
}

LaVectorDouble& LaVectorDouble::resize(int m, int n) {
  FLUX_CHECK(isVectorShape(m, n));
  LaGenMatDouble::resize(m, n);
  return *this;
}

// Elements are taken by flat index, so a 1 x n row vector is sliced the same way as a column
// vector.
LaVectorDouble LaVectorDouble::operator()(const LaIndex& I) const {
  FLUX_CHECK(I.end() < size());
  LaVectorDouble r(I.length());
  for (int i = 0; i < r.size(); ++i) r(i) = (*this)(I.start() + i);
  return r;
}

LaVectorDouble operator*(const LaGenMatDouble& A, const LaVectorDouble& x) {
  // Binding x as a matrix selects the matrix product instead of this overload. An m x k matrix
  // times a k x 1 vector gives an m x 1 result, which passes the shape check on conversion.
  const LaGenMatDouble& X = x;
  return LaVectorDouble(A * X);
}

LaVectorDouble operator-(const LaVectorDouble& x) {
  LaVectorDouble r(x);
  r *= -1.0;
  return r;
}

LaVectorDouble operator*(double s, const LaVectorDouble& x) {
  LaVectorDouble r(x);
  r *= s;
  return r;
}

LaVectorDouble operator*(const LaVectorDouble& x, double s) { return s * x; }
