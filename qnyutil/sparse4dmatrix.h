#pragma once
// Four-dimensional sparse matrix (row, column, plane, cube): an unsorted
// coordinate list in which one index tuple may hold several entries whose
// values add up (qnyutil/sparsecoordlist.h). Every product appends one result
// entry per source entry.
#include <ostream>

#include "lapackpp/lavd.h"
#include "qnyutil/qnytypes.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparse4dmatrixelem.h"
#include "qnyutil/sparsecoordlist.h"
#include "qnyutil/sparsematrix.h"

class QNY_Sparse4DMatrix : public QNY_SparseCoordList<QNY_Sparse4DMatrixElem, 4> {
 public:
  QNY_Sparse4DMatrix();
  QNY_Sparse4DMatrix(QNY_Word rows, QNY_Word cols, QNY_Word planes, QNY_Word cubes);

  QNY_Word rows() const { return dim[0]; }
  QNY_Word cols() const { return dim[1]; }
  QNY_Word planes() const { return dim[2]; }
  QNY_Word cubes() const { return dim[3]; }

  // Cube index of the entry at list position n.
  QNY_Word getCubeNo(QNY_LongWord n) const;

  // Grows keeping the entries, or resets to 0 x 0 x 0 x 0 when all four are 0;
  // shrinking is a fatal error.
  void resize(QNY_Word rows, QNY_Word cols, QNY_Word planes, QNY_Word cubes);

  // Element (i, j, k, l) becomes v: every entry there is removed, one appended.
  void setValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l);
  // Appends (i, j, k, l, v).
  void addValue_At(double v, QNY_Word i, QNY_Word j, QNY_Word k, QNY_Word l);

  // R(i, j, k) = sum over l of T(i, j, k, l) v(l).
  QNY_Sparse3DMatrix product(const LaVectorDouble& v) const;
  // R(i, j) = sum over k and l of T(i, j, k, l) x1(l) x2(k).
  QNY_SparseMatrix product(const LaVectorDouble& x1, const LaVectorDouble& x2) const;
  // R(i, l) = sum over j and k of T(i, j, k, l) x1(k) x2(j).
  QNY_SparseMatrix plane_col_product(const LaVectorDouble& x1, const LaVectorDouble& x2) const;
  // R(i, k) = sum over j and l of T(i, j, k, l) x1(l) x2(j).
  QNY_SparseMatrix cube_col_product(const LaVectorDouble& x1, const LaVectorDouble& x2) const;
  // y(i) = sum over j, k and l of T(i, j, k, l) x1(l) x2(k) x3(j).
  LaVectorDouble product(const LaVectorDouble& x1, const LaVectorDouble& x2,
                         const LaVectorDouble& x3) const;
};

std::ostream& operator<<(std::ostream& os, const QNY_Sparse4DMatrix& s);
