#pragma once
// One stored entry (row, column, plane, value) of a three-dimensional sparse matrix.
#include <istream>
#include <ostream>

#include "qnyutil/qnytypes.h"

class QNY_Sparse3DMatrixElem {
 public:
  QNY_Word i;      // row, from 0
  QNY_Word j;      // column, from 0
  QNY_Word k;      // plane, from 0
  QNY_Double val;  // value

  QNY_Sparse3DMatrixElem();
  QNY_Sparse3DMatrixElem(QNY_Word i, QNY_Word j, QNY_Word k, QNY_Double val);

  // Index d (0: the row, 1: the column, ...).
  QNY_Word index(int d) const { return d == 0 ? i : d == 1 ? j : k; }

  // Entries are equal when all their indices are equal; values are not compared.
  bool operator==(const QNY_Sparse3DMatrixElem& e) const;

  // One dump line: "i j k : val", a line end and a flush.
  std::ostream& printToStream(std::ostream& os) const;
  // Reads the indices, one non-blank separator character and the value.
  std::istream& readFromStream(std::istream& is);
};

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrixElem& e);
std::istream& operator>>(std::istream& is, QNY_Sparse3DMatrixElem& e);
