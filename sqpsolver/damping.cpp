#include "sqpsolver/damping.h"

#include <algorithm>
#include <cmath>

namespace activeset {

void Damping::start() {
  _mu = _options.gnStartDamping;
  _growth = _options.gnGrowth;
  _radius = _options.gnStartRadius;
}

void Damping::afterStep(double ratio, bool shortened, bool atRadius) {
  // The radius grows only where it bounded a step taken whole that brought
  // the decrease the model predicted.
  if (atRadius && !shortened && std::fabs(ratio - 1.0) < 1.0 - _options.gnRadiusRatio)
    _radius *= _options.gnRadiusChange;
  if (shortened) {
    // The model's step was too long: more damping, faster while it stays so.
    _mu = std::min(_options.gnMaxDamping, std::max(_mu, _options.gnLeastDamping) * _growth);
    _growth *= _options.gnGrowth;
    return;
  }
  // A step taken whole: the better the model predicted the decrease, the
  // more the damping falls (by gnLower at the most).
  const double t = 2.0 * ratio - 1.0;
  const double factor = std::max(1.0 / _options.gnLower, 1.0 - t * t * t);
  _mu = std::max(_options.gnLeastDamping, std::min(_options.gnMaxDamping, _mu * factor));
  _growth = _options.gnGrowth;
}

bool Damping::afterRejection() {
  if (_mu >= _options.gnMaxDamping) return false;
  _mu = std::min(_options.gnMaxDamping, std::max(_mu, _options.gnRaiseFloor) * _growth);
  _growth *= _options.gnGrowth;
  return true;
}

}  // namespace activeset
