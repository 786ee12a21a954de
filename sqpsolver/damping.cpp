#include "sqpsolver/damping.h"

#include <algorithm>
#include <cmath>

namespace activeset {

void Damping::start() {
  _mu = _tol.gnStartDamping;
  _growth = _tol.gnGrowth;
  _radius = _tol.gnStartRadius;
}

void Damping::afterStep(double ratio, bool shortened, bool atRadius) {
  // The radius grows only where it bounded a step taken whole that brought
  // the decrease the model predicted.
  if (atRadius && !shortened && std::fabs(ratio - 1.0) < 1.0 - _tol.gnRadiusRatio)
    _radius *= _tol.gnRadiusChange;
  if (shortened) {
    // The model's step was too long: more damping, faster while it stays so.
    _mu = std::min(_tol.gnMaxDamping, std::max(_mu, _tol.gnLeastDamping) * _growth);
    _growth *= _tol.gnGrowth;
    return;
  }
  // A step taken whole: the better the model predicted the decrease, the
  // more the damping falls (by gnLower at the most).
  const double t = 2.0 * ratio - 1.0;
  const double factor = std::max(1.0 / _tol.gnLower, 1.0 - t * t * t);
  _mu = std::max(_tol.gnLeastDamping, std::min(_tol.gnMaxDamping, _mu * factor));
  _growth = _tol.gnGrowth;
}

bool Damping::afterRejection() {
  if (_mu >= _tol.gnMaxDamping) return false;
  _mu = std::min(_tol.gnMaxDamping, std::max(_mu, _tol.gnRaiseFloor) * _growth);
  _growth *= _tol.gnGrowth;
  return true;
}

}  // namespace activeset
