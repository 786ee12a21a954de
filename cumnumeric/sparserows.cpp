/*
 * Builds compressed-row storage from a 2-D coordinate list, a 3-D list with planes, or the
 * nonzeros of a dense matrix. Each constructor fills _col, _plane and _val in list order, with a
 * temporary row index per entry; compress then counts entries per row, turns the counts into row
 * starts and scatters the entries into row order stably. The products walk rows begin(i) .. end(i)
 * with a fixed grouping of operands.
 */
#include "cumnumeric/sparserows.h"

#include "misc/check.h"

// One plane, every entry in plane 0, so scaled products use s[0] alone.
SparseRows::SparseRows(const QNY_SparseMatrix& A) : _rows(A.rows()), _cols(A.cols()), _planes(1) {
  const QNY_LongWord n = A.getNoOfElem();
  std::vector<int> rowOf(n);
  _col.resize(n);
  _plane.assign(n, 0);
  _val.resize(n);
  for (QNY_LongWord k = 0; k < n; ++k) {
    rowOf[k] = A.getRowNo(k);
    _col[k] = A.getColNo(k);
    _val[k] = A.getVal(k);
  }
  compress(rowOf);
}

SparseRows::SparseRows(const QNY_Sparse3DMatrix& T)
    : _rows(T.rows()), _cols(T.cols()), _planes(T.planes()) {
  const QNY_LongWord n = T.getNoOfElem();
  std::vector<int> rowOf(n);
  _col.resize(n);
  _plane.resize(n);
  _val.resize(n);
  for (QNY_LongWord k = 0; k < n; ++k) {
    rowOf[k] = T.getRowNo(k);
    _col[k] = T.getColNo(k);
    _plane[k] = T.getPlaneNo(k);
    _val[k] = T.getVal(k);
  }
  compress(rowOf);
}

// The scan is row-major, so entries arrive already in row order with columns ascending.
SparseRows::SparseRows(const LaGenMatDouble& A) : _rows(A.size(0)), _cols(A.size(1)), _planes(1) {
  std::vector<int> rowOf;
  for (int i = 0; i < _rows; ++i)
    for (int j = 0; j < _cols; ++j)
      if (A(i, j) != 0.0) {
        rowOf.push_back(i);
        _col.push_back(j);
        _val.push_back(A(i, j));
      }
  _plane.assign(_val.size(), 0);
  compress(rowOf);
}

void SparseRows::compress(const std::vector<int>& rowOf) {
  const std::size_t n = rowOf.size();
  // Counts go into _start[r + 1] and a prefix sum turns them into starts: rows {1, 0, 1} with 2
  // rows give counts [0, 1, 2] and starts [0, 1, 3].
  _start.assign(static_cast<std::size_t>(_rows) + 1, 0);
  for (int r : rowOf) {
    FLUX_CHECK(r >= 0 && r < _rows);
    ++_start[static_cast<std::size_t>(r) + 1];
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(_rows); ++i) _start[i + 1] += _start[i];
  // A stable sort by row: the entries of a row keep the list's order.
  std::vector<std::size_t> next(_start.begin(), _start.end() - 1);
  std::vector<int> col(n), plane(n);
  std::vector<double> val(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t to = next[static_cast<std::size_t>(rowOf[k])]++;
    // Columns and planes are checked only here, after all three constructors have copied them.
    FLUX_CHECK(_col[k] >= 0 && _col[k] < _cols && _plane[k] >= 0 && _plane[k] < _planes);
    col[to] = _col[k];
    plane[to] = _plane[k];
    val[to] = _val[k];
  }
  _col.swap(col);
  _plane.swap(plane);
  _val.swap(val);
}

void SparseRows::multiply(const double* x, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    double yi = 0.0;
    for (std::size_t k = begin(i); k < end(i); ++k) yi = _val[k] * x[_col[k]] + yi;
    y[i] = yi;
  }
}

void SparseRows::multiplyScaled(const double* s, const double* x, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    double yi = 0.0;
    // The value is scaled by s before x multiplies it; grouping it differently could round
    // differently.
    for (std::size_t k = begin(i); k < end(i); ++k) yi = yi + _val[k] * s[_plane[k]] * x[_col[k]];
    y[i] = yi;
  }
}

void SparseRows::addTransposedProduct(const double* u, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    const double ui = u[i];
    // Adds into y without clearing it, so the caller sets its start values.
    for (std::size_t k = begin(i); k < end(i); ++k) y[_col[k]] += ui * _val[k];
  }
}

void SparseRows::addTransposedScaledProduct(const double* u, const double* s, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    const double ui = u[i];
    for (std::size_t k = begin(i); k < end(i); ++k) y[_col[k]] += ui * (_val[k] * s[_plane[k]]);
  }
}

void SparseRows::colProduct(const double* c, double* B) const {
  const std::size_t ld = static_cast<std::size_t>(_rows);
  // All planes are cleared first, so a (row, plane) with no entries holds 0.
  for (std::size_t p = 0; p < static_cast<std::size_t>(_planes) * ld; ++p) B[p] = 0.0;
  for (int i = 0; i < _rows; ++i)
    for (std::size_t k = begin(i); k < end(i); ++k) {
      double& b = B[static_cast<std::size_t>(_plane[k]) * ld + static_cast<std::size_t>(i)];
      b = b + _val[k] * c[_col[k]];
    }
}
