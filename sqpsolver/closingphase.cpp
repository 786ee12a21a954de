#include "sqpsolver/closingphase.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace activeset {

bool ClosingPhase::beginWhereOptimal(double tol, Attempts& a) {
  if (_freshStart || !_m.seemsOptimal(tol)) return false;
  begin(tol, a);
  return true;
}

void ClosingPhase::begin(double tol, Attempts& a) {
  // What the model measured on the working set the iteration reached: the
  // figures of the end, should the fresh start find no step.
  _atBegin.error = _m.opt.total;
  _atBegin.tolerance = tol;
  _atBegin.optimal = _m.opt.total <= tol;
  _atBegin.resolved = !_atBegin.optimal && _m.resolvedAsMeasured(tol);
  _atBegin.step = _m.stop.largestRelativeChange(1.0, _m.d, _m.points.x);
  _freshStart = true;
  _m.takeWorkingSetAnew();
  a = Attempts();
  _m.stop.stepTaken();
  _m.ratio.stepTaken();
  _m.damping.start();
}

bool ClosingPhase::beginAfterNoMove(Attempts& a) {
  if (_freshStart) return false;
  begin(_m.tolerance(), a);
  return true;
}

int ClosingPhase::searchTrials(double tol) const {
  return _freshStart && _m.seemsOptimal(tol) ? 1 : _m.options.maxBacktracks;
}

bool ClosingPhase::decreaseCounts() const {
  return !_freshStart || _m.points.f - _m.points.ft > _m.tolerance();
}

bool ClosingPhase::leaveFlatRowsTogether(SqpStatus failed, double tol, Attempts& a) {
  if (failed == SqpStatus::NonFinite || !(_atBegin.optimal || _atBegin.resolved)) return false;
  // The inequality rows of the working set whose multipliers tell f little:
  // the first-order change of a move of the variables' size off one is
  // below probeShare^2 of f, the order of the change of second order that a
  // move of probeShare of that size may bring.
  std::vector<std::pair<double, int>> candidates;
  for (int c = 0; c < _m.set.size(); ++c) {
    const int i = _m.set.rowAt(static_cast<std::size_t>(c));
    const double firstOrder = std::fabs(_m.gauss.multiplier(c)) * _m.rows.moveScale(i);
    const double share = _m.options.probeShare * _m.options.probeShare;
    if (!_m.rows.isKink(i) && firstOrder <= share * std::fabs(_m.points.f))
      candidates.push_back({firstOrder, i});
  }
  std::sort(candidates.begin(), candidates.end());
  if (candidates.size() > static_cast<std::size_t>(_m.options.flatRowsTried))
    candidates.resize(static_cast<std::size_t>(_m.options.flatRowsTried));
  for (std::size_t u = 0; u < candidates.size(); ++u)
    for (std::size_t v = u + 1; v < candidates.size(); ++v)
      if (leaveRowsTogether({candidates[u].second, candidates[v].second}, tol, a)) return true;
  return false;
}

bool ClosingPhase::leaveRowsTogether(const std::vector<int>& flat, double tol, Attempts& a) {
  const int n = _m.n;
  Vec& d = _m.d;
  for (int i : flat) _m.set.dropRow(i);
  // A move off each row by probeShare of the variables' size, on the face
  // of the others; rows and kinks it would cross at once join the set first.
  std::vector<int> joined;
  RatioTest::Blocking blocking;
  const double xScale = maxAbs(_m.points.x) + _m.p.epsx;
  bool inward = true;
  for (int tries = 0; tries <= n; ++tries) {
    std::fill(d.begin(), d.end(), 0.0);
    for (int i : flat) {
      const double length = _m.options.probeShare * _m.rows.moveScale(i) / _m.rows.norm(i);
      for (int j = 0; j < n; ++j) d[j] += length * _m.rows.at(i, j);
    }
    _m.set.projectOnFace(d);
    for (int i : flat) inward = inward && dot(_m.rows.row(i), d.data(), n) > 0.0;
    blocking = _m.ratio.firstBlockingRow(d);
    if (!inward || !_m.blocksAtOnce(blocking, xScale) || !_m.set.independent(blocking.row)) break;
    _m.set.add(blocking.row);
    joined.push_back(blocking.row);
  }
  const bool toRow = blocking.alphaMax <= 1.0;
  double alpha = std::min(1.0, blocking.alphaMax);
  if (inward && !_m.blocksAtOnce(blocking, xScale) && allFinite(d.data(), n)) {
    // Any decrease beyond the tolerance counts: f is flat along each row
    // alone to first order.
    const double slope = std::min(0.0, dot(_m.points.g.data() + 1, d.data(), n));
    const LineSearch::Result search = _m.search.search(_m.points, d, slope, xScale, alpha, 1);
    if (search == LineSearch::Result::Accepted && _m.points.f - _m.points.ft > tol) {
      _m.takeStep();
      _m.kinks.afterStep(_m.set, -1, 0);
      _m.damping.start();
      _m.settleAfterStep(toRow && _m.search.tookWholeStep(), blocking, a);
      _freshStart = false;
      return true;
    }
  }
  for (int i : joined) _m.set.dropRow(i);
  for (int i : flat)
    if (_m.set.independent(i)) _m.set.add(i);
  return false;
}

SqpStatus ClosingPhase::end(SqpStatus failed) {
  if (failed == SqpStatus::NonFinite) return failed;
  _test = SqpConvergence::OptimalityError;
  _endError = _atBegin.error;
  _endTolerance = _atBegin.tolerance;
  if (_atBegin.optimal) return SqpStatus::Converged;
  if (_atBegin.resolved) {
    _test = SqpConvergence::StepBelowResolution;
    _testValue = _atBegin.step;
    _testBound = _m.p.epsx;
    return SqpStatus::Converged;
  }
  // Every damping had failed: the fresh start's search has told the noise
  // of f at the point, which may cover the decrease the model promised.
  _endTolerance = _m.tolerance();
  return _atBegin.error <= _endTolerance ? SqpStatus::Converged : SqpStatus::Roundoff;
}

void ClosingPhase::convergedBy(SqpConvergence test, double value, double bound) {
  _test = test;
  _testValue = value;
  _testBound = bound;
}

void ClosingPhase::reportOptimality() const {
  if (_endError >= 0.0) {
    _m.p.optimalityError = _endError;
    _m.p.optimalityTolerance = _endTolerance;
  }
}

void ClosingPhase::reportConvergence() const {
  _m.p.convergence = _test;
  _m.p.convergenceValue = _testValue;
  _m.p.convergenceBound = _testBound;
}

}  // namespace activeset
