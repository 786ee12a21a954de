#pragma once
// DensMatrix<T>: a dense matrix held as nrow row vectors of ncol elements.
// Rows can be inserted and removed anywhere; the evolution strategy keeps its
// ranking tables (model numbers and objective values, one column each, sorted
// by value) in such matrices.
#include <vector>

#include "coool/matrix.h"
#include "coool/vector.h"
#include "misc/check.h"

template <class T>
class DensMatrix : public Matrix<T> {
  using Matrix<T>::nrow;
  using Matrix<T>::ncol;

 public:
  // r rows of c zeros.
  DensMatrix(int r, int c) : Matrix<T>(r, c), aa(checkedCount(r), Vector<T>(c)) {}
  DensMatrix(const DensMatrix&) = default;
  DensMatrix& operator=(const DensMatrix&) = default;
  ~DensMatrix() override = default;

  const char* matrixType() const override { return "dense matrix class"; }

  // Row i as a modifiable vector.
  Vector<T>& operator[](int i) { return aa[rowIndex(i)]; }
  const Vector<T>& operator[](int i) const { return aa[rowIndex(i)]; }

  Vector<T> rowVector(int i) const override { return aa[rowIndex(i)]; }
  Vector<T> colVector(int j) const override {
    Vector<T> c(nrow);
    for (int i = 0; i < nrow; ++i) c[i] = aa[static_cast<std::size_t>(i)][j];
    return c;
  }

  // r rows of c columns: element (i, j) keeps its value where both indices
  // were inside the old matrix; every other element is 0.
  void chaSize(int r, int c) {
    aa.resize(checkedCount(r), Vector<T>(ncol));
    for (Vector<T>& row : aa) row.chaSize(c);
    nrow = r;
    ncol = c;
  }

  // Inserts v as row i (0 <= i <= nrow; nrow appends): the rows from i on
  // move down by one. A v of another length than a row gets the warning line
  // and is stored with its leading values, padded with zeros, so every row
  // keeps ncol elements.
  void addVal(int i, const Vector<T>& v) {
    FLUX_CHECK(i >= 0 && i <= nrow);
    Vector<T> row(v);
    if (row.size() != ncol) {
      warnIncompatibleSizes();
      row.chaSize(ncol);
    }
    aa.insert(aa.begin() + i, row);
    ++nrow;
  }

  // Removes row i: the rows after it move up by one. An index outside the
  // matrix gets the warning line and changes nothing.
  void delVal(int i) {
    if (i < 0 || i >= nrow) {
      warnIncompatibleSizes();
      return;
    }
    aa.erase(aa.begin() + i);
    --nrow;
  }

  // The transpose: ncol rows, row i holding column i.
  DensMatrix adjoint() const {
    DensMatrix t(ncol, nrow);
    for (int i = 0; i < ncol; ++i) t[i] = colVector(i);
    return t;
  }

  // A·x: element i the dot product of row i with x. An x of another length
  // than a row gets the warning line once; each sum runs over the common
  // length.
  Vector<T> operator*(const Vector<T>& x) const {
    if (x.size() != ncol) warnIncompatibleSizes();
    Vector<T> y(nrow);
    for (int i = 0; i < nrow; ++i) y[i] = commonDot(aa[static_cast<std::size_t>(i)], x);
    return y;
  }
  Vector<T> adotx(const Vector<T>& x) const override { return *this * x; }
  // Aᵀ·x: element j the dot product of column j with x (warning once when x
  // is not as long as a column).
  Vector<T> atdotx(const Vector<T>& x) const override {
    if (x.size() != nrow) warnIncompatibleSizes();
    Vector<T> y(ncol);
    for (int j = 0; j < ncol; ++j) y[j] = commonDot(colVector(j), x);
    return y;
  }

  // The sum of column j over all rows.
  T operator()(const char*, int j) const override {
    FLUX_CHECK(j < ncol);
    T s = T(0);
    for (const Vector<T>& row : aa) s += row[j];
    return s;
  }
  // The sum of row i.
  T operator()(int i, const char*) const override {
    FLUX_CHECK(i < nrow);
    const Vector<T>& row = aa[rowIndex(i)];
    T s = T(0);
    for (int j = 0; j < row.size(); ++j) s += row[j];
    return s;
  }

  T rowMax(int i) const override { return aa[rowIndex(i)].max(); }
  T rowMin(int i) const override { return aa[rowIndex(i)].min(); }
  T colMax(int j) const override { return colVector(j).max(); }
  T colMin(int j) const override { return colVector(j).min(); }

 private:
  static std::size_t checkedCount(int r) {
    FLUX_CHECK(r >= 0);
    return static_cast<std::size_t>(r);
  }

  std::size_t rowIndex(int i) const {
    FLUX_CHECK(i >= 0 && i < nrow);
    return static_cast<std::size_t>(i);
  }

  // The dot product over the common length, without a warning of its own.
  static T commonDot(const Vector<T>& v, const Vector<T>& x) {
    const int n = std::min(v.size(), x.size());
    T s = T(0);
    for (int k = 0; k < n; ++k) s += v[k] * x[k];
    return s;
  }

  std::vector<Vector<T>> aa;  // the rows, ncol elements each
};
