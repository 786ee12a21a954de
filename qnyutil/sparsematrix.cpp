/*
 * Stores a two-index matrix as an unsorted list of (row, column, value) entries, where several
 * entries may share a tuple and then add up; contains() sets a cursor that getVal() reads.
 * Conversions to and from dense matrices, products, transposes and line extraction each walk the
 * list once. Methods that build sparse results append entries rather than merge them, while those
 * that build dense results sum them. Dumps, reads and an M-file writer put the list into text.
 */
#include "qnyutil/sparsematrix.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "misc/check.h"
#include "misc/outputfile.h"
#include "qnyutil/qnyerror.h"

QNY_SparseMatrix::QNY_SparseMatrix() : pos(0), rws(0), cls(0) {}

QNY_SparseMatrix::QNY_SparseMatrix(QNY_Word rows, QNY_Word cols) : pos(0), rws(rows), cls(cols) {}

QNY_SparseMatrix::QNY_SparseMatrix(QNY_Word rows, QNY_Word cols, long n)
    : pos(0), rws(rows), cls(cols) {
  // n only reserves space; the matrix still starts empty.
  FLUX_CHECK(n >= 0);
  array.reserve(static_cast<std::size_t>(n));
}

QNY_SparseMatrix::QNY_SparseMatrix(const LaGenMatDouble& m) : pos(0), rws(0), cls(0) {
  const int mRows = m.size(0);
  const int mCols = m.size(1);
  // Both dimensions must fit in 16 bits. Only non-zero elements are kept, row by row, so [[0, 3],
  // [4, 0]] gives (0, 1, 3) then (1, 0, 4).
  FLUX_CHECK(mRows <= QNY_MaxWord && mCols <= QNY_MaxWord);
  rws = static_cast<QNY_Word>(mRows);
  cls = static_cast<QNY_Word>(mCols);
  for (int r = 0; r < mRows; ++r)
    for (int c = 0; c < mCols; ++c)
      if (m(r, c) != 0.0)
        array.push_back(
            QNY_SparseMatrixElem(static_cast<QNY_Word>(r), static_cast<QNY_Word>(c), m(r, c)));
}

void QNY_SparseMatrix::resize(QNY_Word rows, QNY_Word cols) {
  // Both dimensions zero clears the matrix. Otherwise neither may shrink, so going from 3 x 2 to 5
  // x 0 is fatal, not a reset.
  if (rows == 0 && cols == 0) {
    array.clear();
    pos = 0;
    rws = 0;
    cls = 0;
    return;
  }
  if (rows < rws || cols < cls)
    QNY_Error("QNY_SparseMatrix", "resize", "Can't resize to smaller dimensions");
  rws = rows;
  cls = cols;
}

void QNY_SparseMatrix::zero() {
  array.clear();
  pos = 0;
}

void QNY_SparseMatrix::setValue_At(double v, QNY_Word i, QNY_Word j) {
  FLUX_CHECK(i < rws && j < cls);
  const QNY_SparseMatrixElem e(i, j, v);
  // Removing every equal entry at once leaves the others in the order that
  // repeated searches from the list start would leave them.
  array.erase(std::remove(array.begin(), array.end(), e), array.end());
  array.push_back(e);
}

void QNY_SparseMatrix::addValue_At(double v, QNY_Word i, QNY_Word j) {
  FLUX_CHECK(i < rws);
  FLUX_CHECK(j < cls);
  array.push_back(QNY_SparseMatrixElem(i, j, v));
}

void QNY_SparseMatrix::insert(const QNY_SparseMatrixElem& e) { array.push_back(e); }

bool QNY_SparseMatrix::contains(const QNY_SparseMatrixElem& e) {
  for (pos = 0; pos < array.size(); ++pos)
    if (array[pos] == e) return true;
  return false;
}

bool QNY_SparseMatrix::contains(QNY_Word i, QNY_Word j) {
  // The value is not compared, so 0.0 only fills the slot.
  return contains(QNY_SparseMatrixElem(i, j, 0.0));
}

double QNY_SparseMatrix::getVal() {
  std::cout << "QNY_SparseMatrix::pos: " << pos << "\n";
  // The cursor points at an entry only after a contains() that returned true; after a miss it
  // equals the entry count.
  FLUX_CHECK(pos < array.size());
  return array[pos].val;
}

double QNY_SparseMatrix::getVal(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].val;
}

QNY_Word QNY_SparseMatrix::getRowNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].i;
}

QNY_Word QNY_SparseMatrix::getColNo(QNY_LongWord n) const {
  FLUX_CHECK(n < array.size());
  return array[n].j;
}

QNY_SparseMatrix QNY_SparseMatrix::operator+(const QNY_SparseMatrix& b) const {
  FLUX_CHECK(rws == b.rws && cls == b.cls);
  // The sum concatenates both lists, so entries at a shared tuple stay separate and add up when
  // read.
  QNY_SparseMatrix sum(rws, cls, static_cast<long>(array.size() + b.array.size()));
  sum.array.insert(sum.array.end(), array.begin(), array.end());
  sum.array.insert(sum.array.end(), b.array.begin(), b.array.end());
  return sum;
}

LaVectorDouble QNY_SparseMatrix::product(const LaVectorDouble& x) const {
  FLUX_CHECK(x.size() == cls);
  LaVectorDouble y(rws);
  y = 0.0;
  for (const QNY_SparseMatrixElem& e : array) y(e.i) = e.val * x(e.j) + y(e.i);
  return y;
}

QNY_SparseMatrix QNY_SparseMatrix::product(const LaGenMatDouble& m) const {
  FLUX_CHECK(m.size(0) == cls);
  const int mCols = m.size(1);
  FLUX_CHECK(mCols <= QNY_MaxWord);
  // Each stored entry meets each column of m, which gives array.size() * mCols entries, zeros
  // included.
  QNY_SparseMatrix result(rws, static_cast<QNY_Word>(mCols),
                          static_cast<long>(array.size()) * mCols);
  for (const QNY_SparseMatrixElem& e : array)
    for (int c = 0; c < mCols; ++c)
      result.addValue_At(e.val * m(e.j, c), e.i, static_cast<QNY_Word>(c));
  return result;
}

QNY_SparseMatrix QNY_SparseMatrix::transpose() const {
  QNY_SparseMatrix t(cls, rws, static_cast<long>(array.size()));
  for (const QNY_SparseMatrixElem& e : array) t.addValue_At(e.val, e.j, e.i);
  return t;
}

QNY_SparseMatrix::operator LaGenMatDouble() const {
  LaGenMatDouble d(rws, cls);  // zeros
  for (const QNY_SparseMatrixElem& e : array) d(e.i, e.j) = d(e.i, e.j) + e.val;
  return d;
}

namespace {
// One row or column of the dense matrix: a vector of length n to whose element
// e.*at every entry e with e.*along == k adds its value.
LaVectorDouble denseLine(const std::vector<QNY_SparseMatrixElem>& array,
                         QNY_Word QNY_SparseMatrixElem::*along, QNY_Word k,
                         QNY_Word QNY_SparseMatrixElem::*at, int n) {
  // along picks the index compared with k, and at picks the index used as the position in v; row()
  // passes i and j, col() passes j and i.
  LaVectorDouble v(n);
  v = 0.0;
  for (const QNY_SparseMatrixElem& e : array)
    if (e.*along == k) v(e.*at) = v(e.*at) + e.val;
  return v;
}
}  // namespace

LaVectorDouble QNY_SparseMatrix::row(QNY_Word r) const {
  if (r >= rws) QNY_Error("QNY_SparseMatrix", "row", "Index out of range");
  return denseLine(array, &QNY_SparseMatrixElem::i, r, &QNY_SparseMatrixElem::j, cls);
}

LaVectorDouble QNY_SparseMatrix::col(QNY_Word c) const {
  if (c >= cls) QNY_Error("QNY_SparseMatrix", "col", "Index out of range");
  return denseLine(array, &QNY_SparseMatrixElem::j, c, &QNY_SparseMatrixElem::i, rws);
}

std::vector<double> QNY_SparseMatrix::diagonal() const {
  std::vector<double> d(rws, 0.0);
  for (const QNY_SparseMatrixElem& e : array)
    if (e.i == e.j && e.i < d.size()) d[e.i] += e.val;
  return d;
}

std::ostream& QNY_SparseMatrix::printToStream(std::ostream& os) const {
  os << rws << " " << cls << std::endl;
  os << getNoOfElem() << std::endl;
  for (const QNY_SparseMatrixElem& e : array) e.printToStream(os);
  return os;
}

std::istream& QNY_SparseMatrix::readFromStream(std::istream& is) {
  QNY_Word rows = 0, cols = 0;
  QNY_LongWord count = 0;
  // The header and every entry are read into locals first, so a short or out-of-range dump leaves
  // the matrix as it was, with the stream failed.
  if (!(is >> rows >> cols >> count)) return is;
  std::vector<QNY_SparseMatrixElem> entries;
  for (QNY_LongWord n = 0; n < count; ++n) {
    QNY_SparseMatrixElem e;
    if (!e.readFromStream(is)) return is;
    if (e.i >= rows || e.j >= cols) {
      is.setstate(std::ios::failbit);
      return is;
    }
    entries.push_back(e);
  }
  rws = rows;
  cls = cols;
  array.swap(entries);
  pos = 0;
  return is;
}

bool QNY_SparseMatrix::writeAsMFile(const char* name, const std::string& dir) const {
  std::ostringstream text;
  text << "function _A_ = " << name << "\n";
  // The M-file zeroes an rws x cls matrix and adds each entry at its 1-based position, so repeated
  // tuples sum as they do in the list.
  text << "_A_ (" << rws << "," << cls << ") = 0;";
  for (const QNY_SparseMatrixElem& e : array) {
    const int r = e.i + 1;
    const int c = e.j + 1;
    text << "_A_ (" << r << "," << c << ") = "
         << "_A_ (" << r << "," << c << ") + " << e.val << ";\n";
  }
  const std::string file = std::string(name) + ".m";
  // With an empty dir the file name is used as it is; the result is whatever writeTextFile
  // returns.
  return writeTextFile(dir.empty() ? file : dir + "/" + file, text.str());
}

std::ostream& operator<<(std::ostream& os, const QNY_SparseMatrix& s) {
  return s.printToStream(os);
}
