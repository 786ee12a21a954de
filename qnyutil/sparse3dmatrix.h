#pragma once
// Three-dimensional sparse matrix (row, column, plane): an unsorted coordinate
// list in which one index tuple may hold several entries whose values add up
// (qnyutil/sparsecoordlist.h). Every product appends one result entry per
// source entry (zeros kept).
#include <ostream>

#include "lapackpp/lavd.h"
#include "qnyutil/qnytypes.h"
#include "qnyutil/sparse3dmatrixelem.h"
#include "qnyutil/sparsecoordlist.h"
#include "qnyutil/sparsematrix.h"

class QNY_Sparse3DMatrix : public QNY_SparseCoordList<QNY_Sparse3DMatrixElem, 3> {
 public:
  QNY_Sparse3DMatrix();
  QNY_Sparse3DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes);

  QNY_Word rows() const { return dim[0]; }
  QNY_Word cols() const { return dim[1]; }
  QNY_Word planes() const { return dim[2]; }

  // Grows keeping the entries, or resets to 0 x 0 x 0 when all three are 0;
  // shrinking is a fatal error.
  void resize(QNY_Word rows, QNY_Word cols, QNY_Word planes);

  // Element (i, j, k) becomes v: every entry there is removed, one is appended.
  void setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k);
  // Appends (i, j, k, v).
  void addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k);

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
};

std::ostream& operator<<(std::ostream& os, const QNY_Sparse3DMatrix& s);
