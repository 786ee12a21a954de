#pragma once
// The backtracking line search (Armijo) of the active-set method
// (activeset.h) along a step d from the current point, with what it learns
// of the noise of f. A trial point is accepted where f decreases enough and
// f and its gradient (and, with the Gauss-Newton model, its Gauss-Newton
// matrix) are finite numbers; a trial where they are not is a failed trial,
// and the search goes on at a shorter step. The next step length comes from
// the quadratic through f, its slope and the trial's value, kept within
// shortestCut and longestCut of the last (shortestCut after a value that is
// not finite; ActiveSetOptions).
#include <functional>
#include <utility>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/iterates.h"
#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/stoprules.h"
#include "sqpsolver/valuescale.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class LineSearch {
 public:
  // How a search ended: a step accepted; the first step already too short to
  // change x (below its resolution: the model sees no resolvable progress);
  // no decrease along the step down to that length.
  enum class Result { Accepted, BelowResolution, Failed };
  // Loads the Gauss-Newton matrix at a trial point (1-based); true when it is
  // finite.
  using GaussNewtonLoad = std::function<bool(const Vec& x)>;

  // values: the problem's values at the method's scale.
  LineSearch(const ValueScale& values, const ActiveSetOptions& options, const StopRules& stop)
      : _values(values), _p(values.problem()), _options(options), _stop(stop) {}

  // With the Gauss-Newton model: the trial point accepted needs a finite
  // Gauss-Newton matrix (load), the resolution of x is that of each variable
  // (StopRules::belowResolutionOfEach), and the search keeps the noise of f
  // seen at the point.
  void useGaussNewton(GaussNewtonLoad load) { _gaussNewton = std::move(load); }

  // The search along d from points.x, first at alpha, with at most
  // maxTrials trials (and at most maxBacktracks); alpha gets the step length
  // accepted, points.xt, ft and gt the point accepted, its value and
  // gradient. slope = g.d; xScale: the largest entry of x plus epsx. A search
  // that reached the resolution of x without a decrease tells the noise of f
  // at the point (pointNoise). belowResolutionToo: the first trial is made
  // even where the step is below the resolution of x.
  Result search(Iterates& points, const Vec& d, double slope, double xScale, double& alpha,
                int maxTrials, bool belowResolutionToo = false);

  // Whether the last search accepted its first trial: the step at the length
  // it started from, not shortened.
  bool tookWholeStep() const { return _whole; }
  // Whether the last search met a value that is not finite.
  bool metNonFinite() const { return _nonFinite; }
  // The noise of f seen at the shortest step of the last failed search.
  double noise() const { return _noise; }
  // Gauss-Newton model: the largest noise of f seen at the point.
  double pointNoise() const { return _pointNoise; }
  // A step was taken: no noise seen at the new point yet.
  void stepTaken() { _pointNoise = 0.0; }

 private:
  bool belowResolution(double alpha, const Iterates& points, const Vec& d, double xScale) const;

  const ValueScale& _values;
  SqpProblem& _p;
  const ActiveSetOptions& _options;
  const StopRules& _stop;
  GaussNewtonLoad _gaussNewton;
  bool _whole = false;
  bool _nonFinite = false;
  double _noise = 0.0;
  double _pointNoise = 0.0;
};

}  // namespace activeset
