#pragma once
// Dense vector of doubles: an n x 1 LaGenMatDouble (a 1 x n row vector is
// allowed too), usable wherever a matrix is expected. Single-index access
// runs over the element array.
#include "lapackpp/gmd.h"

class LaVectorDouble : public LaGenMatDouble {
 public:
  LaVectorDouble() : LaGenMatDouble(0, 1) {}
  // n zeros, n x 1.
  explicit LaVectorDouble(int n) : LaGenMatDouble(n, 1) {}
  // m x n zeros; one of the two must be 1.
  LaVectorDouble(int m, int n);
  // Copy of a matrix with one row or one column (or no elements).
  LaVectorDouble(const LaGenMatDouble& A);

  LaVectorDouble(const LaVectorDouble&) = default;
  LaVectorDouble(LaVectorDouble&&) = default;
  LaVectorDouble& operator=(const LaVectorDouble&) & = default;
  LaVectorDouble& operator=(LaVectorDouble&&) & = default;
  LaVectorDouble& operator=(const LaGenMatDouble& A) &;
  LaVectorDouble& operator=(double s) & {
    LaGenMatDouble::operator=(s);
    return *this;
  }

  // New length n (n x 1), all elements 0.
  LaVectorDouble& resize(int n) {
    LaGenMatDouble::resize(n, 1);
    return *this;
  }
  // New shape m x n (one of the two must be 1), all elements 0.
  LaVectorDouble& resize(int m, int n);

  using LaGenMatDouble::size;
  // Number of elements.
  int size() const { return size(0) * size(1); }

  using LaGenMatDouble::operator();
  double& operator()(int i) {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(size()));
    return addr()[i];
  }
  const double& operator()(int i) const {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(size()));
    return addr()[i];
  }
  double& operator[](int i) { return (*this)(i); }
  const double& operator[](int i) const { return (*this)(i); }

  // Copy of the elements I, as an n x 1 vector.
  LaVectorDouble operator()(const LaIndex& I) const;
};

// Products that stay vectors. Sums and differences are the matrix ones; their
// result converts back to a vector.
LaVectorDouble operator*(const LaGenMatDouble& A, const LaVectorDouble& x);
LaVectorDouble operator-(const LaVectorDouble& x);
LaVectorDouble operator*(double s, const LaVectorDouble& x);
LaVectorDouble operator*(const LaVectorDouble& x, double s);
