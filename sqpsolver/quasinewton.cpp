#include "sqpsolver/quasinewton.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace activeset {

QuasiNewtonModel::QuasiNewtonModel(const ConstraintRows& rows, const WorkingSet& set,
                                   FaceStep& face, const Vec& shape)
    : CurvatureModel(rows, set, face, shape),
      _pg(static_cast<std::size_t>(_n)),
      _t(static_cast<std::size_t>(_n)),
      _s(static_cast<std::size_t>(_n)),
      _y(static_cast<std::size_t>(_n)) {}

void QuasiNewtonModel::reset(double scale) {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = scale;
  _fresh = true;
}

void QuasiNewtonModel::resetToScaledIdentity() {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = _shape[j] * _curvature;
  _fresh = true;
}

void QuasiNewtonModel::update(const Iterates& points) {
  for (int j = 0; j < _n; ++j) {
    _s[j] = points.xt[j + 1] - points.x[j + 1];
    _y[j] = points.gt[j + 1] - points.g[j + 1];
  }
  updateBy(_s, _y);
  _fresh = false;
}

void QuasiNewtonModel::updateBy(const Vec& s, const Vec& y) {
  const double sy = dot(s.data(), y.data(), _n);
  double sDs = 0.0;
  for (int j = 0; j < _n; ++j) sDs += s[j] * s[j] * _shape[j];
  if (sy > 0.0 && sDs > 0.0) _curvature = sy / sDs;
  if (!_scaled) {
    // The first update starts from a diagonal matrix that matches the
    // curvature just seen, shaped by the size of the variables at the start
    // point: c / max(|x0_j|, 1)^2 (fluxes of some hundreds beside exchange
    // fluxes in [0, 1]).
    if (sy > 0.0 && sDs > 0.0) resetToScaledIdentity();
    _scaled = true;
  }
  Vec& Hs = _work1;
  Hs.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i)
    Hs[i] = dot(_h.data() + static_cast<std::size_t>(i) * _n, s.data(), _n);
  const double sHs = dot(s.data(), Hs.data(), _n);
  if (!(sHs > 0.0)) return;
  // Powell's damping keeps B positive definite.
  const double theta = sy >= 0.2 * sHs ? 1.0 : 0.8 * sHs / (sHs - sy);
  Vec& rv = _work2;
  rv.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i) rv[i] = theta * y[i] + (1.0 - theta) * Hs[i];
  const double sr = dot(s.data(), rv.data(), _n);
  if (!(sr > 0.0)) return;
  for (int i = 0; i < _n; ++i)
    for (int j = 0; j < _n; ++j)
      h(i, j) += productOver(rv[i], rv[j], sr) - productOver(Hs[i], Hs[j], sHs);
}

void QuasiNewtonModel::measure(const Vec& g, Optimality& opt) {
  const int k = _set.size();
  // t = Q' g: the first k entries give the multipliers (R lambda = t), the
  // others the gradient's coordinates on the face (the last n - k columns of
  // Q span it).
  for (int c = 0; c < _n; ++c) _t[c] = dot(_set.column(c), g.data() + 1, _n);
  std::fill(_pg.begin(), _pg.end(), 0.0);
  for (int c = k; c < _n; ++c) {
    const double* col = _set.column(c);
    for (int j = 0; j < _n; ++j) _pg[j] += col[j] * _t[c];
  }
  _set.keepBounds(_pg);
  opt = Optimality();
  for (int j = 0; j < _n; ++j)
    opt.face = std::max(opt.face, std::fabs(_pg[j]) / std::sqrt(_shape[j]));
  opt.worst = _set.multipliers(_t, 0.0, opt.rows);
  opt.total = std::max(opt.face, opt.rows);
}

int QuasiNewtonModel::rowToRelease(double tol, const Vec& g, const Vec& d) {
  const int k = _set.size();
  if (k == 0) return -1;
  // g + B d = N lambda with N = Q1 R: lambda = R^-1 Q1' (g + B d).
  Vec& lambda = _work2;
  rowCoordinates(g, d, _work3, lambda, static_cast<std::size_t>(k));
  double worstError = 0.0;
  const int worst = _set.multipliers(lambda, tol, worstError);
  if (worst < 0) return -1;
  const int i = _set.rowAt(static_cast<std::size_t>(worst));
  double nBn = 0.0;
  for (int r = 0; r < _n; ++r)
    nBn += _rows.at(i, r) * dot(_h.data() + static_cast<std::size_t>(r) * _n, _rows.row(i), _n);
  nBn /= _rows.norm(i) * _rows.norm(i);
  const double faceGain = -0.5 * dot(g.data() + 1, d.data(), _n);
  const double rowGain = nBn > 0.0 ? halfSquareOver(lambda[worst], nBn) : HUGE_VAL;
  return rowGain > faceGain ? worst : -1;
}

double QuasiNewtonModel::steepestDescent(Vec& d) const {
  // Along the projected gradient, first as far as changes the variables by
  // their size.
  for (int j = 0; j < _n; ++j) d[j] = -_pg[j];
  const double reach = stepReach(d, _shape, _n);
  return reach > 0.0 ? 1.0 / reach : 1.0;
}

}  // namespace activeset
