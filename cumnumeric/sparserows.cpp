#include "cumnumeric/sparserows.h"

#include <algorithm>

#include "misc/check.h"

namespace {

// For each listed row r, the sum over its entries k in list order of
// (val[k] * f(r)) * x[col[k]], from 0, or of val[k] * x[col[k]] when f is
// null; store(r, sum) takes it. Four rows run side by side, so that their
// additions do not wait for each other, while each row's own additions keep
// their order: every sum is the one of the row alone, to the last bit. The
// rows come by decreasing length, so the four share most of their entries.
template <class Store>
void rowSums(const std::vector<std::size_t>& start, const std::vector<int>& rows, const double* val,
             const int* col, const double* x, const double* f, const Store& store) {
  const std::size_t n = rows.size();
  std::size_t q = 0;
  for (; q + 4 <= n; q += 4) {
    const int r[4] = {rows[q], rows[q + 1], rows[q + 2], rows[q + 3]};
    std::size_t k[4], e[4];
    double g[4];
    for (int j = 0; j < 4; ++j) {
      k[j] = start[static_cast<std::size_t>(r[j])];
      e[j] = start[static_cast<std::size_t>(r[j]) + 1];
      g[j] = f != nullptr ? f[r[j]] : 1.0;
    }
    const std::size_t common =
        std::min(std::min(e[0] - k[0], e[1] - k[1]), std::min(e[2] - k[2], e[3] - k[3]));
    const double *v0 = val + k[0], *v1 = val + k[1], *v2 = val + k[2], *v3 = val + k[3];
    const int *c0 = col + k[0], *c1 = col + k[1], *c2 = col + k[2], *c3 = col + k[3];
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    if (f != nullptr) {
      for (std::size_t t = 0; t < common; ++t) {
        a0 = a0 + v0[t] * g[0] * x[c0[t]];
        a1 = a1 + v1[t] * g[1] * x[c1[t]];
        a2 = a2 + v2[t] * g[2] * x[c2[t]];
        a3 = a3 + v3[t] * g[3] * x[c3[t]];
      }
    } else {
      for (std::size_t t = 0; t < common; ++t) {
        a0 = a0 + v0[t] * x[c0[t]];
        a1 = a1 + v1[t] * x[c1[t]];
        a2 = a2 + v2[t] * x[c2[t]];
        a3 = a3 + v3[t] * x[c3[t]];
      }
    }
    double a[4] = {a0, a1, a2, a3};
    for (int j = 0; j < 4; ++j) {
      for (std::size_t t = k[j] + common; t < e[j]; ++t)
        a[j] = a[j] + (f != nullptr ? val[t] * g[j] * x[col[t]] : val[t] * x[col[t]]);
      store(r[j], a[j]);
    }
  }
  for (; q < n; ++q) {
    const int r = rows[q];
    const double g = f != nullptr ? f[r] : 1.0;
    double a = 0.0;
    for (std::size_t t = start[static_cast<std::size_t>(r)];
         t < start[static_cast<std::size_t>(r) + 1]; ++t)
      a = a + (f != nullptr ? val[t] * g * x[col[t]] : val[t] * x[col[t]]);
    store(r, a);
  }
}

}  // namespace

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
    FLUX_CHECK(_col[k] >= 0 && _col[k] < _cols && _plane[k] >= 0 && _plane[k] < _planes);
    col[to] = _col[k];
    plane[to] = _plane[k];
    val[to] = _val[k];
  }
  _col.swap(col);
  _plane.swap(plane);
  _val.swap(val);
  // The non-empty rows with entries in one plane only, by decreasing length
  // (ties in row order), and those with entries in several planes.
  _onePlaneRows.clear();
  _multiPlaneRows.clear();
  for (int i = 0; i < _rows; ++i) {
    if (begin(i) == end(i)) continue;
    bool onePlane = true;
    for (std::size_t k = begin(i); k < end(i); ++k)
      onePlane = onePlane && _plane[k] == _plane[begin(i)];
    (onePlane ? _onePlaneRows : _multiPlaneRows).push_back(i);
  }
  std::sort(_onePlaneRows.begin(), _onePlaneRows.end(), [&](int a, int b) {
    const std::size_t la = end(a) - begin(a), lb = end(b) - begin(b);
    return la != lb ? la > lb : a < b;
  });
  _rowScale.assign(static_cast<std::size_t>(_rows), 0.0);
  _rowsInPlane.assign(static_cast<std::size_t>(_planes), std::vector<int>());
  for (int i = 0; i < _rows; ++i)
    for (std::size_t k = begin(i); k < end(i); ++k) {
      std::vector<int>& rows = _rowsInPlane[static_cast<std::size_t>(_plane[k])];
      if (rows.empty() || rows.back() != i) rows.push_back(i);
    }
}

void SparseRows::multiply(const double* x, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    double yi = 0.0;
    for (std::size_t k = begin(i); k < end(i); ++k) yi = _val[k] * x[_col[k]] + yi;
    y[i] = yi;
  }
}

void SparseRows::multiplyScaled(const double* s, const double* x, double* y) const {
  // The rows whose entries lie in one plane (every measurement row: it lies
  // in its group's plane) take that plane's scale once per row; each entry
  // still adds (value scale) x, as below.
  for (int i : _onePlaneRows) _rowScale[static_cast<std::size_t>(i)] = s[_plane[begin(i)]];
  for (int i = 0; i < _rows; ++i)
    if (begin(i) == end(i)) y[i] = 0.0;
  rowSums(_start, _onePlaneRows, _val.data(), _col.data(), x, _rowScale.data(),
          [y](int i, double yi) { y[i] = yi; });
  for (int i : _multiPlaneRows) {
    double yi = 0.0;
    for (std::size_t k = begin(i); k < end(i); ++k) yi = yi + _val[k] * s[_plane[k]] * x[_col[k]];
    y[i] = yi;
  }
}

void SparseRows::addTransposedProduct(const double* u, double* y) const {
  for (int i = 0; i < _rows; ++i) {
    const double ui = u[i];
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
  for (std::size_t p = 0; p < static_cast<std::size_t>(_planes) * ld; ++p) B[p] = 0.0;
  // A row whose entries lie in one plane sums them into that plane's element
  // (from its 0); the other rows add each entry into its plane's element.
  rowSums(_start, _onePlaneRows, _val.data(), _col.data(), c, nullptr, [&](int i, double b) {
    B[static_cast<std::size_t>(_plane[begin(i)]) * ld + static_cast<std::size_t>(i)] = b;
  });
  for (int i : _multiPlaneRows)
    for (std::size_t k = begin(i); k < end(i); ++k) {
      double& b = B[static_cast<std::size_t>(_plane[k]) * ld + static_cast<std::size_t>(i)];
      b = b + _val[k] * c[_col[k]];
    }
}

const std::vector<int>& SparseRows::rowsInPlane(int p) const {
  return _rowsInPlane[static_cast<std::size_t>(p)];
}
