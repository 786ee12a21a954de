#pragma once
// Dense matrix of doubles: column-major storage, 0-based indices, leading
// dimension = row count, deep value semantics. New storage is zero-filled.
// Element access and every size precondition are checked at run time.
#include <ostream>
#include <vector>

#include "lapackpp/laindex.h"
#include "misc/check.h"

class LaGenMatDouble {
 public:
  LaGenMatDouble() : _m(0), _n(0) {}
  // m x n zeros.
  LaGenMatDouble(int m, int n);

  LaGenMatDouble(const LaGenMatDouble&) = default;
  LaGenMatDouble(LaGenMatDouble&&) noexcept;
  // Deep copy; the target takes the source's shape. Assignment works only on
  // named matrices: a sub-matrix view is a copy, so writing into it would be
  // lost (use setBlock).
  LaGenMatDouble& operator=(const LaGenMatDouble&) & = default;
  LaGenMatDouble& operator=(LaGenMatDouble&&) & noexcept;
  // Sets every element to s.
  LaGenMatDouble& operator=(double s) &;

  // New shape m x n; the old contents are not kept, every element is 0.
  LaGenMatDouble& resize(int m, int n);
  // resize to A's shape.
  LaGenMatDouble& resize(const LaGenMatDouble& A) { return resize(A._m, A._n); }

  // size(0): row count, size(1): column count.
  int size(int d) const {
    FLUX_CHECK(d == 0 || d == 1);
    return d == 0 ? _m : _n;
  }

  double& operator()(int i, int j) {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }
  const double& operator()(int i, int j) const {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }

  // Copy of the rows I and columns J (not a view: changing it leaves *this
  // unchanged).
  LaGenMatDouble operator()(const LaIndex& I, const LaIndex& J) const;
  // Writes X into the rows I and columns J; X must have that block's shape.
  void setBlock(const LaIndex& I, const LaIndex& J, const LaGenMatDouble& X);

  LaGenMatDouble& operator+=(const LaGenMatDouble& B);
  LaGenMatDouble& operator-=(const LaGenMatDouble& B);
  LaGenMatDouble& operator*=(double s);

  // The column-major element array (for BLAS and LAPACK calls).
  double* addr() { return _data.data(); }
  const double* addr() const { return _data.data(); }

 private:
  int _m;
  int _n;
  std::vector<double> _data;
};

// Element-wise sum and difference of equally shaped matrices.
LaGenMatDouble operator+(const LaGenMatDouble& A, const LaGenMatDouble& B);
LaGenMatDouble operator-(const LaGenMatDouble& A, const LaGenMatDouble& B);
LaGenMatDouble operator-(const LaGenMatDouble& A);
// Matrix product; requires A.size(1) == B.size(0).
LaGenMatDouble operator*(const LaGenMatDouble& A, const LaGenMatDouble& B);
LaGenMatDouble operator*(double s, const LaGenMatDouble& A);
LaGenMatDouble operator*(const LaGenMatDouble& A, double s);

// Each row on one line, every element in the stream's current format followed
// by two blanks, a line end after each row; an empty matrix writes nothing.
std::ostream& operator<<(std::ostream& os, const LaGenMatDouble& A);
