/*
 * Tolerances and end tests of the active-set method, built from epsx in the problem, the shares in
 * the options and the start sizes in shape. Each function here is const and only reads what it is
 * given.
 */
#include "sqpsolver/stoprules.h"

#include <algorithm>
#include <cmath>

namespace activeset {

double StopRules::quasiNewtonTolerance(double f) const {
  // max(|f|, 1) makes the tolerance relative above |f| = 1 and absolute below it: f = 1e-3 gives
  // optimality itself.
  return _options.optimality * std::max(std::fabs(f), 1.0);
}

double StopRules::gaussNewtonTolerance(double f, double pointNoise) const {
  return std::max(_options.gnOptimality * std::fabs(f), _options.noiseShare * pointNoise);
}

bool StopRules::belowResolution(double alpha, const Vec& d, double xScale) const {
  return alpha * maxAbs(d) <= _p.epsx * xScale;
}

double StopRules::ownSize(int j, const Vec& x) const {
  // x is 1-based, so variable j reads x[j + 1]. A variable at 0 falls back to 1 / sqrt(shape_j),
  // its start size: shape 0.25 gives 2.
  return x[j + 1] != 0.0 ? std::fabs(x[j + 1]) : 1.0 / std::sqrt(_shape[j]);
}

bool StopRules::belowResolutionOfEach(double alpha, const Vec& d, const Vec& x) const {
  for (int j = 0; j < _rows.variables(); ++j) {
    if (std::fabs(alpha * d[j]) > _p.epsx * ownSize(j, x)) return false;
  }
  return true;
}

double StopRules::largestRelativeChange(double alpha, const Vec& d, const Vec& x) const {
  double largest = 0.0;
  for (int j = 0; j < _rows.variables(); ++j) {
    const double change = std::fabs(alpha * d[j]);
    if (change > 0.0) largest = std::max(largest, change / ownSize(j, x));
  }
  return largest;
}

SqpStatus StopRules::endOfFailedSearch(bool metNonFinite, bool belowResolution, double slope,
                                       double noise) const {
  if (metNonFinite) return SqpStatus::NonFinite;
  // -0.5 slope is the decrease the step promises: a slope of -4 promises 2, which counts as
  // converged once noiseShare times the noise reaches 2.
  return belowResolution || -0.5 * slope <= _options.noiseShare * noise ? SqpStatus::Converged
                                                                        : SqpStatus::Roundoff;
}

}  // namespace activeset
