#include "sqpsolver/workingset.h"

#include <algorithm>
#include <cmath>

#include "misc/check.h"

namespace activeset {

WorkingSet::WorkingSet(const ConstraintRows& rows, const ActiveSetOptions& options)
    : _rows(rows),
      _options(options),
      _n(rows.variables()),
      _in(static_cast<std::size_t>(rows.capacity()), false) {}

void WorkingSet::clear() {
  _w.clear();
  std::fill(_in.begin(), _in.end(), false);
  _q.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  for (int j = 0; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + j] = 1.0;
  _r.assign(static_cast<std::size_t>(_n) * _n, 0.0);
}

bool WorkingSet::independent(int i) const {
  if (_rows.norm(i) == 0.0) return false;
  const int k = size();
  if (k >= _n) return false;
  // The part of the normalised row outside the span of the first k columns
  // of Q, from its coordinates along the others (1 minus the part inside
  // would lose it to rounding below about 1e-8).
  double outside2 = 0.0;
  for (int c = k; c < _n; ++c) {
    const double t = dot(column(c), _rows.row(i), _n) / _rows.norm(i);
    outside2 += t * t;
  }
  return outside2 > _options.independent * _options.independent;
}

void WorkingSet::add(int i) {
  const int k = size();
  FLUX_CHECK(k < _n);
  _w.push_back(i);
  _in[i] = true;
  // The new column of R: Q' a (a the normalised row). A Householder
  // reflection brings its entries below k to 0; Q takes it on the right
  // (Q = H_1 H_2 ... H_k+1).
  Vec& col = _column;
  col.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < _n; ++c) col[c] = dot(column(c), _rows.row(i), _n) / _rows.norm(i);
  double* rk = _r.data() + static_cast<std::size_t>(k) * _n;
  for (int r = 0; r < k; ++r) rk[r] = col[r];
  double norm2 = 0.0;
  for (int j = k; j < _n; ++j) norm2 += col[j] * col[j];
  const double norm = std::sqrt(norm2);
  rk[k] = col[k];
  if (norm == 0.0) return;
  const double alpha = col[k] > 0.0 ? -norm : norm;
  Vec& v = col;  // v = col - alpha e_k on k..n-1
  v[k] -= alpha;
  const double vv = dot(v.data() + k, v.data() + k, _n - k);
  if (vv == 0.0) return;
  rk[k] = alpha;
  for (int r = 0; r < _n; ++r) {
    // Row r of Q times the reflection.
    double t = 0.0;
    for (int j = k; j < _n; ++j) t += _q[static_cast<std::size_t>(j) * _n + r] * v[j];
    t = 2.0 * t / vv;
    for (int j = k; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + r] -= t * v[j];
  }
}

void WorkingSet::dropRow(int i) {
  const auto it = std::find(_w.begin(), _w.end(), i);
  if (it != _w.end()) drop(static_cast<std::size_t>(it - _w.begin()));
}

void WorkingSet::drop(std::size_t position) {
  const int k = size();
  const int q = static_cast<int>(position);
  _in[_w[position]] = false;
  _w.erase(_w.begin() + static_cast<long>(position));
  // R without column q is upper Hessenberg from column q on: Givens
  // rotations of rows c and c+1 bring it back to triangular form, and Q
  // takes them on its columns c and c+1.
  for (int c = q; c + 1 < k; ++c)
    std::copy(_r.begin() + static_cast<long>(c + 1) * _n,
              _r.begin() + static_cast<long>(c + 2) * _n, _r.begin() + static_cast<long>(c) * _n);
  std::fill(_r.begin() + static_cast<long>(k - 1) * _n, _r.begin() + static_cast<long>(k) * _n,
            0.0);
  for (int c = q; c + 1 < k; ++c) {
    const double a = _r[static_cast<std::size_t>(c) * _n + c];
    const double b = _r[static_cast<std::size_t>(c) * _n + c + 1];
    const double h = std::hypot(a, b);
    if (h == 0.0) continue;
    const double cs = a / h, sn = b / h;
    for (int cc = c; cc + 1 < k; ++cc) {
      double* rc = _r.data() + static_cast<std::size_t>(cc) * _n;
      const double x = rc[c], y = rc[c + 1];
      rc[c] = cs * x + sn * y;
      rc[c + 1] = -sn * x + cs * y;
    }
    double* q0 = _q.data() + static_cast<std::size_t>(c) * _n;
    double* q1 = _q.data() + static_cast<std::size_t>(c + 1) * _n;
    for (int r = 0; r < _n; ++r) {
      const double x = q0[r], y = q1[r];
      q0[r] = cs * x + sn * y;
      q1[r] = -sn * x + cs * y;
    }
  }
}

void WorkingSet::keepBounds(Vec& v) const {
  for (int i : _w)
    if (_rows.bound(i) >= 0) v[_rows.bound(i)] = 0.0;
}

void WorkingSet::projectOnFace(Vec& v) const {
  Vec& t = _faceWork;
  t.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = size(); c < _n; ++c) t[c] = dot(column(c), v.data(), _n);
  std::fill(v.begin(), v.end(), 0.0);
  for (int c = size(); c < _n; ++c)
    for (int j = 0; j < _n; ++j) v[j] += column(c)[j] * t[c];
  keepBounds(v);
}

void WorkingSet::solveR(Vec& t) const {
  const int k = size();
  for (int c = k - 1; c >= 0; --c) {
    double s = t[c];
    for (int t2 = c + 1; t2 < k; ++t2) s -= _r[static_cast<std::size_t>(t2) * _n + c] * t[t2];
    const double diag = _r[static_cast<std::size_t>(c) * _n + c];
    t[c] = diag != 0.0 ? s / diag : 0.0;
  }
}

void WorkingSet::solveRTransposedUnit(int c, Vec& y) const {
  const int k = size();
  y.assign(static_cast<std::size_t>(k), 0.0);
  for (int i = 0; i < k; ++i) {
    double s = i == c ? 1.0 : 0.0;
    for (int t = 0; t < i; ++t) s -= _r[static_cast<std::size_t>(i) * _n + t] * y[t];
    const double diag = _r[static_cast<std::size_t>(i) * _n + i];
    y[i] = diag != 0.0 ? s / diag : 0.0;
  }
}

void WorkingSet::leavingMove(int c, Vec& p) const {
  Vec& y = _faceWork;
  solveRTransposedUnit(c, y);
  p.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < size(); ++i)
    for (int j = 0; j < _n; ++j) p[j] += column(i)[j] * y[i];
  for (int i = 0; i < size(); ++i)
    if (i != c && _rows.bound(_w[i]) >= 0) p[_rows.bound(_w[i])] = 0.0;
}

int WorkingSet::multipliers(Vec& t, double floor, double& worstError) const {
  solveR(t);
  const int k = size();
  int worst = -1;
  worstError = floor;
  for (int c = k - 1; c >= 0; --c) {
    const double error = -t[c] * _rows.moveScale(_w[c]);
    if (error > worstError) {
      worstError = error;
      worst = c;
    }
  }
  if (worst < 0) worstError = 0.0;
  return worst;
}

}  // namespace activeset
