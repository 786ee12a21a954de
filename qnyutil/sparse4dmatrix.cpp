#include "qnyutil/sparse4dmatrix.h"

#include <algorithm>

#include "misc/check.h"
#include "qnyutil/qnyerror.h"

namespace {
const char* const kClass = "QNY_Sparse4DMatrix";
}

QNY_Sparse4DMatrix::QNY_Sparse4DMatrix() : pos(0), rws(0), cls(0), plns(0), cbs(0) {}

QNY_Sparse4DMatrix::QNY_Sparse4DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes,
                                       QNY_Word cubes)
    : pos(0), rws(rows), cls(cols), plns(planes), cbs(cubes) {}

double QNY_Sparse4DMatrix::getVal(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].val;
}

QNY_Word QNY_Sparse4DMatrix::getRowNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].i;
}

QNY_Word QNY_Sparse4DMatrix::getColNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].j;
}

QNY_Word QNY_Sparse4DMatrix::getPlaneNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].k;
}

QNY_Word QNY_Sparse4DMatrix::getCubeNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].l;
}

void QNY_Sparse4DMatrix::resize(QNY_Word rows, QNY_Word cols, QNY_Word planes, QNY_Word cubes) {
  if (rows == 0 && cols == 0 && planes == 0 && cubes == 0) {
    array.clear();
    pos = 0;
    rws = 0;
    cls = 0;
    plns = 0;
    cbs = 0;
    return;
  }
  if (rows < rws || cols < cls || planes < plns || cubes < cbs)
    QNY_Error(kClass, "resize", "Can't resize to smaller dimensions");
  rws = rows;
  cls = cols;
  plns = planes;
  cbs = cubes;
}

void QNY_Sparse4DMatrix::zero() {
  array.clear();
  pos = 0;
}

void QNY_Sparse4DMatrix::setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l) {
  if (i >= rws || j >= cls || k >= plns || l >= cbs)
    QNY_Error(kClass, "operator()", "Index out of range");
  const QNY_Sparse4DMatrixElem e(i, j, k, l, v);
  array.erase(std::remove(array.begin(), array.end(), e), array.end());
  array.push_back(e);
}

void QNY_Sparse4DMatrix::addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l) {
  if (i >= rws || j >= cls || k >= plns || l >= cbs)
    QNY_Error(kClass, "operator()", "Index out of range");
  array.push_back(QNY_Sparse4DMatrixElem(i, j, k, l, v));
}

void QNY_Sparse4DMatrix::insert(const QNY_Sparse4DMatrixElem& e) { array.push_back(e); }

bool QNY_Sparse4DMatrix::contains(const QNY_Sparse4DMatrixElem& e) {
  for (pos = 0; pos < array.size(); ++pos)
    if (array[pos] == e) return true;
  return false;
}

QNY_Sparse3DMatrix QNY_Sparse4DMatrix::product(const LaVectorDouble& v) const {
  if (v.size() != cbs) QNY_Error(kClass, "product", "Dimensions don't 4DMatch");
  QNY_Sparse3DMatrix result(rws, cls, plns);
  for (const QNY_Sparse4DMatrixElem& e : array) result.addValue_At(e.val * v(e.l), e.i, e.j, e.k);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::product(const LaVectorDouble& x1,
                                             const LaVectorDouble& x2) const {
  if (x1.size() != cbs || x2.size() != plns)
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rws, cls, static_cast<long>(array.size()));
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.l) * x2(e.k), e.i, e.j);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::plane_col_product(const LaVectorDouble& x1,
                                                       const LaVectorDouble& x2) const {
  if (x1.size() != plns || x2.size() != cls)
    QNY_Error(kClass, "plane_col_product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rws, cbs);
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.k) * x2(e.j), e.i, e.l);
  return result;
}

QNY_SparseMatrix QNY_Sparse4DMatrix::cube_col_product(const LaVectorDouble& x1,
                                                      const LaVectorDouble& x2) const {
  if (x1.size() != cbs || x2.size() != cls)
    QNY_Error(kClass, "cube_col_product", "Dimensions don't 3DMatch");
  QNY_SparseMatrix result(rws, plns, static_cast<long>(array.size()));
  for (const QNY_Sparse4DMatrixElem& e : array)
    result.addValue_At(e.val * x1(e.l) * x2(e.j), e.i, e.k);
  return result;
}

LaVectorDouble QNY_Sparse4DMatrix::product(const LaVectorDouble& x1, const LaVectorDouble& x2,
                                           const LaVectorDouble& x3) const {
  if (x1.size() != cbs || x2.size() != plns || x3.size() != cls)
    QNY_Error(kClass, "product", "Dimensions don't 3DMatch");
  LaVectorDouble y(rws);
  y = 0.0;
  for (const QNY_Sparse4DMatrixElem& e : array)
    y(e.i) = y(e.i) + e.val * x1(e.l) * x2(e.k) * x3(e.j);
  return y;
}

std::ostream& QNY_Sparse4DMatrix::printToStream(std::ostream& os) const {
  os << rws << " " << cls << " " << plns << " " << cbs << std::endl;
  os << getNoOfElem() << std::endl;
  for (const QNY_Sparse4DMatrixElem& e : array) e.printToStream(os);
  return os;
}

std::istream& QNY_Sparse4DMatrix::readFromStream(std::istream& is) {
  QNY_Word rows = 0, cols = 0, planes = 0, cubes = 0;
  QNY_LongWord count = 0;
  if (!(is >> rows >> cols >> planes >> cubes >> count)) return is;
  std::vector<QNY_Sparse4DMatrixElem> entries;
  for (QNY_LongWord n = 0; n < count; ++n) {
    QNY_Sparse4DMatrixElem e;
    if (!e.readFromStream(is)) return is;
    if (e.i >= rows || e.j >= cols || e.k >= planes || e.l >= cubes) {
      is.setstate(std::ios::failbit);
      return is;
    }
    entries.push_back(e);
  }
  rws = rows;
  cls = cols;
  plns = planes;
  cbs = cubes;
  array.swap(entries);
  pos = 0;
  return is;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse4DMatrix& s) {
  return s.printToStream(os);
}
