#pragma once
// One stored entry (row, column, value) of a two-dimensional sparse matrix.
#include <istream>
#include <ostream>

#include "qnyutil/qnytypes.h"

class QNY_SparseMatrixElem {
 public:
  QNY_Word i;      // row, from 0
  QNY_Word j;      // column, from 0
  QNY_Double val;  // value

  QNY_SparseMatrixElem();
  QNY_SparseMatrixElem(QNY_Word i, QNY_Word j, QNY_Double val);

  // Entries are equal when they sit at the same position; values are not compared.
  bool operator==(const QNY_SparseMatrixElem& e) const;

  // One dump line: "i j : val", a line end and a flush.
  std::ostream& printToStream(std::ostream& os) const;
  // Reads row, column, one non-blank separator character and the value.
  std::istream& readFromStream(std::istream& is);
};

std::ostream& operator<<(std::ostream& os, const QNY_SparseMatrixElem& e);
std::istream& operator>>(std::istream& is, QNY_SparseMatrixElem& e);
