#include "sqpsolver/activeset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/attempts.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/damping.h"
#include "sqpsolver/facestep.h"
#include "sqpsolver/gaussnewtonmodel.h"
#include "sqpsolver/iterates.h"
#include "sqpsolver/kinksides.h"
#include "sqpsolver/linesearch.h"
#include "sqpsolver/optimality.h"
#include "sqpsolver/quasinewton.h"
#include "sqpsolver/ratiotest.h"
#include "sqpsolver/stoprules.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {
namespace {

// One run of the method on a problem: the start (the point moved inside the
// rows, the model chosen, the working set of the rows the point lies on),
// the iteration of the quasi-Newton or the Gauss-Newton model, and the end
// point's values handed back to the problem.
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
  // Reads the kinks into the rows after the inequalities.
  void readKinks();
  // The working set taken anew at the current point, at the start and at a
  // fresh start: the rows the point lies on, tightest first, and the kinks it
  // lies on (no kink lain on or kept to before).
  void takeWorkingSetAnew();
  // The end point, its value, optimality error and the rows' violation in
  // the problem.
  void finish();

  // The quasi-Newton method from the start point, and the stages of one of
  // its iterations:
  SqpStatus iterateQuasiNewton();
  // A row whose multiplier has the wrong sign leaves the working set once the
  // face has little more to give (not a row held there); true when one left.
  bool releaseBeforeStep(double tol, Attempts& a);
  // The step _d of the mode and the length alpha the line search starts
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
  // its iterations:
  SqpStatus iterateGaussNewton();
  // The model's optimality at the current point; leaves its face step in _d.
  bool measureGaussNewton();
  // The model's step changes no variable beyond its resolution, and no row
  // gains more than the tolerance tol: optimal as far as x resolves.
  bool resolvedAsMeasured(double tol) const;
  // A fresh start of the method at the point: the working set taken anew
  // from the rows' slacks and the kinks the point lies on, the damping at
  // its start value.
  void startProbe(Attempts& a, double tol);
  // The working set changed too often without a step: a fresh start, or
  // false when this is one already.
  bool noMoveStartsProbe(Attempts& a);
  // How a fresh start that found no step ends: NonFinite where its last
  // attempt met values that are not finite (failed); Converged where the
  // iteration had reached a point optimal as the model measured it (or,
  // after every damping failed, where the noise of f that the fresh start
  // saw covers the decrease the model promised), with those figures; else
  // Roundoff.
  SqpStatus endOfProbe(SqpStatus failed);
  // One trial along the model's step _d (a line search down to the
  // resolution of x in a fresh start after every damping failed) and, for a
  // step taken, the damping after it; tol: the tolerance at the point;
  // failed: NonFinite where the step or the values it met were not finite.
  Outcome gaussNewtonStep(double tol, Attempts& a, SqpStatus& failed);
  // Pairs of rows of the working set whose multipliers tell f little are
  // left together by a short move inward; true when one lowered f by more
  // than tol (the step is taken).
  bool leaveFlatRowsTogether(double tol, Attempts& a);
  // The rows flat leave the working set together by a move of probeShare
  // of the variables' size off each; true when it lowered f by more than
  // tol (the step is taken), else the set is as before.
  bool leaveRowsTogether(const std::vector<int>& flat, double tol, Attempts& a);
  // After every damping failed: a row whose leaving gains more than the
  // tolerance is released and the attempts start again; false when none is.
  bool releaseAfterFailure(double tol, Attempts& a);

  // Shared by both methods:
  // The largest error that counts as optimal at the current value of f.
  double tolerance() const;
  // A row the point lies on (within the resolution of x) blocks the step at
  // once.
  bool blocksAtOnce(const RatioTest::Blocking& blocking, double xScale) const;
  // A row that blocks the step at once joins the working set (a row just
  // released then stays until the next step), or is left out of the ratio
  // test when it depends on the set's rows.
  void joinWorkingSet(int row, Attempts& a);
  // The row at position in the working set leaves it, remembered as the row
  // released last. A kink leaves it to side: the point keeps to that side
  // and takes its gradient.
  void release(std::size_t position, Attempts& a, int side = 0);
  // The step to the accepted trial point: its slacks and, with the
  // quasi-Newton model, the update of B.
  void takeStep();
  // After a step: new attempts, every row in the ratio test again, and the
  // row the step stopped at (atRow: the step, taken whole, reached the
  // blocking row) joins the working set.
  void settleAfterStep(bool atRow, const RatioTest::Blocking& blocking, Attempts& a);
  // The gradient at the current point with kink i taken from side.
  const Vec& kinkSideGradient(int i, int side);

  const ActiveSetOptions _options;
  SqpProblem& _p;
  int _n;
  ConstraintRows _rows;
  WorkingSet _set;
  KinkSides _kinks;
  StopRules _stop;
  RatioTest _ratio;
  LineSearch _search;
  FaceStep _face;
  Vec _shape;  // 1 / size_j^2, size_j = max(|x0_j|, 1)
  QuasiNewtonModel _quasi;
  GaussNewtonModel _gauss;
  Damping _damping;
  Iterates _points;
  Vec _d;  // the step, 0-based
  Optimality _opt;
  bool _gn = false;       // the Gauss-Newton model (else the quasi-Newton model)
  bool _probing = false;  // a fresh start at a point that seemed optimal or stuck
  // How a Converged end was shown, with its figures.
  SqpConvergence _convergence = SqpConvergence::None;
  double _convergenceValue = 0.0;
  double _convergenceBound = 0.0;
  // The Gauss-Newton model's figures when a fresh start began, and the
  // optimality error and tolerance the end rests on (-1: measured at the
  // end point).
  struct AtProbe {
    double error = 0.0, tolerance = 0.0, step = 0.0;
    bool optimal = false, resolved = false;
  } _atProbe;
  double _endError = -1.0, _endTolerance = -1.0;
  long _stepsTaken = 0;  // the steps taken from the start point: which point is the current one
};

ActiveSet::ActiveSet(SqpProblem& p, const ActiveSetOptions& options)
    : _options(options),
      _p(p),
      _n(p.n),
      _rows(p, _options),
      _set(_rows, _options),
      _kinks(p),
      _stop(p, _options, _rows, _shape),
      _ratio(_rows, _set, _kinks, _options),
      _search(p, _options, _stop),
      _face(_set),
      _quasi(_rows, _set, _face, _shape),
      _gauss(p, _options, _rows, _set, _face, _shape),
      _damping(_options),
      _points(p.n),
      _d(static_cast<std::size_t>(p.n)) {}

SqpStatus ActiveSet::run() {
  std::copy(_p.x.begin(), _p.x.end(), _points.x.begin());
  _points.x[0] = 0.0;
  _rows.readRows(_points.x);
  if (!_rows.moveInside(_points.x)) return endInfeasible();
  _quasi.reset(1.0);
  scaleVariables();
  const SqpStatus status = evaluateStart() ? startModel() : SqpStatus::NonFinite;
  finish();
  if (status == SqpStatus::Converged) {
    _p.convergence = _convergence;
    _p.convergenceValue = _convergenceValue;
    _p.convergenceBound = _convergenceBound;
  }
  return status;
}

SqpStatus ActiveSet::endInfeasible() {
  std::copy(_points.x.begin(), _points.x.end(), _p.x.begin());
  _p.ef(_points.x.data(), _points.f);
  _p.fx = _points.f;
  _p.constraintViolation = _rows.violation();
  return SqpStatus::Infeasible;
}

void ActiveSet::scaleVariables() {
  _shape.resize(static_cast<std::size_t>(_n));
  for (int j = 0; j < _n; ++j) {
    const double size = std::max(std::fabs(_points.x[j + 1]), 1.0);
    _shape[j] = 1.0 / (size * size);
  }
  _rows.scaleRows(_shape);
}

bool ActiveSet::evaluateStart() {
  _p.ef(_points.x.data(), _points.f);
  if (!std::isfinite(_points.f)) return false;
  _p.egradf(_points.x.data(), _points.g.data());
  ++_p.gradientCalls;
  return allFinite(_points.g.data() + 1, _n);
}

SqpStatus ActiveSet::startModel() {
  const GaussNewtonModel::Load gn = _gauss.loadTrial(_points.x);
  _gn = gn == GaussNewtonModel::Load::Finite;
  if (_gn) {
    _gauss.start();
    _search.useGaussNewton(
        [this](const Vec& x) { return _gauss.loadTrial(x) == GaussNewtonModel::Load::Finite; });
    readKinks();
  }
  takeWorkingSetAnew();
  if (gn == GaussNewtonModel::Load::NotFinite) return SqpStatus::NonFinite;
  return _gn ? iterateGaussNewton() : iterateQuasiNewton();
}

void ActiveSet::readKinks() {
  _rows.readKinks(_shape);
  _rows.computeSlacks(_points.x);
}

void ActiveSet::takeWorkingSetAnew() {
  _set.clear();
  _kinks.reset(_rows.inequalities(), _rows.count() - _rows.inequalities(), _n);
  std::vector<int> order = _rows.activeAtStart(_points.x);
  for (int i = _rows.inequalities(); i < _rows.count(); ++i)
    if (_rows.onKinkAtStart(i, _points.x)) {
      order.push_back(i);
      _kinks.setOn(i);
    }
  for (int i : order)
    if (_set.independent(i)) _set.add(i);
}

void ActiveSet::finish() {
  std::copy(_points.x.begin(), _points.x.end(), _p.x.begin());
  _p.x[0] = 0.0;
  _p.fx = _points.f;
  if (std::isfinite(_points.f) && allFinite(_points.g.data() + 1, _n)) {
    bool measured = true;
    if (_gn)
      measured = measureGaussNewton();
    else
      _quasi.measure(_points.g, _opt);
    if (measured) {
      _p.optimalityError = _opt.total;
      _p.optimalityTolerance = tolerance();
    }
    if (_endError >= 0.0) {
      _p.optimalityError = _endError;
      _p.optimalityTolerance = _endTolerance;
    }
  }
  _rows.readSlacks(_points.x);
  _p.constraintViolation = _rows.violation();
}

SqpStatus ActiveSet::iterateQuasiNewton() {
  Attempts a;
  _stop.stepTaken();
  while (true) {
    if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
    _quasi.measure(_points.g, _opt);
    const double tol = tolerance();
    if (_opt.total <= tol) {
      _convergence = SqpConvergence::OptimalityError;
      return SqpStatus::Converged;
    }
    if (releaseBeforeStep(tol, a)) {
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }

    double alpha = 1.0;
    const Choice choice = chooseStep(tol, a, alpha);
    if (choice == Choice::Failure) return SqpStatus::Failure;
    if (choice == Choice::Released) {
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    const double slope = dot(_points.g.data() + 1, _d.data(), _n);
    const double xScale = maxAbs(_points.x) + _p.epsx;
    if (!(slope < 0.0)) {
      // No descent along the step: the model's step vanishes within rounding.
      a.noteEnd(SqpConvergence::DecreaseWithinNoise, std::max(0.0, -0.5 * slope),
                _options.noiseShare * _search.noise());
      if (!nextAttempt(a, SqpStatus::Converged)) return endOfAttempts(a);
      continue;
    }

    const RatioTest::Blocking blocking = _ratio.firstBlockingRow(_d);
    if (blocksAtOnce(blocking, xScale)) {
      joinWorkingSet(blocking.row, a);
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    // The step reaches the blocking row where the line search takes it whole.
    const bool toRow = blocking.alphaMax <= alpha;
    alpha = std::min(alpha, blocking.alphaMax);

    const LineSearch::Result search =
        _search.search(_points, _d, slope, xScale, alpha, _options.maxBacktracks);
    if (search != LineSearch::Result::Accepted) {
      if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
      const bool belowResolution = search == LineSearch::Result::BelowResolution;
      const SqpStatus end =
          _stop.endOfFailedSearch(_search.metNonFinite(), belowResolution, slope, _search.noise());
      if (belowResolution)
        a.noteEnd(SqpConvergence::StepBelowResolution, alpha * maxAbs(_d) / xScale, _p.epsx);
      else
        a.noteEnd(SqpConvergence::DecreaseWithinNoise, -0.5 * slope,
                  _options.noiseShare * _search.noise());
      if (!nextAttempt(a, end)) return endOfAttempts(a);
      continue;
    }
    takeStep();
    settleAfterStep(toRow && _search.tookWholeStep(), blocking, a);
  }
}

SqpStatus ActiveSet::endOfAttempts(const Attempts& a) {
  if (a.endOfAttempts == SqpStatus::Converged) {
    _convergence = a.endTest;
    _convergenceValue = a.endValue;
    _convergenceBound = a.endBound;
  }
  return a.endOfAttempts;
}

bool ActiveSet::releaseBeforeStep(double tol, Attempts& a) {
  if (_opt.worst < 0 || !(_opt.rows > tol)) return false;
  const int row = _set.rowAt(static_cast<std::size_t>(_opt.worst));
  if (row == a.held || !(_opt.face <= std::max(tol, _options.release * _opt.rows))) return false;
  release(static_cast<std::size_t>(_opt.worst), a);
  return true;
}

ActiveSet::Choice ActiveSet::chooseStep(double tol, Attempts& a, double& alpha) {
  alpha = 1.0;
  if (a.mode == Attempts::Mode::SteepestDescent) {
    alpha = _quasi.steepestDescent(_d);
    return Choice::Step;
  }
  if (!_quasi.faceStep(_points.g, _d)) {
    // Rounding has spoilt B: start it anew.
    freshMatrix(a);
    if (!_quasi.faceStep(_points.g, _d)) return Choice::Failure;
  }
  const int position = _quasi.rowToRelease(tol, _points.g, _d);
  if (position < 0 || _set.rowAt(static_cast<std::size_t>(position)) == a.held) return Choice::Step;
  release(static_cast<std::size_t>(position), a);
  return Choice::Released;
}

bool ActiveSet::nextAttempt(Attempts& a, SqpStatus end) {
  if (a.mode == Attempts::Mode::QuasiNewton) {
    a.endOfAttempts = end;
    a.endTest = a.noted;
    a.endValue = a.notedValue;
    a.endBound = a.notedBound;
  }
  if (a.mode == Attempts::Mode::QuasiNewton && !_quasi.isFresh()) {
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
  if (_opt.worst < 0 || !(_opt.rows > tolerance()) || _stop.tooLongWithoutMove()) return false;
  a.held = -1;
  release(static_cast<std::size_t>(_opt.worst), a);
  freshMatrix(a);
  return true;
}

void ActiveSet::freshMatrix(Attempts& a) {
  _quasi.resetToScaledIdentity();
  a.mode = Attempts::Mode::FreshMatrix;
}

SqpStatus ActiveSet::iterateGaussNewton() {
  Attempts a;
  _stop.stepTaken();
  _damping.start();
  while (true) {
    if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
    // The reduced matrix of H with the damping floor is positive definite
    // unless rounding spoils it beyond any damping.
    if (!measureGaussNewton()) return SqpStatus::Failure;
    const double tol = tolerance();
    if (!_probing && (_opt.total <= tol || resolvedAsMeasured(tol))) {
      // Optimal as the model measures it: shown only if a fresh start of the
      // method at the point finds no step either.
      startProbe(a, tol);
      continue;
    }
    // Leaving a row of the working set (a kink to the side that gains more)
    // when the model gains more by it than by the step on the face.
    if (_opt.worst >= 0 && _opt.worstGain > _opt.face &&
        !a.isHeld(_set.rowAt(static_cast<std::size_t>(_opt.worst)))) {
      release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
      if (_stop.tooLongWithoutMove() && !noMoveStartsProbe(a))
        return endOfProbe(SqpStatus::Roundoff);
      continue;
    }
    double mu = _damping.mu();
    _gauss.atValue(_points.f);
    if (!_gauss.dampedFaceStep(mu, _points.g, _d)) return SqpStatus::Failure;
    _damping.raiseTo(mu);

    SqpStatus failed = SqpStatus::Roundoff;
    const Outcome outcome = gaussNewtonStep(tol, a, failed);
    if (outcome == Outcome::Stepped) continue;
    if (outcome == Outcome::Joined) {
      if (_stop.tooLongWithoutMove() && !noMoveStartsProbe(a))
        return endOfProbe(SqpStatus::Roundoff);
      continue;
    }
    if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
    if (_probing) {
      // Before a point counts as converged: rows whose multipliers tell f
      // nothing are left together.
      if (failed != SqpStatus::NonFinite && (_atProbe.optimal || _atProbe.resolved) &&
          leaveFlatRowsTogether(tol, a))
        continue;
      return endOfProbe(failed);
    }
    if (_damping.afterRejection()) continue;
    // No damping helps: a row with a wrong-sign multiplier is left, or else a
    // fresh start at the point tells whether f can be lowered (and the noise
    // of f there).
    if (!releaseAfterFailure(tol, a)) startProbe(a, tol);
  }
}

bool ActiveSet::measureGaussNewton() {
  _gauss.atValue(_points.f);
  return _gauss.measure(
      _points.g, _d, [this](int i, int side) -> const Vec& { return kinkSideGradient(i, side); },
      _opt);
}

bool ActiveSet::resolvedAsMeasured(double tol) const {
  return _opt.worstGain <= tol && _stop.belowResolutionOfEach(1.0, _d, _points.x);
}

void ActiveSet::startProbe(Attempts& a, double tol) {
  // What the model measured on the working set the iteration reached: the
  // figures of the end, should the fresh start find no step.
  _atProbe.error = _opt.total;
  _atProbe.tolerance = tol;
  _atProbe.optimal = _opt.total <= tol;
  _atProbe.resolved = !_atProbe.optimal && resolvedAsMeasured(tol);
  _atProbe.step = _stop.largestRelativeChange(1.0, _d, _points.x);
  _probing = true;
  takeWorkingSetAnew();
  a = Attempts();
  _stop.stepTaken();
  _ratio.stepTaken();
  _damping.start();
}

bool ActiveSet::noMoveStartsProbe(Attempts& a) {
  if (_probing) return false;
  startProbe(a, tolerance());
  return true;
}

SqpStatus ActiveSet::endOfProbe(SqpStatus failed) {
  if (failed == SqpStatus::NonFinite) return failed;
  _convergence = SqpConvergence::OptimalityError;
  _endError = _atProbe.error;
  _endTolerance = _atProbe.tolerance;
  if (_atProbe.optimal) return SqpStatus::Converged;
  if (_atProbe.resolved) {
    _convergence = SqpConvergence::StepBelowResolution;
    _convergenceValue = _atProbe.step;
    _convergenceBound = _p.epsx;
    return SqpStatus::Converged;
  }
  // Every damping had failed: the fresh start's search has told the noise
  // of f at the point, which may cover the decrease the model promised.
  _endTolerance = tolerance();
  return _atProbe.error <= _endTolerance ? SqpStatus::Converged : SqpStatus::Roundoff;
}

ActiveSet::Outcome ActiveSet::gaussNewtonStep(double tol, Attempts& a, SqpStatus& failed) {
  const double slope = dot(_points.g.data() + 1, _d.data(), _n);
  const double xScale = maxAbs(_points.x) + _p.epsx;
  if (!allFinite(_d.data(), _n)) {
    failed = SqpStatus::NonFinite;
    return Outcome::NoStep;
  }
  if (!(slope < 0.0)) return Outcome::NoStep;
  const RatioTest::Blocking blocking = _ratio.firstBlockingRow(_d);
  if (blocksAtOnce(blocking, xScale)) {
    joinWorkingSet(blocking.row, a);
    return Outcome::Joined;
  }
  // No variable moves by more than the radius times its size.
  const double reach = stepReach(_d, _shape, _n);
  const double atRadius = reach > _damping.radius() ? _damping.radius() / reach : 1.0;
  // The first step length: the radius's or the blocking row's, whichever is
  // shorter. Where the line search takes it whole, the step reaches the row
  // (toRow), or the radius bounded it (byRadius).
  const bool toRow = blocking.alphaMax <= atRadius;
  const bool byRadius = atRadius < 1.0 && !(blocking.alphaMax < atRadius);
  double alpha = std::min(atRadius, blocking.alphaMax);
  const bool toKink = blocking.row >= 0 && _rows.isKink(blocking.row);
  const int sideBefore = toKink ? _kinks.side(blocking.row, _rows.slack(blocking.row)) : 0;
  // A line search down to the resolution of x (which tells the noise of f
  // where it finds no decrease); in a fresh start at a point that seems
  // optimal one trial, whose decrease counts only above the tolerance.
  const bool seemsOptimal = _opt.total <= tol || resolvedAsMeasured(tol);
  const int trials = _probing && seemsOptimal ? 1 : _options.maxBacktracks;
  const LineSearch::Result search = _search.search(_points, _d, slope, xScale, alpha, trials);
  if (_search.metNonFinite()) failed = SqpStatus::NonFinite;
  const bool accepted =
      search == LineSearch::Result::Accepted && (!_probing || _points.f - _points.ft > tolerance());
  if (!accepted) return Outcome::NoStep;
  failed = SqpStatus::Roundoff;
  // The damping follows the decrease the damped model promised for the step
  // taken, -slope alpha (1 - alpha / 2) (d'Bd = -g.d for its step on the
  // face).
  const double dampedRatio = (_points.f - _points.ft) / (-slope * alpha * (1.0 - 0.5 * alpha));
  takeStep();
  const bool whole = _search.tookWholeStep();
  _kinks.afterStep(_set, toKink && toRow && whole ? blocking.row : -1, sideBefore);
  _damping.afterStep(dampedRatio, !whole, byRadius && whole);
  settleAfterStep(toRow && whole, blocking, a);
  _probing = false;
  return Outcome::Stepped;
}

bool ActiveSet::leaveFlatRowsTogether(double tol, Attempts& a) {
  // The inequality rows of the working set whose multipliers tell f little:
  // the first-order change of a move of the variables' size off one is
  // below probeShare^2 of f, the order of the change of second order that a
  // move of probeShare of that size may bring.
  std::vector<std::pair<double, int>> candidates;
  for (int c = 0; c < _set.size(); ++c) {
    const int i = _set.rowAt(static_cast<std::size_t>(c));
    const double firstOrder = std::fabs(_gauss.multiplier(c)) * _rows.moveScale(i);
    const double share = _options.probeShare * _options.probeShare;
    if (!_rows.isKink(i) && firstOrder <= share * std::fabs(_points.f))
      candidates.push_back({firstOrder, i});
  }
  std::sort(candidates.begin(), candidates.end());
  if (candidates.size() > static_cast<std::size_t>(_options.flatRowsTried))
    candidates.resize(static_cast<std::size_t>(_options.flatRowsTried));
  for (std::size_t u = 0; u < candidates.size(); ++u)
    for (std::size_t v = u + 1; v < candidates.size(); ++v)
      if (leaveRowsTogether({candidates[u].second, candidates[v].second}, tol, a)) return true;
  return false;
}

bool ActiveSet::leaveRowsTogether(const std::vector<int>& flat, double tol, Attempts& a) {
  for (int i : flat) _set.dropRow(i);
  // A move off each row by probeShare of the variables' size, on the face
  // of the others; rows and kinks it would cross at once join the set first.
  std::vector<int> joined;
  RatioTest::Blocking blocking;
  const double xScale = maxAbs(_points.x) + _p.epsx;
  bool inward = true;
  for (int tries = 0; tries <= _n; ++tries) {
    std::fill(_d.begin(), _d.end(), 0.0);
    for (int i : flat) {
      const double length = _options.probeShare * _rows.moveScale(i) / _rows.norm(i);
      for (int j = 0; j < _n; ++j) _d[j] += length * _rows.at(i, j);
    }
    _set.projectOnFace(_d);
    for (int i : flat) inward = inward && dot(_rows.row(i), _d.data(), _n) > 0.0;
    blocking = _ratio.firstBlockingRow(_d);
    if (!inward || !blocksAtOnce(blocking, xScale) || !_set.independent(blocking.row)) break;
    _set.add(blocking.row);
    joined.push_back(blocking.row);
  }
  const bool toRow = blocking.alphaMax <= 1.0;
  double alpha = std::min(1.0, blocking.alphaMax);
  if (inward && !blocksAtOnce(blocking, xScale) && allFinite(_d.data(), _n)) {
    // Any decrease beyond the tolerance counts: f is flat along each row
    // alone to first order.
    const double slope = std::min(0.0, dot(_points.g.data() + 1, _d.data(), _n));
    const LineSearch::Result search = _search.search(_points, _d, slope, xScale, alpha, 1);
    if (search == LineSearch::Result::Accepted && _points.f - _points.ft > tol) {
      takeStep();
      _kinks.afterStep(_set, -1, 0);
      _damping.start();
      settleAfterStep(toRow && _search.tookWholeStep(), blocking, a);
      _probing = false;
      return true;
    }
  }
  for (int i : joined) _set.dropRow(i);
  for (int i : flat)
    if (_set.independent(i)) _set.add(i);
  return false;
}

bool ActiveSet::releaseAfterFailure(double tol, Attempts& a) {
  // A row released before that blocked the next step at once stays: leaving
  // it again would only repeat the attempts.
  if (_opt.worst < 0 || !(_opt.worstGain > tol) ||
      a.isHeld(_set.rowAt(static_cast<std::size_t>(_opt.worst))) || _stop.tooLongWithoutMove())
    return false;
  a.held = -1;
  release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
  _damping.start();
  return true;
}

double ActiveSet::tolerance() const {
  if (_gn) return _stop.gaussNewtonTolerance(_points.f, _search.pointNoise());
  return _stop.quasiNewtonTolerance(_points.f);
}

bool ActiveSet::blocksAtOnce(const RatioTest::Blocking& blocking, double xScale) const {
  return blocking.row >= 0 && _stop.belowResolution(blocking.alphaMax, _d, xScale);
}

void ActiveSet::joinWorkingSet(int row, Attempts& a) {
  if (_rows.isKink(row)) _kinks.join(row, _rows.slack(row));
  if (row == a.released) a.held = row;
  if (std::find(a.releasedRows.begin(), a.releasedRows.end(), row) != a.releasedRows.end())
    a.heldRows.push_back(row);
  if (_set.independent(row)) {
    _set.add(row);
  } else {
    // Within rounding a combination of the set's rows, which the step
    // keeps: it cannot be crossed by more than rounding. Left out of the
    // ratio test until the next step.
    _ratio.leaveOut(row);
  }
}

void ActiveSet::release(std::size_t position, Attempts& a, int side) {
  const int i = _set.rowAt(position);
  a.released = i;
  a.releasedRows.push_back(i);
  _set.drop(position);
  if (_rows.isKink(i) && side != 0) {
    _kinks.keepTo(i, side);
    _points.g = kinkSideGradient(i, side);
  }
}

void ActiveSet::takeStep() {
  if (!_gn) _quasi.update(_points);
  _points.acceptTrial();
  if (_gn) _gauss.acceptTrial();
  _rows.computeSlacks(_points.x);
  ++_stepsTaken;
  _search.stepTaken();
}

void ActiveSet::settleAfterStep(bool atRow, const RatioTest::Blocking& blocking, Attempts& a) {
  a = Attempts();
  _stop.stepTaken();
  _ratio.stepTaken();
  if (atRow && blocking.row >= 0 && _set.independent(blocking.row)) _set.add(blocking.row);
}

const Vec& ActiveSet::kinkSideGradient(int i, int side) {
  return _kinks.sideGradient(i, side, _points.x, _stepsTaken);
}

}  // namespace
}  // namespace activeset

SqpStatus activeSetSolve(SqpProblem& problem, const activeset::ActiveSetOptions& options) {
  activeset::ActiveSet solve(problem, options);
  return solve.run();
}
