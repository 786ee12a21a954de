#include "sqpsolver/gaussnewtonmodel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace activeset {

GaussNewtonModel::GaussNewtonModel(SqpProblem& p, const ActiveSetOptions& tol,
                                   const ConstraintRows& rows, const WorkingSet& set,
                                   FaceStep& face, const Vec& shape)
    : CurvatureModel(rows, set, face, shape), _p(p), _tol(tol) {}

GaussNewtonModel::Load GaussNewtonModel::loadTrial(const Vec& x) {
  _hgnt.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  if (!_p.egaussnewton(x.data(), _hgnt.data())) return Load::None;
  return allFinite(_hgnt.data(), _n * _n) ? Load::Finite : Load::NotFinite;
}

void GaussNewtonModel::start() {
  std::swap(_hgn, _hgnt);
  _sCorr.assign(_hgn.size(), 0.0);
}

void GaussNewtonModel::acceptTrial() { std::swap(_hgn, _hgnt); }

bool GaussNewtonModel::dropCorrection() {
  if (!std::any_of(_sCorr.begin(), _sCorr.end(), [](double e) { return e != 0.0; })) return false;
  clearCorrection();
  return true;
}

void GaussNewtonModel::clearCorrection() {
  std::fill(_sCorr.begin(), _sCorr.end(), 0.0);
  _probed = 0.0;
}

void GaussNewtonModel::afterStep(double length) {
  // The correction tells the curvature within the distance it was seen at;
  // a step beyond it leaves it behind.
  if (length > _probed) clearCorrection();
}

void GaussNewtonModel::setModelMatrix(double mu) {
  // The damping's diagonal: that of H, with a floor below the largest entry
  // in the scaled variables.
  _dg.assign(static_cast<std::size_t>(_n), 0.0);
  _unseen.assign(static_cast<std::size_t>(_n), 0);
  double top = 0.0;
  for (int j = 0; j < _n; ++j)
    top = std::max(top, _hgn[static_cast<std::size_t>(j) * _n + j] / _shape[j]);
  for (int j = 0; j < _n; ++j) {
    const double hjj = _hgn[static_cast<std::size_t>(j) * _n + j];
    _dg[j] = top > 0.0 ? std::max(hjj, _tol.diagonalFloor * top * _shape[j]) : _shape[j];
    // A variable that the residuals see only within the rounding of the
    // others' derivatives: its gradient is noise, and it is not moved.
    _unseen[j] = hjj <= _tol.unseen * top * _shape[j] ? 1 : 0;
  }
  for (std::size_t e = 0; e < _h.size(); ++e) _h[e] = _hgn[e] + _sCorr[e];
  double largest = 0.0;
  for (int j = 0; j < _n; ++j) {
    h(j, j) += mu * _dg[j];
    largest = std::max(largest, h(j, j));
  }
  // An unseen variable is decoupled, with a curvature like the largest (it is
  // kept where it is; a small one would spoil the reduced matrix).
  for (int j = 0; j < _n; ++j) {
    if (!_unseen[j]) continue;
    for (int i = 0; i < _n; ++i) h(i, j) = h(j, i) = 0.0;
    h(j, j) = largest > 0.0 ? largest : 1.0;
  }
}

bool GaussNewtonModel::dampedFaceStep(double& mu, const Vec& g, Vec& d) {
  while (true) {
    setModelMatrix(mu);
    if (faceStep(g, d)) {
      for (int j = 0; j < _n; ++j)
        if (_unseen[j]) d[j] = 0.0;
      return true;
    }
    // Rounding leaves H, which has no negative eigenvalue, slightly
    // indefinite on the face: more damping.
    if (!(mu < _tol.gnMaxDamping)) return false;
    mu = std::max(mu * _tol.gnRaise, _tol.gnDamping);
  }
}

bool GaussNewtonModel::measure(const Vec& g, Vec& d, const SideGradient& sideGradient,
                               Optimality& opt) {
  double damping = _tol.gnDamping;
  opt = Optimality();
  if (!dampedFaceStep(damping, g, d)) return false;
  opt.face = std::max(0.0, -0.5 * dot(g.data() + 1, d.data(), _n));
  opt.total = opt.face;
  const int k = _set.size();
  if (k == 0) return true;
  // The multipliers at the model's minimum on the face: g + B d = N mu, so
  // mu = R^-1 Q1' (g + B d).
  Vec& mu = _mu;
  rowCoordinates(g, d, _gBd, mu, static_cast<std::size_t>(_n));
  _set.solveR(mu);
  _jump.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < k; ++c) {
    int bestSide = 0;
    const double best = leavingGain(c, mu, g, sideGradient, bestSide);
    opt.rows += best;
    if (best > opt.worstGain) {
      opt.worstGain = best;
      opt.worst = c;
      opt.worstSide = bestSide;
    }
  }
  opt.total = opt.face + opt.rows;
  return true;
}

double GaussNewtonModel::leavingGain(int c, const Vec& mu, const Vec& g,
                                     const SideGradient& sideGradient, int& bestSide) {
  const int k = _set.size();
  const int i = _set.rowAt(static_cast<std::size_t>(c));
  // The multiplier of leaving the row to each side it may be left to: a
  // row to its inside; a kink to either, each with the gradient of its
  // side (the two differ by a multiple of the kink's normal, so only the
  // kink's own multiplier changes).
  double candidates[2] = {mu[c], 0.0};
  int sides[2] = {0, 0};
  int count = 1;
  if (_rows.isKink(i)) {
    count = 2;
    for (int s = 0; s < 2; ++s) {
      const int side = s == 0 ? 1 : -1;
      const Vec& gs = sideGradient(i, side);
      for (int cc = 0; cc < k; ++cc) {
        double t = 0.0;
        const double* qc = _set.column(cc);
        for (int j = 0; j < _n; ++j) t += qc[j] * (gs[j + 1] - g[j + 1]);
        _jump[cc] = t;
      }
      _set.solveR(_jump);
      // Leaving to side +1 is leaving a row a . d >= 0; to side -1 a row
      // -a . d >= 0, whose multiplier is the negative.
      candidates[s] = side * (mu[c] + _jump[c]);
      sides[s] = side;
    }
  }
  double best = 0.0;
  bestSide = 0;
  // The model's curvature along the move off the row: one for both sides.
  double curvature = -1.0;
  bool curvatureKnown = false;
  for (int s = 0; s < count; ++s) {
    if (!(candidates[s] < 0.0)) continue;
    if (!curvatureKnown) {
      curvature = _face.leavingCurvature(c, _h);
      curvatureKnown = true;
    }
    const double gain =
        curvature > 0.0 ? 0.5 * candidates[s] * candidates[s] / curvature : HUGE_VAL;
    if (gain > best) {
      best = gain;
      bestSide = sides[s];
    }
  }
  return best;
}

void GaussNewtonModel::correctCurvature(const std::vector<LineSearch::Trial>& trials, double f,
                                        double fNoise, double slope, const Vec& d) {
  // The trial closest to the point at which f departs from its linear model
  // by more than its noise tells the curvature along d: 2 (f(a) - f -
  // a slope) / a^2. Only f's own values count; a trial within the noise
  // tells nothing.
  const double threshold = std::max(10.0 * fNoise, 1e-12 * std::fabs(f));
  double alpha = 0.0, observed = 0.0;
  for (const LineSearch::Trial& t : trials) {
    const double m = t.f - f - t.alpha * slope;
    if (std::fabs(m) <= threshold) continue;
    if (alpha == 0.0 || t.alpha < alpha) {
      alpha = t.alpha;
      observed = 2.0 * m / (t.alpha * t.alpha);
    }
  }
  if (alpha == 0.0) return;
  // The model's curvature along d (without damping) and the Gauss-Newton
  // matrix's, below which the correction never takes it.
  Vec& Bd = _work1;
  Bd.assign(static_cast<std::size_t>(_n), 0.0);
  double gnCurvature = 0.0;
  for (int i = 0; i < _n; ++i) {
    double hd = 0.0, sd = 0.0;
    for (int j = 0; j < _n; ++j) {
      hd += _hgn[static_cast<std::size_t>(i) * _n + j] * d[j];
      sd += _sCorr[static_cast<std::size_t>(i) * _n + j] * d[j];
    }
    Bd[i] = hd + sd;
    gnCurvature += d[i] * hd;
  }
  const double modelCurvature = dot(d.data(), Bd.data(), _n);
  // Only a curvature above the model's is taken: f rose faster than the
  // model said (a model too flat sends the steps too far); where it rose
  // slower the line search's first step is the model's own.
  const double target =
      std::min(std::max(observed, gnCurvature), _tol.curvatureRaise * modelCurvature);
  if (!(target > (1.0 + _tol.curvatureChange) * modelCurvature)) return;
  // S += (target - dBd) / (dBd)^2 (Bd)(Bd)': the curvature along d becomes
  // the target, B-orthogonal directions keep theirs.
  const double c = (target - modelCurvature) / (modelCurvature * modelCurvature);
  for (int i = 0; i < _n; ++i)
    for (int j = 0; j < _n; ++j) _sCorr[static_cast<std::size_t>(i) * _n + j] += c * Bd[i] * Bd[j];
  _probed = std::max(_probed, alpha * maxAbs(d));
}

}  // namespace activeset
