/*
 * Constructs, compares and streams single sparse-matrix entries. A line written by printToStream
 * reads back through readFromStream, whose separator character takes up the colon.
 */
#include "qnyutil/sparsematrixelem.h"

QNY_SparseMatrixElem::QNY_SparseMatrixElem() : i(0), j(0), val(0.0) {}

QNY_SparseMatrixElem::QNY_SparseMatrixElem(QNY_Word i_, QNY_Word j_, QNY_Double val_)
    : i(i_), j(j_), val(val_) {}

bool QNY_SparseMatrixElem::operator==(const QNY_SparseMatrixElem& e) const {
  return i == e.i && j == e.j;
}

std::ostream& QNY_SparseMatrixElem::printToStream(std::ostream& os) const {
  os << i << " " << j << " : " << val << std::endl;
  return os;
}

std::istream& QNY_SparseMatrixElem::readFromStream(std::istream& is) {
  // Since >> skips blanks, the separator takes the ':' of a dump line, but any non-blank character
  // is accepted there and not checked.
  char separator;
  is >> i >> j >> separator >> val;
  return is;
}

std::ostream& operator<<(std::ostream& os, const QNY_SparseMatrixElem& e) {
  return e.printToStream(os);
}

std::istream& operator>>(std::istream& is, QNY_SparseMatrixElem& e) { return e.readFromStream(is); }
