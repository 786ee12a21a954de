#include "sqpsolver/activeset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/attempts.h"
#include "sqpsolver/closingphase.h"
#include "sqpsolver/gaussnewtonmodel.h"
#include "sqpsolver/linesearch.h"
#include "sqpsolver/methodparts.h"
#include "sqpsolver/ratiotest.h"
#include "sqpsolver/vectorops.h"

namespace activeset {
namespace {

// One run of the method on a problem: the start (the point moved inside the
// rows, the model chosen, the working set of the rows the point lies on),
// the iteration of the quasi-Newton or the Gauss-Newton model (with its
// closing phase), and the end point's values handed back to the problem.
class ActiveSet {
 public:
  ActiveSet(SqpProblem& p, const ActiveSetOptions& options);

  SqpStatus run();

 private:
  // What chooseStep decided: a step to search along, a row released instead,
  // or a failure.
  enum class Choice { Step, Released, Failure };
  // What became of an attempt at a Gauss-Newton step: a step taken; a row
  // that blocked it at once joined the working set; no step.
  enum class Outcome { Stepped, Joined, NoStep };

  // The start point outside rows that no point satisfies: its value and the
  // rows' violation.
  SqpStatus endInfeasible();
  // The variables' sizes at the start point (shape) and the rows' move
  // scales for them.
  void scaleVariables();
  // ef and egradf at the start point; false when either is not a finite
  // number.
  bool evaluateStart();
  // The Gauss-Newton model where the problem gives its matrix (and the kinks
  // with it), else the quasi-Newton model; then its iteration.
  SqpStatus startModel();
  // The scale of the method's values from f and H at the start point (H
  // loaded as the trial's): f, the gradient and H taken so far scaled to it.
  void chooseScale();
  // Reads the kinks into the rows after the inequalities.
  void readKinks();
  // The end point, its value, optimality error and the rows' violation in
  // the problem.
  void finish();

  // The quasi-Newton method from the start point, and the stages of one of
  // its iterations:
  SqpStatus iterateQuasiNewton();
  // A row whose multiplier has the wrong sign leaves the working set once the
  // face has little more to give (not a row held there); true when one left.
  bool releaseBeforeStep(double tol, Attempts& a);
  // The step d of the mode and the length alpha the line search starts
  // from; or a row released because the model gains more by leaving it; or
  // a failure of the face step even with a fresh matrix.
  Choice chooseStep(double tol, Attempts& a, double& alpha);
  // After a failed step of the mode: the next kind of step, or, when every
  // kind failed, a row with a wrong-sign multiplier released; false when
  // none is left to try (the method stops with a.endOfAttempts). end: how
  // the method ends when the failed step was the quasi-Newton step.
  bool nextAttempt(Attempts& a, SqpStatus end);
  // How the attempts ended (a.endOfAttempts), with the test that showed a
  // Converged end kept for the end.
  SqpStatus endOfAttempts(const Attempts& a);
  // B starts anew as the scaled identity; the next step is the fresh matrix's.
  void freshMatrix(Attempts& a);

  // The Gauss-Newton method from the start point, and the stages of one of
  // its iterations (the fresh start, the flat rows and the closing tests are
  // the closing phase's, closingphase.h):
  SqpStatus iterateGaussNewton();
  // One trial along the model's step d (a line search down to the
  // resolution of x in a fresh start after every damping failed) and, for a
  // step taken, the damping after it; tol: the tolerance at the point;
  // failed: NonFinite where the step or the values it met were not finite.
  Outcome gaussNewtonStep(double tol, Attempts& a, SqpStatus& failed);
  // After every damping failed: a row whose leaving gains more than the
  // tolerance is released and the attempts start again; false when none is.
  bool releaseAfterFailure(double tol, Attempts& a);

  const ActiveSetOptions _options;
  MethodParts _m;
  ClosingPhase _closing;
};

ActiveSet::ActiveSet(SqpProblem& p, const ActiveSetOptions& options)
    : _options(options), _m(p, _options), _closing(_m) {}

SqpStatus ActiveSet::run() {
  _m.values.start();
  std::copy(_m.p.x.begin(), _m.p.x.end(), _m.points.x.begin());
  _m.points.x[0] = 0.0;
  _m.rows.readRows(_m.points.x);
  if (!_m.rows.moveInside(_m.points.x)) return endInfeasible();
  _m.quasi.reset(1.0);
  scaleVariables();
  const SqpStatus status = evaluateStart() ? startModel() : SqpStatus::NonFinite;
  finish();
  if (status == SqpStatus::Converged) _closing.reportConvergence();
  return status;
}

SqpStatus ActiveSet::endInfeasible() {
  std::copy(_m.points.x.begin(), _m.points.x.end(), _m.p.x.begin());
  _m.values.value(_m.points.x, _m.points.f);
  _m.p.fx = _m.values.reported(_m.points.f);
  _m.p.constraintViolation = _m.rows.violation();
  return SqpStatus::Infeasible;
}

void ActiveSet::scaleVariables() {
  _m.shape.resize(static_cast<std::size_t>(_m.n));
  for (int j = 0; j < _m.n; ++j) {
    const double size = std::max(std::fabs(_m.points.x[j + 1]), 1.0);
    _m.shape[j] = 1.0 / (size * size);
  }
  _m.rows.scaleRows(_m.shape);
}

bool ActiveSet::evaluateStart() {
  _m.values.value(_m.points.x, _m.points.f);
  if (!std::isfinite(_m.points.f)) return false;
  _m.values.gradient(_m.points.x, _m.points.g);
  ++_m.p.gradientCalls;
  return allFinite(_m.points.g.data() + 1, _m.n);
}

SqpStatus ActiveSet::startModel() {
  const GaussNewtonModel::Load gn = _m.gauss.loadTrial(_m.points.x);
  _m.gaussNewton = gn == GaussNewtonModel::Load::Finite;
  if (_m.gaussNewton) {
    chooseScale();
    _m.gauss.start();
    _m.search.useGaussNewton(
        [this](const Vec& x) { return _m.gauss.loadTrial(x) == GaussNewtonModel::Load::Finite; });
    readKinks();
  }
  _m.takeWorkingSetAnew();
  if (gn == GaussNewtonModel::Load::NotFinite) return SqpStatus::NonFinite;
  return _m.gaussNewton ? iterateGaussNewton() : iterateQuasiNewton();
}

void ActiveSet::chooseScale() {
  const int change = _m.values.choose(_m.points.f, _m.gauss.trialTop());
  ValueScale::scale(_m.points.f, change);
  ValueScale::scale(_m.points.g.data() + 1, _m.n, change);
  _m.gauss.scaleTrial(change);
}

void ActiveSet::readKinks() {
  _m.rows.readKinks(_m.shape);
  _m.rows.computeSlacks(_m.points.x);
}

void ActiveSet::finish() {
  std::copy(_m.points.x.begin(), _m.points.x.end(), _m.p.x.begin());
  _m.p.x[0] = 0.0;
  _m.p.fx = _m.values.reported(_m.points.f);
  if (std::isfinite(_m.points.f) && allFinite(_m.points.g.data() + 1, _m.n)) {
    bool measured = true;
    if (_m.gaussNewton)
      measured = _m.measureGaussNewton();
    else
      _m.quasi.measure(_m.points.g, _m.opt);
    if (measured) {
      _m.p.optimalityError = _m.values.reported(_m.opt.total);
      _m.p.optimalityTolerance = _m.values.reported(_m.tolerance());
    }
    _closing.reportOptimality();
  }
  _m.rows.readSlacks(_m.points.x);
  _m.p.constraintViolation = _m.rows.violation();
}

SqpStatus ActiveSet::iterateQuasiNewton() {
  Attempts a;
  _m.stop.stepTaken();
  while (true) {
    if (_m.stop.stepLimitReached()) return SqpStatus::IterationLimit;
    _m.quasi.measure(_m.points.g, _m.opt);
    const double tol = _m.tolerance();
    if (_m.opt.total <= tol) {
      _closing.convergedBy(SqpConvergence::OptimalityError);
      return SqpStatus::Converged;
    }
    if (releaseBeforeStep(tol, a)) {
      if (_m.stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }

    double alpha = 1.0;
    const Choice choice = chooseStep(tol, a, alpha);
    if (choice == Choice::Failure) return SqpStatus::Failure;
    if (choice == Choice::Released) {
      if (_m.stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    const double slope = dot(_m.points.g.data() + 1, _m.d.data(), _m.n);
    const double xScale = maxAbs(_m.points.x) + _m.p.epsx;
    if (!(slope < 0.0)) {
      // No descent along the step: the model's step vanishes within rounding.
      a.noteEnd(SqpConvergence::DecreaseWithinNoise, std::max(0.0, -0.5 * slope),
                _options.noiseShare * _m.search.noise());
      if (!nextAttempt(a, SqpStatus::Converged)) return endOfAttempts(a);
      continue;
    }

    const RatioTest::Blocking blocking = _m.ratio.firstBlockingRow(_m.d);
    if (_m.blocksAtOnce(blocking, xScale)) {
      _m.joinWorkingSet(blocking.row, a);
      if (_m.stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    // The step reaches the blocking row where the line search takes it whole.
    const bool toRow = blocking.alphaMax <= alpha;
    alpha = std::min(alpha, blocking.alphaMax);

    const LineSearch::Result search =
        _m.search.search(_m.points, _m.d, slope, xScale, alpha, _options.maxBacktracks);
    if (search != LineSearch::Result::Accepted) {
      if (_m.stop.stepLimitReached()) return SqpStatus::IterationLimit;
      const bool belowResolution = search == LineSearch::Result::BelowResolution;
      const SqpStatus end = _m.stop.endOfFailedSearch(_m.search.metNonFinite(), belowResolution,
                                                      slope, _m.search.noise());
      if (belowResolution)
        a.noteEnd(SqpConvergence::StepBelowResolution, alpha * maxAbs(_m.d) / xScale, _m.p.epsx);
      else
        a.noteEnd(SqpConvergence::DecreaseWithinNoise, -0.5 * slope,
                  _options.noiseShare * _m.search.noise());
      if (!nextAttempt(a, end)) return endOfAttempts(a);
      continue;
    }
    _m.takeStep();
    _m.settleAfterStep(toRow && _m.search.tookWholeStep(), blocking, a);
  }
}

SqpStatus ActiveSet::endOfAttempts(const Attempts& a) {
  if (a.endOfAttempts == SqpStatus::Converged)
    _closing.convergedBy(a.endTest, a.endValue, a.endBound);
  return a.endOfAttempts;
}

bool ActiveSet::releaseBeforeStep(double tol, Attempts& a) {
  if (_m.opt.worst < 0 || !(_m.opt.rows > tol)) return false;
  const int row = _m.set.rowAt(static_cast<std::size_t>(_m.opt.worst));
  if (row == a.held || !(_m.opt.face <= std::max(tol, _options.release * _m.opt.rows)))
    return false;
  _m.release(static_cast<std::size_t>(_m.opt.worst), a);
  return true;
}

ActiveSet::Choice ActiveSet::chooseStep(double tol, Attempts& a, double& alpha) {
  alpha = 1.0;
  if (a.mode == Attempts::Mode::SteepestDescent) {
    alpha = _m.quasi.steepestDescent(_m.d);
    return Choice::Step;
  }
  if (!_m.quasi.faceStep(_m.points.g, _m.d)) {
    // Rounding has spoilt B: start it anew.
    freshMatrix(a);
    if (!_m.quasi.faceStep(_m.points.g, _m.d)) return Choice::Failure;
  }
  const int position = _m.quasi.rowToRelease(tol, _m.points.g, _m.d);
  if (position < 0 || _m.set.rowAt(static_cast<std::size_t>(position)) == a.held)
    return Choice::Step;
  _m.release(static_cast<std::size_t>(position), a);
  return Choice::Released;
}

bool ActiveSet::nextAttempt(Attempts& a, SqpStatus end) {
  if (a.mode == Attempts::Mode::QuasiNewton) {
    a.endOfAttempts = end;
    a.endTest = a.noted;
    a.endValue = a.notedValue;
    a.endBound = a.notedBound;
  }
  if (a.mode == Attempts::Mode::QuasiNewton && !_m.quasi.isFresh()) {
    // The matrix may have the curvature wrong: start it anew.
    freshMatrix(a);
    return true;
  }
  if (a.mode != Attempts::Mode::SteepestDescent) {
    a.mode = Attempts::Mode::SteepestDescent;
    return true;
  }
  // No kind of step decreases f on this face. A row whose multiplier has the
  // wrong sign is released before the method stops.
  if (_m.opt.worst < 0 || !(_m.opt.rows > _m.tolerance()) || _m.stop.tooLongWithoutMove())
    return false;
  a.held = -1;
  _m.release(static_cast<std::size_t>(_m.opt.worst), a);
  freshMatrix(a);
  return true;
}

void ActiveSet::freshMatrix(Attempts& a) {
  _m.quasi.resetToScaledIdentity();
  a.mode = Attempts::Mode::FreshMatrix;
}

SqpStatus ActiveSet::iterateGaussNewton() {
  Attempts a;
  _m.stop.stepTaken();
  _m.damping.start();
  while (true) {
    if (_m.stop.stepLimitReached()) return SqpStatus::IterationLimit;
    // The reduced matrix of H with the damping floor is positive definite
    // unless rounding spoils it beyond any damping.
    if (!_m.measureGaussNewton()) return SqpStatus::Failure;
    const double tol = _m.tolerance();
    // Optimal as the model measures it: shown only if a fresh start of the
    // method at the point finds no step either.
    if (_closing.beginWhereOptimal(tol, a)) continue;
    // Leaving a row of the working set (a kink to the side that gains more)
    // when the model gains more by it than by the step on the face.
    if (_m.opt.worst >= 0 && _m.opt.worstGain > _m.opt.face &&
        !a.isHeld(_m.set.rowAt(static_cast<std::size_t>(_m.opt.worst)))) {
      _m.release(static_cast<std::size_t>(_m.opt.worst), a, _m.opt.worstSide);
      if (_m.stop.tooLongWithoutMove() && !_closing.beginAfterNoMove(a))
        return _closing.end(SqpStatus::Roundoff);
      continue;
    }
    double mu = _m.damping.mu();
    if (!_m.gauss.dampedFaceStep(mu, _m.points.g, _m.d)) return SqpStatus::Failure;
    _m.damping.raiseTo(mu);

    SqpStatus failed = SqpStatus::Roundoff;
    const Outcome outcome = gaussNewtonStep(tol, a, failed);
    if (outcome == Outcome::Stepped) continue;
    if (outcome == Outcome::Joined) {
      if (_m.stop.tooLongWithoutMove() && !_closing.beginAfterNoMove(a))
        return _closing.end(SqpStatus::Roundoff);
      continue;
    }
    if (_m.stop.stepLimitReached()) return SqpStatus::IterationLimit;
    if (_closing.freshStartRuns()) {
      // Before a point counts as converged: the rows whose multipliers tell
      // f little, left alone or together where f curves down off them.
      if (_closing.leaveFlatRowsTogether(failed, tol, a)) continue;
      if (_m.stop.stepLimitReached()) return SqpStatus::IterationLimit;
      return _closing.end(failed);
    }
    if (_m.damping.afterRejection()) continue;
    // No damping helps: a row with a wrong-sign multiplier is left, or else a
    // fresh start at the point tells whether f can be lowered (and the noise
    // of f there).
    if (!releaseAfterFailure(tol, a)) _closing.begin(tol, a);
  }
}

ActiveSet::Outcome ActiveSet::gaussNewtonStep(double tol, Attempts& a, SqpStatus& failed) {
  const double slope = dot(_m.points.g.data() + 1, _m.d.data(), _m.n);
  const double xScale = maxAbs(_m.points.x) + _m.p.epsx;
  if (!allFinite(_m.d.data(), _m.n)) {
    failed = SqpStatus::NonFinite;
    return Outcome::NoStep;
  }
  if (!(slope < 0.0)) return Outcome::NoStep;
  const RatioTest::Blocking blocking = _m.ratio.firstBlockingRow(_m.d);
  if (_m.blocksAtOnce(blocking, xScale)) {
    _m.joinWorkingSet(blocking.row, a);
    return Outcome::Joined;
  }
  // No variable moves by more than the radius times its size.
  const double reach = stepReach(_m.d, _m.shape, _m.n);
  const double atRadius = reach > _m.damping.radius() ? _m.damping.radius() / reach : 1.0;
  // The first step length: the radius's or the blocking row's, whichever is
  // shorter. Where the line search takes it whole, the step reaches the row
  // (toRow), or the radius bounded it (byRadius).
  const bool toRow = blocking.alphaMax <= atRadius;
  const bool byRadius = atRadius < 1.0 && !(blocking.alphaMax < atRadius);
  double alpha = std::min(atRadius, blocking.alphaMax);
  const bool toKink = blocking.row >= 0 && _m.rows.isKink(blocking.row);
  const int sideBefore = toKink ? _m.kinks.side(blocking.row, _m.rows.slack(blocking.row)) : 0;
  // A line search down to the resolution of x (which tells the noise of f
  // where it finds no decrease); in a fresh start at a point that seems
  // optimal one trial, whose decrease counts only above the tolerance.
  const LineSearch::Result search =
      _m.search.search(_m.points, _m.d, slope, xScale, alpha, _closing.searchTrials(tol),
                       _closing.triesBelowResolution());
  if (_m.search.metNonFinite()) failed = SqpStatus::NonFinite;
  if (search != LineSearch::Result::Accepted) {
    // A kink the point lies on as far as x resolves, outside the working set,
    // that the step moves off: the gradient the objective gave is that of the
    // side its own rounding chose, which may not be the side the step goes
    // to, and the step's promise false. The kink joins the working set, where
    // its sides are judged by their own gradients.
    const int kink = _m.kinkUnderStep();
    if (kink >= 0 && !_m.search.metNonFinite()) {
      _m.joinWorkingSet(kink, a);
      return Outcome::Joined;
    }
    return Outcome::NoStep;
  }
  if (!_closing.decreaseCounts()) return Outcome::NoStep;
  failed = SqpStatus::Roundoff;
  // The damping follows the decrease the damped model promised for the step
  // taken, -slope alpha (1 - alpha / 2) (d'Bd = -g.d for its step on the
  // face).
  const double dampedRatio = (_m.points.f - _m.points.ft) / (-slope * alpha * (1.0 - 0.5 * alpha));
  _m.takeStep();
  const bool whole = _m.search.tookWholeStep();
  _m.kinks.afterStep(_m.set, toKink && toRow && whole ? blocking.row : -1, sideBefore);
  _m.damping.afterStep(dampedRatio, !whole, byRadius && whole);
  _m.settleAfterStep(toRow && whole, blocking, a);
  _closing.stepTaken();
  return Outcome::Stepped;
}

bool ActiveSet::releaseAfterFailure(double tol, Attempts& a) {
  // Also a row released before that blocked the next step at once: the
  // attempts start again at the start damping, whose step may leave it (the
  // changes of the working set without a step bound the repeats).
  if (_m.opt.worst < 0 || !(_m.opt.worstGain > tol) || _m.stop.tooLongWithoutMove()) return false;
  a.held = -1;
  _m.release(static_cast<std::size_t>(_m.opt.worst), a, _m.opt.worstSide);
  _m.damping.start();
  return true;
}

}  // namespace
}  // namespace activeset

SqpStatus activeSetSolve(SqpProblem& problem, const activeset::ActiveSetOptions& options) {
  activeset::ActiveSet solve(problem, options);
  return solve.run();
}
