#pragma once
// Dense matrix of doubles: column-major storage, 0-based indices, leading
// dimension = row count, deep value semantics. New storage is zero-filled.
// Element access and every size precondition are checked at run time.
#include <ostream>

#include "lapackpp/lacolmajor.h"
#include "lapackpp/laindex.h"

class LaGenMatDouble : private LaColMajor<double> {
 public:
  LaGenMatDouble() = default;
  // m x n zeros.
  LaGenMatDouble(int m, int n) { LaColMajor::resize(m, n); }

  // Copies are deep; a moved-from matrix is 0 x 0. Assignment works only on
  // named matrices: a sub-matrix view is a copy, so writing into it would be
  // lost (use setBlock).
  LaGenMatDouble(const LaGenMatDouble&) = default;
  LaGenMatDouble(LaGenMatDouble&&) noexcept = default;
  LaGenMatDouble& operator=(const LaGenMatDouble&) & = default;
  LaGenMatDouble& operator=(LaGenMatDouble&&) & noexcept = default;
  // Sets every element to s.
  LaGenMatDouble& operator=(double s) & {
    fill(s);
    return *this;
  }

  // New shape m x n; the old contents are not kept, every element is 0.
  LaGenMatDouble& resize(int m, int n) {
    LaColMajor::resize(m, n);
    return *this;
  }
  // resize to A's shape.
  LaGenMatDouble& resize(const LaGenMatDouble& A) { return resize(A._m, A._n); }

  // size(0): row count, size(1): column count.
  using LaColMajor::size;

  using LaColMajor::operator();
  // Copy of the rows I and columns J (not a view: changing it leaves *this
  // unchanged).
  LaGenMatDouble operator()(const LaIndex& I, const LaIndex& J) const;
  // Writes X into the rows I and columns J; X must have that block's shape.
  void setBlock(const LaIndex& I, const LaIndex& J, const LaGenMatDouble& X);

  LaGenMatDouble& operator+=(const LaGenMatDouble& B);
  LaGenMatDouble& operator-=(const LaGenMatDouble& B);
  LaGenMatDouble& operator*=(double s);

  // The column-major element array (for BLAS and LAPACK calls).
  using LaColMajor::addr;

 private:
  friend std::ostream& operator<<(std::ostream& os, const LaGenMatDouble& A);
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
