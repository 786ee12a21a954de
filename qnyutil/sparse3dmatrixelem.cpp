/*
 * Builds, compares, prints and reads one (i, j, k, value) entry of the three-index list, in the
 * dump line form the list's own dump uses.
 */
#include "qnyutil/sparse3dmatrixelem.h"

QNY_Sparse3DMatrixElem::QNY_Sparse3DMatrixElem() : i(0), j(0), k(0), val(0.0) {}

QNY_Sparse3DMatrixElem::QNY_Sparse3DMatrixElem(QNY_Word i_, QNY_Word j_, QNY_Word k_,
                                               QNY_Double val_)
    : i(i_), j(j_), k(k_), val(val_) {}

bool QNY_Sparse3DMatrixElem::operator==(const QNY_Sparse3DMatrixElem& e) const {
  return i == e.i && j == e.j && k == e.k;
}

std::ostream& QNY_Sparse3DMatrixElem::printToStream(std::ostream& os) const {
  os << i << " " << j << " " << k << " : " << val << std::endl;
  return os;
}

std::istream& QNY_Sparse3DMatrixElem::readFromStream(std::istream& is) {
  // Reading into a char skips blanks and takes the next character, so the ':' written by
  // printToStream is consumed whatever character stands there.
  char separator;
  is >> i >> j >> k >> separator >> val;
  return is;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrixElem& e) {
  return e.printToStream(os);
}

std::istream& operator>>(std::istream& is, QNY_Sparse3DMatrixElem& e) {
  return e.readFromStream(is);
}
