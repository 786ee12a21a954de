/*
 * Builds, compares, prints and reads one (i, j, k, l, value) entry of the four-index list, using
 * the dump line "i j k l : val".
 */
#include "qnyutil/sparse4dmatrixelem.h"

QNY_Sparse4DMatrixElem::QNY_Sparse4DMatrixElem() : i(0), j(0), k(0), l(0), val(0.0) {}

QNY_Sparse4DMatrixElem::QNY_Sparse4DMatrixElem(QNY_Word i_, QNY_Word j_, QNY_Word k_, QNY_Word l_,
                                               QNY_Double val_)
    : i(i_), j(j_), k(k_), l(l_), val(val_) {}

bool QNY_Sparse4DMatrixElem::operator==(const QNY_Sparse4DMatrixElem& e) const {
  // Only the indices count, so the list's remove and contains match an entry at the same tuple
  // whatever its value.
  return i == e.i && j == e.j && k == e.k && l == e.l;
}

std::ostream& QNY_Sparse4DMatrixElem::printToStream(std::ostream& os) const {
  os << i << " " << j << " " << k << " " << l << " : " << val << std::endl;
  return os;
}

std::istream& QNY_Sparse4DMatrixElem::readFromStream(std::istream& is) {
  char separator;
  is >> i >> j >> k >> l >> separator >> val;
  return is;
}

std::ostream& operator<<(std::ostream& os, const QNY_Sparse4DMatrixElem& e) {
  return e.printToStream(os);
}

std::istream& operator>>(std::istream& is, QNY_Sparse4DMatrixElem& e) {
  return e.readFromStream(is);
}
