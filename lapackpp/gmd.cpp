#include "lapackpp/gmd.h"

#include <cmath>
#include <sstream>
#include <string>

#include "lapackpp/f77blas.h"

LaGenMatDouble LaGenMatDouble::operator()(const LaIndex& I, const LaIndex& J) const {
  FLUX_CHECK(I.end() < _m && J.end() < _n);
  LaGenMatDouble R(I.length(), J.length());
  for (int j = 0; j < R._n; ++j)
    for (int i = 0; i < R._m; ++i) R(i, j) = (*this)(I.start() + i, J.start() + j);
  return R;
}

void LaGenMatDouble::setBlock(const LaIndex& I, const LaIndex& J, const LaGenMatDouble& X) {
  FLUX_CHECK(I.end() < _m && J.end() < _n);
  FLUX_CHECK(X._m == I.length() && X._n == J.length());
  for (int j = 0; j < X._n; ++j)
    for (int i = 0; i < X._m; ++i) (*this)(I.start() + i, J.start() + j) = X(i, j);
}

// y := y + alpha x over the whole element arrays (BLAS daxpy).
static void addScaled(LaGenMatDouble& Y, double alpha, const LaGenMatDouble& X) {
  FLUX_CHECK(Y.size(0) == X.size(0) && Y.size(1) == X.size(1));
  const int len = Y.size(0) * Y.size(1);
  if (len == 0) return;
  const int one = 1;
  daxpy_(&len, &alpha, X.addr(), &one, Y.addr(), &one);
}

LaGenMatDouble& LaGenMatDouble::operator+=(const LaGenMatDouble& B) {
  addScaled(*this, 1.0, B);
  return *this;
}

LaGenMatDouble& LaGenMatDouble::operator-=(const LaGenMatDouble& B) {
  addScaled(*this, -1.0, B);
  return *this;
}

LaGenMatDouble& LaGenMatDouble::operator*=(double s) {
  for (double& x : _data) x *= s;
  return *this;
}

LaGenMatDouble operator+(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  LaGenMatDouble R(A);
  R += B;
  return R;
}

LaGenMatDouble operator-(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  LaGenMatDouble R(A);
  R -= B;
  return R;
}

LaGenMatDouble operator-(const LaGenMatDouble& A) {
  LaGenMatDouble R(A);
  R *= -1.0;
  return R;
}

LaGenMatDouble operator*(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  FLUX_CHECK(A.size(1) == B.size(0));
  const int m = A.size(0), n = B.size(1), k = A.size(1);
  LaGenMatDouble C(m, n);
  if (m == 0 || n == 0 || k == 0) return C;  // empty, or all zeros
  const double one = 1.0, zero = 0.0;
  const int inc = 1;
  if (n == 1) {
    dgemv_("N", &m, &k, &one, A.addr(), &m, B.addr(), &inc, &zero, C.addr(), &inc, 1);
  } else {
    dgemm_("N", "N", &m, &n, &k, &one, A.addr(), &m, B.addr(), &k, &zero, C.addr(), &m, 1, 1);
  }
  return C;
}

LaGenMatDouble operator*(double s, const LaGenMatDouble& A) {
  LaGenMatDouble R(A);
  R *= s;
  return R;
}

LaGenMatDouble operator*(const LaGenMatDouble& A, double s) { return s * A; }

std::ostream& operator<<(std::ostream& os, const LaGenMatDouble& A) {
  // A large matrix (the model's and the numerics' are mostly zeros) writes
  // every element 0 as one text, made once in the stream's format after the
  // first element (which takes a field width set before); the text is the
  // same as the element by element writing gives.
  const int m = A.size(0), n = A.size(1);
  if (static_cast<long>(m) * n < 256) {
    A.printRows(os);
    return os;
  }
  os << A(0, 0) << "  ";
  std::ostringstream zeroText;
  zeroText.copyfmt(os);
  zeroText << 0.0 << "  ";
  const std::string zero = zeroText.str();
  for (int i = 0; i < m; ++i) {
    for (int j = i == 0 ? 1 : 0; j < n; ++j) {
      const double v = A(i, j);
      if (v == 0.0 && !std::signbit(v))
        os.write(zero.data(), static_cast<std::streamsize>(zero.size()));
      else
        os << v << "  ";
    }
    os << "\n";
  }
  return os;
}
