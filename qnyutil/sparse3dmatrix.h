#pragma once
// Three-dimensional sparse matrix (row, column, plane): an unsorted coordinate
// list in which one index tuple may hold several entries whose values add up.
// Every product appends one result entry per source entry (zeros kept).
#include <istream>
#include <ostream>
#include <vector>

#include "lapackpp/lavd.h"
#include "qnyutil/qnytypes.h"
#include "qnyutil/sparse3dmatrixelem.h"
#include "qnyutil/sparsematrix.h"

class QNY_Sparse3DMatrix {
 public:
  QNY_Sparse3DMatrix();
  QNY_Sparse3DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes);

  QNY_Word rows() const { return rws; }
  QNY_Word cols() const { return cls; }
  QNY_Word planes() const { return plns; }
  QNY_LongWord getNoOfElem() const { return static_cast<QNY_LongWord>(array.size()); }

  // Value and indices of the entry at list position n.
  double getVal(QNY_LongWord n) const;
  QNY_Word getRowNo(QNY_LongWord n) const;
  QNY_Word getColNo(QNY_LongWord n) const;
  QNY_Word getPlaneNo(QNY_LongWord n) const;

  // Grows keeping the entries, or resets to 0 x 0 x 0 when all three are 0;
  // shrinking is a fatal error.
  void resize(QNY_Word rows, QNY_Word cols, QNY_Word planes);
  void zero();

  // Element (i, j, k) becomes v: every entry there is removed, one is appended.
  void setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k);
  // Appends (i, j, k, v).
  void addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k);
  // Appends a copy of e without testing the bounds.
  void insert(const QNY_Sparse3DMatrixElem& e);
  // Leaves the cursor on the first entry with e's indices; false (cursor at
  // the entry count) when there is none.
  bool contains(const QNY_Sparse3DMatrixElem& e);

  // R(i, k) = sum over j of T(i, j, k) v(j).
  QNY_SparseMatrix col_product(const LaVectorDouble& v) const;
  // R(i, j) = sum over k of T(i, j, k) v(k).
  QNY_SparseMatrix product(const LaVectorDouble& v) const;
  // y(i) = sum over j and k of T(i, j, k) x1(k) x2(j).
  LaVectorDouble product(const LaVectorDouble& x1, const LaVectorDouble& x2) const;
  // R(i, j) = T(i, j, p).
  QNY_SparseMatrix plane(QNY_Word p) const;
  // cols x rows x planes, entry (j, i, k) for every (i, j, k).
  QNY_Sparse3DMatrix transpose() const;
  // planes x cols x rows, entry (k, j, i) for every (i, j, k).
  QNY_Sparse3DMatrix transpose_row_plane() const;

  // Text dump: dimensions, entry count, one line per entry.
  std::ostream& printToStream(std::ostream& os) const;
  // Replaces dimensions and entries by a dump; stops at the first failed read
  // and refuses an entry outside the dimensions (fail state set, matrix kept).
  std::istream& readFromStream(std::istream& is);

 private:
  QNY_LongWord pos;                           // cursor, set by contains
  QNY_Word rws;                               // rows
  QNY_Word cls;                               // columns
  QNY_Word plns;                              // planes
  std::vector<QNY_Sparse3DMatrixElem> array;  // entries in insertion order
};

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrix& s);
