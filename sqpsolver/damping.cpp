#include "sqpsolver/damping.h"

#include <algorithm>
#include <cmath>

namespace activeset {

void Damping::start() {
  _mu = _tol.gnStartDamping;
  newPoint();
}

void Damping::afterStep(bool shortened, bool full) {
  if (shortened) _mu = std::min(_tol.gnMaxDamping, std::max(_mu * 10, _tol.gnStartDamping));
  if (full) _mu = std::max(_tol.gnDamping, _mu / 10);
  newPoint();
}

void Damping::newPoint() {
  _triedUndamped = false;
  _highest = 0.0;
  _undampedError = HUGE_VAL;
  _undampedRetries = 0;
}

bool Damping::nextAfterFailure(double error, int variables) {
  // The model's own step (the direction its optimality error measures), then
  // damped steps that turn towards the steepest descent (scaled by the
  // diagonal of H) and shorten.
  _highest = std::max(_highest, _mu);
  if (!_triedUndamped && _mu > _tol.gnDamping) {
    _triedUndamped = true;
    _mu = _tol.gnDamping;
    return true;
  }
  // The model's own step again while each failure corrects its curvature
  // and so lowers the decrease it promises (a valley of several flat
  // directions is corrected one direction at a time).
  if (_mu == _tol.gnDamping && error < 0.5 * _undampedError && ++_undampedRetries <= variables) {
    _undampedError = error;
    return true;
  }
  _triedUndamped = true;
  if (_highest < _tol.gnMaxDamping) {
    _mu = std::max(_highest * _tol.gnRaise, 1e-6);
    return true;
  }
  return false;
}

}  // namespace activeset
