#include "sqpsolver/flatrows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace activeset {
namespace {

// Whether the moves u and v (n entries) point the same way within rounding.
bool sameDirection(const double* u, const double* v, int n) {
  const double uv = dot(u, v, n), uu = dot(u, u, n), vv = dot(v, v, n);
  return uv > 0.0 && uv * uv >= (1.0 - 1e-12) * uu * vv;
}

}  // namespace

bool FlatRows::lowerF(double tol, Attempts& a) {
  collect();
  if (_rows.empty()) return false;
  if (measureCurvature(tol, a)) return true;
  if (_m.stop.stepLimitReached()) return false;
  chooseDirections(tol);
  for (const Direction& dir : _directions) {
    double slope = 0.0, curvature = 0.0, end = 0.0;
    RatioTest::Blocking blocking;
    if (!formDirection(dir, slope, curvature, blocking, end)) continue;
    if (tryDirection(dir, blocking, end, tol, a)) return true;
    if (_m.stop.stepLimitReached()) return false;
  }
  return false;
}

void FlatRows::collect() {
  const int n = _m.n;
  const double flat = _m.options.probeShare * _m.options.probeShare * std::fabs(_m.points.f);
  // Per candidate: its first-order change for a move of the variables' size,
  // its row, and where its move lies in _found.
  std::vector<std::pair<double, std::pair<int, std::size_t>>> found;
  _found.clear();
  const auto keep = [&](int i) {
    const double reach = stepReach(_dir, _m.shape, n);
    if (!(reach > 0.0) || !std::isfinite(reach)) return;
    for (double& v : _dir) v /= reach;
    const double slope = dot(_m.points.g.data() + 1, _dir.data(), n);
    // Flat to first order, and to second order by the model: along a stiff
    // move the model's own curvature, which the residuals' curvature would
    // have to outweigh, changes f by more within probeShare.
    if (!(std::fabs(slope) <= flat) || modelLength(_dir) < _m.options.probeShare) return;
    // A row whose move is another's (two rows of one variable) adds nothing.
    for (std::size_t at = 0; at < _found.size(); at += static_cast<std::size_t>(n))
      if (sameDirection(_dir.data(), _found.data() + at, n)) return;
    found.push_back({std::fabs(slope), {i, _found.size()}});
    _found.insert(_found.end(), _dir.begin(), _dir.end());
  };
  // The rows of the working set, left by the move that keeps the others.
  for (int c = 0; c < _m.set.size(); ++c) {
    const int i = _m.set.rowAt(static_cast<std::size_t>(c));
    if (_m.rows.isKink(i)) continue;
    _m.set.leavingMove(c, _dir);
    keep(i);
  }
  // The rows outside it that a move of probeShare of the variables' size
  // reaches (a bound the point sits next to), left along their normal on
  // the face.
  for (int i = 0; i < _m.rows.inequalities(); ++i) {
    if (_m.set.contains(i) || !_m.set.independent(i)) continue;
    if (!(_m.rows.slack(i) <= _m.options.probeShare * _m.rows.moveScale(i) * _m.rows.norm(i)))
      continue;
    _dir.assign(_m.rows.row(i), _m.rows.row(i) + n);
    _m.set.projectOnFace(_dir);
    keep(i);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  if (found.size() > static_cast<std::size_t>(_m.options.flatRowsTried))
    found.resize(static_cast<std::size_t>(_m.options.flatRowsTried));
  _rows.clear();
  _moves.clear();
  _slopes.clear();
  for (const auto& e : found) {
    const double* move = _found.data() + e.second.second;
    _rows.push_back(e.second.first);
    _moves.insert(_moves.end(), move, move + n);
    _slopes.push_back(dot(_m.points.g.data() + 1, move, n));
  }
}

bool FlatRows::measureCurvature(double tol, Attempts& a) {
  const int n = _m.n;
  const int k = static_cast<int>(_rows.size());
  const Vec& x = _m.points.x;
  const Vec& g = _m.points.g;
  Iterates& pts = _m.points;
  _length.assign(static_cast<std::size_t>(k), 0.0);
  _noise.assign(static_cast<std::size_t>(k), 0.0);
  const double rounding = _m.gauss.gradientRoundingScale();
  _curvature.assign(static_cast<std::size_t>(k) * k, 0.0);
  for (int c = 0; c < k; ++c) {
    const double* move = _moves.data() + static_cast<std::size_t>(c) * n;
    _dir.assign(move, move + n);
    const RatioTest::Blocking blocking = _m.ratio.firstBlockingRow(_dir);
    const double h = std::min(_m.options.probeShare, blocking.alphaMax);
    if (_m.stop.belowResolutionOfEach(h, _dir, x)) continue;
    for (int j = 0; j < n; ++j) pts.xt[j + 1] = x[j + 1] + h * move[j];
    _m.values.value(pts.xt, pts.ft);
    if (!std::isfinite(pts.ft)) continue;
    _m.values.gradient(pts.xt, pts.gt);
    ++_m.p.gradientCalls;
    if (!allFinite(pts.gt.data() + 1, n)) continue;
    if (pts.f - pts.ft > tol && _m.gauss.loadTrial(pts.xt) == GaussNewtonModel::Load::Finite) {
      // Leaving this row alone already lowers f: the model's multiplier
      // missed a curvature of f that the move met.
      take({_rows[static_cast<std::size_t>(c)]}, !(blocking.alphaMax > h), blocking, a);
      return true;
    }
    _length[static_cast<std::size_t>(c)] = h;
    // The rounding of the two gradients, over the length between them.
    _noise[static_cast<std::size_t>(c)] = 2.0 * rounding / h;
    for (int e = 0; e < k; ++e) {
      const double* other = _moves.data() + static_cast<std::size_t>(e) * n;
      double s = 0.0;
      for (int j = 0; j < n; ++j) s += other[j] * (pts.gt[j + 1] - g[j + 1]);
      _curvature[static_cast<std::size_t>(c) * k + e] = s / h;
    }
    if (_m.stop.stepLimitReached()) return false;
  }
  for (int c = 0; c < k; ++c)
    for (int e = c + 1; e < k; ++e) {
      double& ce = _curvature[static_cast<std::size_t>(c) * k + e];
      double& ec = _curvature[static_cast<std::size_t>(e) * k + c];
      ce = ec = 0.5 * (ce + ec);
    }
  return false;
}

bool FlatRows::formDirection(const Direction& dir, double& slope, double& curvature,
                             RatioTest::Blocking& blocking, double& end) {
  const int n = _m.n;
  const int k = static_cast<int>(_rows.size());
  const auto at = [&](int c, int e) { return _curvature[static_cast<std::size_t>(c) * k + e]; };
  const double* first = _moves.data() + static_cast<std::size_t>(dir.first) * n;
  _dir.assign(static_cast<std::size_t>(n), 0.0);
  for (int j = 0; j < n; ++j) _dir[j] = dir.u1 * first[j];
  slope = dir.u1 * _slopes[static_cast<std::size_t>(dir.first)];
  curvature = dir.u1 * dir.u1 * at(dir.first, dir.first);
  if (dir.second >= 0) {
    const double* second = _moves.data() + static_cast<std::size_t>(dir.second) * n;
    for (int j = 0; j < n; ++j) _dir[j] += dir.u2 * second[j];
    slope += dir.u2 * _slopes[static_cast<std::size_t>(dir.second)];
    curvature += 2.0 * dir.u1 * dir.u2 * at(dir.first, dir.second) +
                 dir.u2 * dir.u2 * at(dir.second, dir.second);
  }
  const double reach = stepReach(_dir, _m.shape, n);
  if (!(reach > 0.0) || !std::isfinite(reach)) return false;
  for (double& v : _dir) v /= reach;
  slope /= reach;
  curvature /= reach * reach;
  // What rounding may hide in it: a curvature within it is no evidence.
  double noise = _noise[static_cast<std::size_t>(dir.first)];
  if (dir.second >= 0) noise = std::max(noise, _noise[static_cast<std::size_t>(dir.second)]);
  curvature += noise * (std::fabs(dir.u1) + std::fabs(dir.u2)) *
               (std::fabs(dir.u1) + std::fabs(dir.u2)) / (reach * reach);
  blocking = _m.ratio.firstBlockingRow(_dir);
  end = std::min({1.0, blocking.alphaMax, modelLength(_dir)});
  return !_m.stop.belowResolutionOfEach(end, _dir, _m.points.x);
}

void FlatRows::chooseDirections(double tol) {
  const int k = static_cast<int>(_rows.size());
  const auto at = [&](int c, int e) { return _curvature[static_cast<std::size_t>(c) * k + e]; };
  const auto measured = [&](int c) { return _length[static_cast<std::size_t>(c)] > 0.0; };
  _directions.clear();
  const auto consider = [&](Direction dir) {
    double slope = 0.0, curvature = 0.0, end = 0.0;
    RatioTest::Blocking blocking;
    if (!formDirection(dir, slope, curvature, blocking, end)) return;
    // The model's least value on the move up to its end.
    const double t = curvature > 0.0 && slope < 0.0 ? std::min(end, -slope / curvature) : end;
    dir.predicted = -(slope * t + 0.5 * curvature * t * t);
    if (dir.predicted > tol) _directions.push_back(dir);
  };
  for (int c = 0; c < k; ++c)
    if (measured(c)) consider(Direction{c, -1, 1.0, 0.0, 0.0});
  for (int c = 0; c < k; ++c)
    for (int e = c + 1; e < k; ++e) {
      if (!measured(c) || !measured(e)) continue;
      const double p = at(c, c), q = at(e, e), b = at(c, e);
      // Only a negative coupling gives a direction of least curvature that
      // leaves both rows inward and curves less than either alone.
      if (!(b < 0.0)) continue;
      const double least = 0.5 * (p + q) - std::hypot(0.5 * (p - q), b);
      const double u1 = -b, u2 = p - least;
      const double length = std::hypot(u1, u2);
      if (!(length > 0.0) || !std::isfinite(length)) continue;
      consider(Direction{c, e, u1 / length, u2 / length, 0.0});
    }
  std::stable_sort(
      _directions.begin(), _directions.end(),
      [](const Direction& l, const Direction& r) { return l.predicted > r.predicted; });
  if (_directions.size() > static_cast<std::size_t>(_m.options.flatDirectionsTried))
    _directions.resize(static_cast<std::size_t>(_m.options.flatDirectionsTried));
}

bool FlatRows::tryDirection(const Direction& dir, const RatioTest::Blocking& blocking, double end,
                            double tol, Attempts& a) {
  // From the curvature's own length outward: f may rise along the move before
  // it falls.
  double t = std::min(_m.options.probeShare, end);
  while (true) {
    const bool atEnd = !(t < end);
    if (atEnd) t = end;
    if (lowersAt(_dir, t, tol)) {
      // Off two rows together f curves down: past the rise it falls on, and
      // a move that stops at the first decrease leaves the point beside the
      // saddle, where the Gauss-Newton model, blind to that curvature, may
      // come to rest again. The move goes on while f falls further.
      const double first = t;
      if (dir.second >= 0 && !atEnd && goesOn(end, tol, t) && !lowersAt(_dir, t, tol)) {
        // Its gradient or model not finite there: the first decrease stands.
        t = first;
        if (!lowersAt(_dir, t, tol)) return false;
      }
      std::vector<int> leaving{_rows[static_cast<std::size_t>(dir.first)]};
      if (dir.second >= 0) leaving.push_back(_rows[static_cast<std::size_t>(dir.second)]);
      take(leaving, !(t < end) && !(blocking.alphaMax > end), blocking, a);
      return true;
    }
    if (atEnd || _m.stop.stepLimitReached()) return false;
    t *= _m.options.flatMoveGrowth;
  }
}

bool FlatRows::goesOn(double end, double tol, double& t) {
  const int n = _m.n;
  Iterates& pts = _m.points;
  double lowest = pts.ft;
  const double from = t;
  while (t < end && !_m.stop.stepLimitReached()) {
    const double next = std::min(t * _m.options.flatMoveGrowth, end);
    for (int j = 0; j < n; ++j) pts.xt[j + 1] = pts.x[j + 1] + next * _dir[j];
    double ft = 0.0;
    _m.values.value(pts.xt, ft);
    if (!(lowest - ft > tol)) break;
    lowest = ft;
    t = next;
  }
  return t != from;
}

double FlatRows::modelLength(const Vec& move) const {
  const double curvature = _m.gauss.curvatureAlong(move);
  const double change = _m.options.probeShare * _m.options.probeShare * std::fabs(_m.points.f);
  return curvature > 0.0 ? std::sqrt(2.0 * change / curvature) : HUGE_VAL;
}

bool FlatRows::lowersAt(const Vec& move, double t, double tol) {
  const int n = _m.n;
  Iterates& pts = _m.points;
  for (int j = 0; j < n; ++j) pts.xt[j + 1] = pts.x[j + 1] + t * move[j];
  _m.values.value(pts.xt, pts.ft);
  if (!(pts.f - pts.ft > tol)) return false;
  _m.values.gradient(pts.xt, pts.gt);
  ++_m.p.gradientCalls;
  return allFinite(pts.gt.data() + 1, n) &&
         _m.gauss.loadTrial(pts.xt) == GaussNewtonModel::Load::Finite;
}

void FlatRows::take(const std::vector<int>& leaving, bool atRow,
                    const RatioTest::Blocking& blocking, Attempts& a) {
  for (int i : leaving) _m.set.dropRow(i);
  _m.takeStep();
  _m.kinks.afterStep(_m.set, -1, 0);
  _m.damping.start();
  _m.settleAfterStep(atRow, blocking, a);
}

}  // namespace activeset
