#include "sqpsolver/linesearch.h"

#include <algorithm>
#include <cmath>

namespace activeset {

bool LineSearch::belowResolution(double alpha, const Iterates& points, const Vec& d,
                                 double xScale) const {
  if (!_gaussNewton) return _stop.belowResolution(alpha, d, xScale);
  return _stop.belowResolutionOfEach(alpha, d, points.x);
}

LineSearch::Result LineSearch::search(Iterates& points, const Vec& d, double slope, double xScale,
                                      double& alpha, int maxTrials, bool belowResolutionToo) {
  const int n = _p.n;
  const double f = points.f;
  double& ft = points.ft;
  // What a search tells (the noise it saw, a value that was not finite) is
  // of this search alone, also of one that ends before its first trial.
  _noise = 0.0;
  _nonFinite = false;
  _whole = false;
  // A step that changes x by less than epsx of its size is no progress,
  // unless its one trial is asked for all the same.
  if (!belowResolutionToo && belowResolution(alpha, points, d, xScale))
    return Result::BelowResolution;
  const int trials = std::min(maxTrials, _options.maxBacktracks);
  for (int t = 0; t < trials; ++t) {
    for (int j = 0; j < n; ++j) points.xt[j + 1] = points.x[j + 1] + alpha * d[j];
    _values.value(points.xt, ft);
    double next = _options.shortestCut * alpha;
    if (!std::isfinite(ft)) {
      _nonFinite = true;
    } else {
      // Armijo's decrease, and a decrease at all: where alpha slope is below
      // the rounding of f, a trial of the same value would pass Armijo's test.
      if (ft <= f + _options.armijo * alpha * slope && ft < f) {
        // The point is taken only with a gradient (and a Gauss-Newton matrix)
        // of finite numbers.
        _values.gradient(points.xt, points.gt);
        ++_p.gradientCalls;
        if (allFinite(points.gt.data() + 1, n) && (!_gaussNewton || _gaussNewton(points.xt))) {
          _whole = t == 0;
          return Result::Accepted;
        }
        _nonFinite = true;
        if (_stop.stepLimitReached()) return Result::Failed;
      } else {
        // What the linear model does not explain at the shortest step: the
        // noise of f there (its curvature term is of second order).
        _noise = std::fabs(ft - f - alpha * slope);
        // The minimum of the quadratic through f, its slope and ft.
        const double denom = 2.0 * (ft - f - slope * alpha);
        next = denom > 0.0 ? -slope * alpha * alpha / denom : _options.longestCut * alpha;
      }
    }
    alpha = std::min(std::max(next, _options.shortestCut * alpha), _options.longestCut * alpha);
    if (belowResolution(alpha, points, d, xScale)) {
      // No decrease down to the resolution of x: what the shortest step
      // showed is the noise of f at the point.
      if (_gaussNewton) _pointNoise = std::max(_pointNoise, _noise);
      return Result::Failed;
    }
  }
  return Result::Failed;
}

}  // namespace activeset
