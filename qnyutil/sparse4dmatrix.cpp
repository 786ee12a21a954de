/*
 * Builds, edits and contracts a four-index coordinate list. The setters check every index against
 * the four dimensions and end the process on one outside them. Each product walks the list once,
 * multiplies an entry by the vector elements at its contracted indices, and either appends it to a
 * three- or two-index result or adds it into a dense vector. A sparse result may hold several
 * entries per tuple, which sum when read.
 */
#include "qnyutil/sparse4dmatrix.h"

#include <algorithm>

#include "misc/check.h"
#include "qnyutil/qnyerror.h"

namespace {
const char* const kClass = "QNY_Sparse4DMatrix";
}

QNY_Sparse4DMatrix::QNY_Sparse4DMatrix() = default;

QNY_Sparse4DMatrix::QNY_Sparse4DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes,
                                       QNY_Word cubes)
    : QNY_SparseCoordList({rows, cols, planes, cubes}) {}

QNY_Word QNY_Sparse4DMatrix::getCubeNo(QNY_LongWord n) const {
  // n is a position in the list, below getNoOfElem(), not an index value.
  FLUX_CHECK(n < array.size());
  return array[n].l;
}

void QNY_Sparse4DMatrix::resize(QNY_Word rows, QNY_Word cols, QNY_Word planes, QNY_Word cubes) {
  resizeTo({rows, cols, planes, cubes}, kClass);
}

void QNY_Sparse4DMatrix::setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l) {
  if (i >= rows() || j >= cols() || k >= planes() || l >= cubes())
    QNY_Error(kClass, "operator()", "Index out of range");
  const QNY_Sparse4DMatrixElem e(i, j, k, l, v);
  // Equality ignores values, so every entry at (i, j, k, l) goes, and the appended one alone gives
  // the element its value.
  array.erase(std::remove(array.begin(), array.end(), e), array.end());
  array.push_back(e);
}

void QNY_Sparse4DMatrix::addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l) {
  if (i >= rows() || j >= cols() || k >= planes() || l >= cubes())
    QNY_Error(kClass, "operator()", "Index out of range");
  array.push_back(QNY_Sparse4DMatrixElem(i, j, k, l, v));
}

QNY_Sparse3DMatrix QNY_Sparse4DMatrix::product(const LaVectorDouble& v) const {
  if (v.size() != cubes()) QNY_Error(kClass, "product", "Dimensions don't 4DMatch");
  QNY_Sparse3DMatrix result(rows(), cols(), planes());
  // One result entry per source entry: entries at l = 0 and l = 1 of the same (i, j, k) give two
  // entries at that tuple of the result.
  for (const QNY_Sparse4DMatrixElem& e : array) result.addValue_At(e.val * v(e.l), e.i, e.j, e.k);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::product(const LaVectorDouble& x1,
                                             const LaVectorDouble& x2) const {
  if (x1.size() != cubes() || x2.size() != planes())
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rows(), cols(), static_cast<long>(array.size()));
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.l) * x2(e.k), e.i, e.j);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::plane_col_product(const LaVectorDouble& x1,
                                                       const LaVectorDouble& x2) const {
  if (x1.size() != planes() || x2.size() != cols())
    QNY_Error(kClass, "plane_col_product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rows(), cubes());
  // With x1 = (1, 2) and x2 = (3), the entry (0, 0, 1, 4, 0.5) appends (0, 4) with 0.5 * x1(1) *
  // x2(0) = 0.5 * 2 * 3 = 3.
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.k) * x2(e.j), e.i, e.l);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::cube_col_product(const LaVectorDouble& x1,
                                                      const LaVectorDouble& x2) const {
  if (x1.size() != cubes() || x2.size() != cols())
    QNY_Error(kClass, "cube_col_product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rows(), planes(), static_cast<long>(array.size()));
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.l) * x2(e.j), e.i, e.k);
  return result;
}

LaVectorDouble QNY_Sparse4DMatrix::product(const LaVectorDouble& x1, const LaVectorDouble& x2,
                                           const LaVectorDouble& x3) const {
  if (x1.size() != cubes() || x2.size() != planes() || x3.size() != cols())
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  LaVectorDouble y(rows());
  y = 0.0;
  // Each entry adds val * x1(l) * x2(k) * x3(j) to y(e.i), so y sums duplicate tuples directly; a
  // list with no entries gives all zeros.
  for (const QNY_Sparse4DMatrixElem& e : array)
    y(e.i) = y(e.i) + e.val * x1(e.l) * x2(e.k) * x3(e.j);
  return y;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse4DMatrix& s) {
  return s.printToStream(os);
}
