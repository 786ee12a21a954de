#pragma once
// How the active-set method (activeset.h) ends: every end status and the
// rule that gives it, in one place. The numbers are those of
// ActiveSetOptions (activesetoptions.h); n is the number of variables, m of
// the inequality rows, k of the kinks (with the Gauss-Newton model), x the
// current point, f its value; epsx and iterma are the problem's. With the
// Gauss-Newton model the closing phase (ClosingPhase, closingphase.h)
// applies the rules of an end after a fresh start (the fresh start, the
// trial of the flat rows, the closing tests) and keeps the figures the end
// rests on; StopRules below holds the tolerances and tests they use.
//
// Converged:
//  - Quasi-Newton model: the optimality error (optimality.h) is within the
//    tolerance optimality max(|f|, 1).
//  - Gauss-Newton model: the decrease the least-squares model promises
//    (optimality.h) is within the tolerance, gnOptimality |f| or
//    noiseShare times the noise of f seen at the point, whichever is
//    larger (the noise: the part of f at the shortest step of a line search
//    down to the resolution of x that the linear model does not explain); or
//    the model's step changes no variable by more than epsx of its own size
//    while no row of the working set gains more than the tolerance by
//    leaving it (optimal as far as x resolves; a fit whose residuals reach 0
//    ends so). And then a fresh start of the method at the point (the
//    working set taken anew from the slacks, the damping at its start)
//    finds no step that lowers f by more than the tolerance, nor does a
//    move off the rows whose multipliers tell f little, alone or two
//    together, along which the curvature of f measured there falls beyond
//    its rounding (flatrows.h; ActiveSetOptions::probeShare, flatRowsTried,
//    flatDirectionsTried, flatMoveGrowth). The status line says
//    which test ended it, with its figures (SqpProblem::statusLine).
//  - Quasi-Newton model, where its attempts run out (below): the
//    quasi-Newton step was below the resolution of x (it changes x by at
//    most epsx of x's largest entry), promised a decrease of at most
//    noiseShare times the noise that f showed at the shortest step tried, or
//    was no descent at all (it vanishes within rounding).
// Roundoff (a status that warns): the attempts run out although the error
//    is above the tolerance (rounding errors, or a kink of f that the
//    problem does not name); with the Gauss-Newton model after a fresh start
//    at the point found no step and the noise it saw does not cover the
//    decrease the model promises. Also when the working set has changed more
//    than n + m + k times without a step (with the Gauss-Newton model once
//    more after a fresh start); where the attempts had run out by then, the
//    status they end with.
// NonFinite (warns): f, the gradient or the Gauss-Newton matrix at the start
//    point is not finite; or the attempts run out where the line search of
//    the quasi-Newton step (with the Gauss-Newton model: of the last attempt)
//    met values that are not finite, or the Gauss-Newton model's step is not
//    finite itself.
// IterationLimit (warns): the solver's gradient evaluations
//    (SqpProblem::gradientCalls) reached iterma; looked at before every
//    iteration and after every failed line search.
// Failure (warns): no step on the face can be formed: with the quasi-Newton
//    model Z'BZ is not positive definite even for a freshly reset B; with the
//    Gauss-Newton model not for any damping up to gnMaxDamping.
// Infeasible (warns): no point satisfies the rows (the start point cannot be
//    moved inside them).
//
// The attempts run out where no kind of step decreases f from the point: the
// quasi-Newton model's step, its step with B reset and the projected steepest
// descent; the Gauss-Newton model's step at every damping it tries (Damping),
// then a fresh start's search down to the resolution of x. Before they end, a
// row of the working set whose multiplier has the wrong sign beyond the
// tolerance (its error, or with the Gauss-Newton model the gain of leaving
// it, above the tolerance) is released and the attempts start again.
//
// At every end but Infeasible the optimality error and its tolerance at the
// end point are left in the problem, where f and its gradient are finite
// there (and, with the Gauss-Newton model, its step on the face can be
// formed).
#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class StopRules {
 public:
  // shape: 1 / size_j^2 per variable, size_j = max(|x0_j|, 1) (filled by the
  // method before the first step).
  StopRules(const SqpProblem& p, const ActiveSetOptions& options, const ConstraintRows& rows,
            const Vec& shape)
      : _p(p), _options(options), _rows(rows), _shape(shape) {}

  // The solver's gradient evaluations (gradientCalls) reached iterma.
  bool stepLimitReached() const { return _p.gradientCalls >= _p.iterma; }
  // The largest optimality error that counts as converged at the value f.
  double quasiNewtonTolerance(double f) const;
  // The same for the Gauss-Newton model, with the noise of f seen at the
  // point.
  double gaussNewtonTolerance(double f, double pointNoise) const;
  // Whether the step alpha d is below the resolution of x: it changes x by at
  // most epsx of xScale (its largest entry and epsx).
  bool belowResolution(double alpha, const Vec& d, double xScale) const;
  // Whether the step alpha d changes every x_j (x 1-based) by at most epsx
  // of its own size, |x_j|, or of its size at the start for a variable at 0
  // (the Gauss-Newton model, whose steps are scaled to each variable).
  bool belowResolutionOfEach(double alpha, const Vec& d, const Vec& x) const;
  // The largest change |alpha d_j| / |x_j| of a variable in its own size
  // (for a variable at 0, in its size at the start).
  double largestRelativeChange(double alpha, const Vec& d, const Vec& x) const;
  // How the quasi-Newton method ends when the line search along its step
  // found no decrease: a search that met values that are not finite ends
  // NonFinite; where its step is below the resolution of x (belowResolution)
  // or promises no more than the noise of f, the point is optimal as far as x
  // and f can be resolved; where it asks for a step that brings no decrease,
  // rounding errors (or a kink of f) stop the progress.
  SqpStatus endOfFailedSearch(bool metNonFinite, bool belowResolution, double slope,
                              double noise) const;
  // One more change of the working set without a step; true when there have
  // been more than variables and rows together (the method stops).
  bool tooLongWithoutMove() { return ++_withoutMove > _rows.variables() + _rows.count(); }
  // A step was taken: the count of changes starts anew.
  void stepTaken() { _withoutMove = 0; }

 private:
  // The size of x_j (x 1-based) that its resolution is measured in: |x_j|,
  // or its size at the start where x_j is 0.
  double ownSize(int j, const Vec& x) const;

  const SqpProblem& _p;
  const ActiveSetOptions& _options;
  const ConstraintRows& _rows;
  const Vec& _shape;
  int _withoutMove = 0;  // changes of the working set since the last step
};

}  // namespace activeset
