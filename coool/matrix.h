#pragma once
// Matrix<T>: the optimisation framework's abstract matrix of nrow rows and
// ncol columns (int and double elements). Dense and diagonal matrices derive
// from it and give rows, columns, products, sums and extremes.
#include "coool/vector.h"

template <class T>
class Matrix {
 public:
  // One row and one column.
  Matrix() : nrow(1), ncol(1) {}
  virtual ~Matrix() = default;

  // The kind of the matrix as a text.
  virtual const char* matrixType() const { return "base matrix class"; }
  // A copy of row i; a new vector holding column j.
  virtual Vector<T> rowVector(int i) const = 0;
  virtual Vector<T> colVector(int j) const = 0;
  // The transpose times x, and the matrix times x.
  virtual Vector<T> atdotx(const Vector<T>& x) const = 0;
  virtual Vector<T> adotx(const Vector<T>& x) const = 0;
  // The sum of column j (a text placeholder first), and the sum of row i (a
  // text placeholder second).
  virtual T operator()(const char* placeholder, int j) const = 0;
  virtual T operator()(int i, const char* placeholder) const = 0;
  // The largest and the smallest value of row i and of column j.
  virtual T rowMax(int i) const = 0;
  virtual T rowMin(int i) const = 0;
  virtual T colMax(int j) const = 0;
  virtual T colMin(int j) const = 0;

  int numOfRows() const { return nrow; }

 protected:
  Matrix(int r, int c) : nrow(r), ncol(c) {}
  Matrix(const Matrix&) = default;
  Matrix& operator=(const Matrix&) = default;

  int nrow;  // number of rows
  int ncol;  // number of columns
};
