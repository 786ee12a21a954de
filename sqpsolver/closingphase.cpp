#include "sqpsolver/closingphase.h"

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
  if (triesBelowResolution()) return _m.points.ft < kBelowResolutionShare * _m.points.f;
  return !_freshStart || _m.points.f - _m.points.ft > _m.tolerance();
}

bool ClosingPhase::leaveFlatRowsTogether(SqpStatus failed, double tol, Attempts& a) {
  if (failed == SqpStatus::NonFinite || !(_atBegin.optimal || _atBegin.resolved)) return false;
  if (!_flat.lowerF(tol, a)) return false;
  _freshStart = false;
  return true;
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
    _m.p.optimalityError = _m.values.reported(_endError);
    _m.p.optimalityTolerance = _m.values.reported(_endTolerance);
  }
}

void ClosingPhase::reportConvergence() const {
  _m.p.convergence = _test;
  // A decrease within the noise is of f's scale, a step of x's.
  const bool ofF = _test == SqpConvergence::DecreaseWithinNoise;
  _m.p.convergenceValue = ofF ? _m.values.reported(_testValue) : _testValue;
  _m.p.convergenceBound = ofF ? _m.values.reported(_testBound) : _testBound;
}

}  // namespace activeset
