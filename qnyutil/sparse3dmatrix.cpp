#include "qnyutil/sparse3dmatrix.h"

#include <algorithm>

#include "misc/check.h"
#include "qnyutil/qnyerror.h"

namespace {
const char* const kClass = "QNY_Sparse3DMatrix";
}

QNY_Sparse3DMatrix::QNY_Sparse3DMatrix() : pos(0), rws(0), cls(0), plns(0) {}

QNY_Sparse3DMatrix::QNY_Sparse3DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes)
    : pos(0), rws(rows), cls(cols), plns(planes) {}

double QNY_Sparse3DMatrix::getVal(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].val;
}

QNY_Word QNY_Sparse3DMatrix::getRowNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].i;
}

QNY_Word QNY_Sparse3DMatrix::getColNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].j;
}

QNY_Word QNY_Sparse3DMatrix::getPlaneNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].k;
}

void QNY_Sparse3DMatrix::resize(QNY_Word rows, QNY_Word cols, QNY_Word planes) {
  if (rows == 0 && cols == 0 && planes == 0) {
    array.clear();
    pos = 0;
    rws = 0;
    cls = 0;
    plns = 0;
    return;
  }
  if (rows < rws || cols < cls || planes < plns)
    QNY_Error(kClass, "resize", "Can't resize to smaller dimensions");
  rws = rows;
  cls = cols;
  plns = planes;
}

void QNY_Sparse3DMatrix::zero() {
  array.clear();
  pos = 0;
}

void QNY_Sparse3DMatrix::setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k) {
  FLUX_CHECK(i < rws && j < cls && k < plns);
  const QNY_Sparse3DMatrixElem e(i, j, k, v);
  array.erase(std::remove(array.begin(), array.end(), e), array.end());
  array.push_back(e);
}

void QNY_Sparse3DMatrix::addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k) {
  FLUX_CHECK(i < rws);
  FLUX_CHECK(j < cls);
  FLUX_CHECK(k < plns);
  array.push_back(QNY_Sparse3DMatrixElem(i, j, k, v));
}

void QNY_Sparse3DMatrix::insert(const QNY_Sparse3DMatrixElem& e) { array.push_back(e); }

bool QNY_Sparse3DMatrix::contains(const QNY_Sparse3DMatrixElem& e) {
  for (pos = 0; pos < array.size(); ++pos)
    if (array[pos] == e) return true;
  return false;
}

QNY_SparseMatrix QNY_Sparse3DMatrix::col_product(const LaVectorDouble& v) const {
  if (v.size() != cls) QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rws, plns, static_cast<long>(array.size()));
  for (const QNY_Sparse3DMatrixElem& e : array) result.addValue_At(e.val * v(e.j), e.i, e.k);
  return result;
}

QNY_SparseMatrix QNY_Sparse3DMatrix::product(const LaVectorDouble& v) const {
  if (v.size() != plns) QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rws, cls, static_cast<long>(array.size()));
  for (const QNY_Sparse3DMatrixElem& e : array) result.addValue_At(e.val * v(e.k), e.i, e.j);
  return result;
}

LaVectorDouble QNY_Sparse3DMatrix::product(const LaVectorDouble& x1,
                                           const LaVectorDouble& x2) const {
  if (x1.size() != plns || x2.size() != cls)
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  LaVectorDouble y(rws);
  y = 0.0;
  for (const QNY_Sparse3DMatrixElem& e : array) y(e.i) = y(e.i) + e.val * x1(e.k) * x2(e.j);
  return y;
}

QNY_SparseMatrix QNY_Sparse3DMatrix::plane(QNY_Word p) const {
  if (p >= plns) QNY_Error(kClass, "plane", "Index out of range");
  QNY_SparseMatrix result(rws, cls);
  for (const QNY_Sparse3DMatrixElem& e : array)
    if (e.k == p) result.insert(QNY_SparseMatrixElem(e.i, e.j, e.val));
  return result;
}

QNY_Sparse3DMatrix QNY_Sparse3DMatrix::transpose() const {
  QNY_Sparse3DMatrix t(cls, rws, plns);
  t.array.reserve(array.size());
  for (const QNY_Sparse3DMatrixElem& e : array) t.addValue_At(e.val, e.j, e.i, e.k);
  return t;
}

QNY_Sparse3DMatrix QNY_Sparse3DMatrix::transpose_row_plane() const {
  QNY_Sparse3DMatrix t(plns, cls, rws);
  t.array.reserve(array.size());
  for (const QNY_Sparse3DMatrixElem& e : array) t.addValue_At(e.val, e.k, e.j, e.i);
  return t;
}

std::ostream& QNY_Sparse3DMatrix::printToStream(std::ostream& os) const {
  os << rws << " " << cls << " " << plns << std::endl;
  os << getNoOfElem() << std::endl;
  for (const QNY_Sparse3DMatrixElem& e : array) e.printToStream(os);
  return os;
}

std::istream& QNY_Sparse3DMatrix::readFromStream(std::istream& is) {
  QNY_Word rows = 0, cols = 0, planes = 0;
  QNY_LongWord count = 0;
  if (!(is >> rows >> cols >> planes >> count)) return is;
  std::vector<QNY_Sparse3DMatrixElem> entries;
  for (QNY_LongWord n = 0; n < count; ++n) {
    QNY_Sparse3DMatrixElem e;
    if (!e.readFromStream(is)) return is;
    if (e.i >= rows || e.j >= cols || e.k >= planes) {
      is.setstate(std::ios::failbit);
      return is;
    }
    entries.push_back(e);
  }
  rws = rows;
  cls = cols;
  plns = planes;
  array.swap(entries);
  pos = 0;
  return is;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrix& s) {
  return s.printToStream(os);
}
