#include "sqpsolver/gaussnewtonmodel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace activeset {

GaussNewtonModel::GaussNewtonModel(const ValueScale& values, const ActiveSetOptions& options,
                                   const ConstraintRows& rows, const WorkingSet& set,
                                   FaceStep& face, const Vec& shape)
    : CurvatureModel(rows, set, face, shape), _values(values), _options(options) {}

GaussNewtonModel::Load GaussNewtonModel::loadTrial(const Vec& x) {
  _hgnt.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  if (!_values.gaussNewton(x, _hgnt.data())) return Load::None;
  _knownt.resize(static_cast<std::size_t>(_n));
  _values.knownCurvature(_knownt.data());
  return allFinite(_hgnt.data(), _n * _n) ? Load::Finite : Load::NotFinite;
}

double GaussNewtonModel::largestScaled(const Vec& h) const {
  double top = 0.0;
  for (int j = 0; j < _n; ++j)
    top = std::max(top, h[static_cast<std::size_t>(j) * _n + j] / _shape[j]);
  return top;
}

double GaussNewtonModel::trialTop() const { return largestScaled(_hgnt); }

double GaussNewtonModel::top() const { return largestScaled(_hgn); }

void GaussNewtonModel::start() { acceptTrial(); }

void GaussNewtonModel::acceptTrial() {
  std::swap(_hgn, _hgnt);
  std::swap(_known, _knownt);
}

double GaussNewtonModel::curvatureAlong(const Vec& d) const {
  double s = 0.0;
  for (int i = 0; i < _n; ++i)
    if (d[i] != 0.0) s += d[i] * dot(_hgn.data() + static_cast<std::size_t>(i) * _n, d.data(), _n);
  return s;
}

namespace {
// A variable is pinned where a move by its own rounding would change f by
// this many times f: far beyond the floor of f, where the rounding of that
// variable's residuals alone gives f about that move's change.
constexpr double kPinnedBeyondF = 1e4;
}  // namespace

void GaussNewtonModel::atPoint(const Vec& x, double f, const Vec& g) {
  _f = f;
  double top = 0.0, low = 0.0, roundingTop = 0.0;
  for (int j = 0; j < _n; ++j) {
    const double hjj = _hgn[static_cast<std::size_t>(j) * _n + j] / _shape[j];
    top = std::max(top, hjj);
    roundingTop = std::max(roundingTop, hjj - _known[static_cast<std::size_t>(j)] / _shape[j]);
    if (hjj > 0.0 && (low == 0.0 || hjj < low)) low = hjj;
  }
  _top = top;
  _roundingTop = roundingTop;
  _heavyAboveFloor = false;
  // Only where the largest curvature would leave another variable unseen can
  // a pinned variable change what the model sees.
  if (!(low < _options.unseen * top)) return;
  const double eps = std::numeric_limits<double>::epsilon();
  double seen = 0.0, seenRounding = 0.0;
  bool pinned = false;
  for (int j = 0; j < _n; ++j) {
    const double hjj = _hgn[static_cast<std::size_t>(j) * _n + j];
    const double move = eps * std::fabs(x[j + 1]);
    const bool heavy = hjj / _shape[j] * _options.unseen > low;
    const double atRounding = 0.5 * hjj * move * move;
    if (heavy && atRounding > kPinnedBeyondF * std::fabs(f)) {
      pinned = true;
      continue;
    }
    // Above the floor: f beyond what a move by half of eps |x_j|, at most the
    // spacing of the doubles at x_j, changes; and most of f is its own.
    if (heavy && 0.25 * atRounding < std::fabs(f) &&
        halfSquareOver(g[j + 1], hjj) > 0.5 * std::fabs(f))
      _heavyAboveFloor = true;
    seen = std::max(seen, hjj / _shape[j]);
    seenRounding = std::max(seenRounding, (hjj - _known[static_cast<std::size_t>(j)]) / _shape[j]);
  }
  if (pinned && seen > 0.0) {
    _top = seen;
    _roundingTop = seenRounding;
  }
}

double GaussNewtonModel::gradientRoundingScale() const {
  return _options.gradientRounding * sqrtOfProduct(2.0, _roundingTop) * std::sqrt(std::fabs(_f));
}

void GaussNewtonModel::setModelMatrix(double mu, const Vec& g) {
  // The damping's diagonal: that of H, with a floor below the largest entry
  // in the scaled variables.
  _dg.assign(static_cast<std::size_t>(_n), 0.0);
  _unseen.assign(static_cast<std::size_t>(_n), 0);
  const double top = _top;
  for (int j = 0; j < _n; ++j) {
    const double hjj = _hgn[static_cast<std::size_t>(j) * _n + j];
    _dg[j] = top > 0.0 ? std::max(hjj, _options.diagonalFloor * top * _shape[j]) : _shape[j];
    // A variable that the residuals see only within the rounding of the
    // others' derivatives (unseen); or whose part of the gradient, 2 J_j' W r,
    // is within the rounding that the chain of Jacobians leaves in it: the
    // gradient's scale for that variable, sqrt(2 top size_j^-2 f), the size
    // of its terms where the network's balances cancel, times
    // gradientRounding. The decrease such a gradient promises is its
    // rounding divided by the variable's curvature.
    const double scale = sqrtOfProduct(2.0 * top * _shape[j], std::fabs(_f));
    _unseen[j] = hjj <= _options.unseen * top * _shape[j] ||
                         std::fabs(g[j + 1]) <= _options.gradientRounding * scale
                     ? 1
                     : 0;
  }
  _h = _hgn;
  // An unseen variable is decoupled: what couples it to the others is
  // rounding, and with its gradient taken as 0 the model leaves it where it
  // is unless a row of the working set moves it.
  for (int j = 0; j < _n; ++j) {
    if (!_unseen[j]) continue;
    for (int i = 0; i < _n; ++i)
      if (i != j) h(i, j) = h(j, i) = 0.0;
  }
  for (int j = 0; j < _n; ++j) h(j, j) += mu * _dg[j];
}

bool GaussNewtonModel::dampedFaceStep(double& mu, const Vec& g, Vec& d) {
  while (true) {
    setModelMatrix(mu, g);
    // The gradient without the rounding of the unseen variables' parts: they
    // move only as the working set's rows make them.
    _gSeen = g;
    for (int j = 0; j < _n; ++j)
      if (_unseen[j]) _gSeen[j + 1] = 0.0;
    if (faceStep(_gSeen, d)) return true;
    // Rounding leaves H, which has no negative eigenvalue, slightly
    // indefinite on the face: more damping.
    if (!(mu < _options.gnMaxDamping)) return false;
    mu = std::max(mu * _options.gnIndefiniteRaise, _options.gnDamping);
  }
}

bool GaussNewtonModel::measure(const Vec& g, Vec& d, const SideGradient& sideGradient,
                               Optimality& opt) {
  double damping = _options.gnDamping;
  opt = Optimality();
  // The measure takes the least-squares model as it is: H and the damping
  // floor only.
  if (!dampedFaceStep(damping, g, d)) return false;
  // The model's decrease on the face, trusted within a move of the variables'
  // size: a step that goes further counts with its first-order decrease
  // over that size.
  const double slope = dot(_gSeen.data() + 1, d.data(), _n);
  const double reach = std::max(1.0, stepReach(d, _shape, _n));
  opt.face = std::max(0.0, std::min(-0.5 * slope, -slope / reach));
  opt.total = opt.face;
  const int k = _set.size();
  if (k == 0) return true;
  // The multipliers at the model's minimum on the face: g + B d = N lambda,
  // so lambda = R^-1 Q1' (g + B d).
  Vec& lambda = _lambda;
  rowCoordinates(_gSeen, d, _gBd, lambda, static_cast<std::size_t>(_n));
  _set.solveR(lambda);
  _jump.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < k; ++c) {
    int bestSide = 0;
    const double best = leavingGain(c, lambda, g, sideGradient, bestSide);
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

double GaussNewtonModel::leavingGain(int c, const Vec& lambda, const Vec& g,
                                     const SideGradient& sideGradient, int& bestSide) {
  const int k = _set.size();
  const int i = _set.rowAt(static_cast<std::size_t>(c));
  // The multiplier of leaving the row to each side it may be left to: a
  // row to its inside; a kink to either, each with the gradient of its
  // side (the two differ by a multiple of the kink's normal, so only the
  // kink's own multiplier changes).
  double candidates[2] = {lambda[c], 0.0};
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
      candidates[s] = side * (lambda[c] + _jump[c]);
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
    // The model is not trusted beyond a move of the variables' size: the
    // gain is at most the first-order decrease of such a move off the row
    // (where the model's curvature along it is flat, its step would go far).
    const double linear = -candidates[s] * _rows.moveScale(i);
    const double gain =
        curvature > 0.0 ? std::min(halfSquareOver(candidates[s], curvature), linear) : linear;
    if (gain > best) {
      best = gain;
      bestSide = sides[s];
    }
  }
  return best;
}

}  // namespace activeset
