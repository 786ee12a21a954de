/*
 * Builds, edits and multiplies a three-index coordinate list. The setters either append an entry
 * or replace every entry at one tuple. Each product walks the list once in insertion order, scales
 * each entry by vector elements, and either appends it to a two-dimensional result or adds it into
 * a dense vector. Repeated tuples in a sparse result are left for whoever reads it to sum, as the
 * list itself does.
 */
#include "qnyutil/sparse3dmatrix.h"

#include <algorithm>

#include "misc/check.h"
#include "qnyutil/qnyerror.h"

namespace {
const char* const kClass = "QNY_Sparse3DMatrix";
}

QNY_Sparse3DMatrix::QNY_Sparse3DMatrix() = default;

QNY_Sparse3DMatrix::QNY_Sparse3DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes)
    : QNY_SparseCoordList({rows, cols, planes}) {}

void QNY_Sparse3DMatrix::resize(QNY_Word rows, QNY_Word cols, QNY_Word planes) {
  resizeTo({rows, cols, planes}, kClass);
}

// The checks of an index name the dimensions rws, cls and plns (their texts
// are printed when one fails).
void QNY_Sparse3DMatrix::setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k) {
  const QNY_Word rws = rows(), cls = cols(), plns = planes();
  FLUX_CHECK(i < rws && j < cls && k < plns);
  const QNY_Sparse3DMatrixElem e(i, j, k, v);
  // operator== compares only indices, so this drops every entry at (i, j, k) whatever its value
  // and keeps the others in order. With entries 2.0 and 3.0 there, the element reads v afterwards,
  // not 5.0 + v.
  array.erase(std::remove(array.begin(), array.end(), e), array.end());
  array.push_back(e);
}

void QNY_Sparse3DMatrix::addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k) {
  const QNY_Word rws = rows(), cls = cols(), plns = planes();
  FLUX_CHECK(i < rws);
  FLUX_CHECK(j < cls);
  FLUX_CHECK(k < plns);
  array.push_back(QNY_Sparse3DMatrixElem(i, j, k, v));
}

QNY_SparseMatrix QNY_Sparse3DMatrix::col_product(const LaVectorDouble& v) const {
  if (v.size() != cols()) QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rows(), planes(), static_cast<long>(array.size()));
  // Different columns j land on the same (i, k). Entries (0, 1, 2, 3.0) and (0, 0, 2, 4.0) with v
  // = (2, 5) append (0, 2, 15) and (0, 2, 8), which sum to 23 when read.
  for (const QNY_Sparse3DMatrixElem& e : array) result.addValue_At(e.val * v(e.j), e.i, e.k);
  return result;
}

QNY_SparseMatrix QNY_Sparse3DMatrix::product(const LaVectorDouble& v) const {
  if (v.size() != planes()) QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rows(), cols(), static_cast<long>(array.size()));
  for (const QNY_Sparse3DMatrixElem& e : array) result.addValue_At(e.val * v(e.k), e.i, e.j);
  return result;
}

LaVectorDouble QNY_Sparse3DMatrix::product(const LaVectorDouble& x1,
                                           const LaVectorDouble& x2) const {
  if (x1.size() != planes() || x2.size() != cols())
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  LaVectorDouble y(rows());
  y = 0.0;
  // y starts at zero and each entry adds its term to row e.i, so repeated tuples are summed here
  // and an empty list gives all zeros.
  for (const QNY_Sparse3DMatrixElem& e : array) y(e.i) = y(e.i) + e.val * x1(e.k) * x2(e.j);
  return y;
}

QNY_SparseMatrix QNY_Sparse3DMatrix::plane(QNY_Word p) const {
  if (p >= planes()) QNY_Error(kClass, "plane", "Index out of range");
  QNY_SparseMatrix result(rows(), cols());
  for (const QNY_Sparse3DMatrixElem& e : array)
    if (e.k == p) result.insert(QNY_SparseMatrixElem(e.i, e.j, e.val));
  return result;
}

QNY_Sparse3DMatrix QNY_Sparse3DMatrix::transpose() const {
  QNY_Sparse3DMatrix t(cols(), rows(), planes());
  t.array.reserve(array.size());
  // Swapping i and j moves each index into the new bounds, so every check in addValue_At passes;
  // duplicate tuples are copied as they stand.
  for (const QNY_Sparse3DMatrixElem& e : array) t.addValue_At(e.val, e.j, e.i, e.k);
  return t;
}

QNY_Sparse3DMatrix QNY_Sparse3DMatrix::transpose_row_plane() const {
  QNY_Sparse3DMatrix t(planes(), cols(), rows());
  t.array.reserve(array.size());
  for (const QNY_Sparse3DMatrixElem& e : array) t.addValue_At(e.val, e.k, e.j, e.i);
  return t;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrix& s) {
  return s.printToStream(os);
}
