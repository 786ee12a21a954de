#pragma once
// SparseRows: a sparse matrix in compressed rows, for the products of the
// measurement layer that run at every evaluation. It is made once from a
// coordinate list (two- or three-dimensional: each entry may carry a plane
// index, as the scaled measurement tensor does) or from the elements of a
// dense matrix that are not 0, and then multiplies without allocating.
//
// The entries are not merged: an entry of the list stays an entry, and the
// entries of a row keep the order of the list. So a product sums, row by row,
// the same terms in the same order as the coordinate list's own products, and
// gives their results to the last bit.
#include <cstddef>
#include <vector>

#include "lapackpp/gmd.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparsematrix.h"

class SparseRows {
 public:
  // 0 x 0, no entries.
  SparseRows() = default;
  // The entries of A, each in plane 0 of one plane.
  explicit SparseRows(const QNY_SparseMatrix& A);
  // The entries of T with their planes.
  explicit SparseRows(const QNY_Sparse3DMatrix& T);
  // The elements of A that are not 0, row by row, columns ascending.
  explicit SparseRows(const LaGenMatDouble& A);

  int rows() const { return _rows; }
  int cols() const { return _cols; }
  int planes() const { return _planes; }
  std::size_t entries() const { return _val.size(); }

  // The entries of row i are begin(i) .. end(i) - 1.
  std::size_t begin(int i) const { return _start[static_cast<std::size_t>(i)]; }
  std::size_t end(int i) const { return _start[static_cast<std::size_t>(i) + 1]; }
  int col(std::size_t k) const { return _col[k]; }
  int plane(std::size_t k) const { return _plane[k]; }
  double val(std::size_t k) const { return _val[k]; }

  // y = A x (y has rows() elements, x cols()), the planes ignored.
  void multiply(const double* x, double* y) const;
  // y = A(s) x with A(s)(i, j) = sum over planes p of A(i, j, p) s(p): each
  // entry adds (value s(plane)) x(col).
  void multiplyScaled(const double* s, const double* x, double* y) const;
  // y(j) += sum over i of u(i) A(i, j) (y has cols() elements), the planes
  // ignored.
  void addTransposedProduct(const double* u, double* y) const;
  // The same with A(s): each entry adds u(row) (value s(plane)).
  void addTransposedScaledProduct(const double* u, const double* s, double* y) const;
  // B(i, p) = sum over j of A(i, j, p) c(j): rows() x planes(), column-major
  // with leading dimension rows().
  void colProduct(const double* c, double* B) const;

 private:
  // Rows from the row index of every entry, the entries kept in list order.
  void compress(const std::vector<int>& rowOf);

  int _rows = 0;
  int _cols = 0;
  int _planes = 0;
  std::vector<std::size_t> _start = std::vector<std::size_t>(1, 0);
  std::vector<int> _col;
  std::vector<int> _plane;
  std::vector<double> _val;
};
