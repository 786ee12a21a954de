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
  explicit ActiveSet(SqpProblem& p);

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
  // The working set of the rows the start point lies on, tightest first, and
  // the kinks it lies on.
  void joinStartRows();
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
  // B starts anew as the scaled identity; the next step is the fresh matrix's.
  void freshMatrix(Attempts& a);

  // The Gauss-Newton method from the start point, and the stages of one of
  // its iterations:
  SqpStatus iterateGaussNewton();
  // The model's optimality at the current point; leaves its face step in _d.
  bool measureGaussNewton();
  // The line search along the model's step _d, the correction of its
  // curvature and, for a step taken, the damping after it; failed: how the
  // method ends when no damping helps (NonFinite where the step or the
  // values it met were not finite).
  Outcome gaussNewtonStep(Attempts& a, SqpStatus& failed);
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
  // After a step of length alpha: new attempts, every row in the ratio test
  // again, and the row the step stopped at joins the working set.
  void settleAfterStep(double alpha, const RatioTest::Blocking& blocking, Attempts& a);
  // The gradient at the current point with kink i taken from side.
  const Vec& kinkSideGradient(int i, int side);

  const ActiveSetOptions _tol;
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
  bool _gn = false;  // the Gauss-Newton model (else the quasi-Newton model)
  long _steps = 0;   // the steps taken
};

ActiveSet::ActiveSet(SqpProblem& p)
    : _p(p),
      _n(p.n),
      _rows(p, _tol),
      _set(_rows, _tol),
      _kinks(p),
      _stop(p, _tol, _rows),
      _ratio(_rows, _set, _kinks, _tol),
      _search(p, _tol, _stop),
      _face(_set),
      _quasi(_rows, _set, _face, _shape),
      _gauss(p, _tol, _rows, _set, _face, _shape),
      _damping(_tol),
      _points(p.n),
      _d(static_cast<std::size_t>(p.n)) {}

SqpStatus ActiveSet::run() {
  std::copy(_p.x.begin(), _p.x.end(), _points.x.begin());
  _points.x[0] = 0.0;
  _rows.readRows(_points.x);
  if (!_rows.moveInside(_points.x)) return endInfeasible();
  _quasi.reset(1.0);
  scaleVariables();
  _set.clear();
  const SqpStatus status = evaluateStart() ? startModel() : SqpStatus::NonFinite;
  finish();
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
  ++_p.itstep;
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
  joinStartRows();
  if (gn == GaussNewtonModel::Load::NotFinite) return SqpStatus::NonFinite;
  return _gn ? iterateGaussNewton() : iterateQuasiNewton();
}

void ActiveSet::readKinks() {
  _rows.readKinks(_shape);
  _kinks.reset(_rows.inequalities(), _rows.count() - _rows.inequalities(), _n);
  _rows.computeSlacks(_points.x);
}

void ActiveSet::joinStartRows() {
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
    if (_opt.total <= tol) return SqpStatus::Converged;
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
      if (!nextAttempt(a, SqpStatus::Converged)) return a.endOfAttempts;
      continue;
    }

    const RatioTest::Blocking blocking = _ratio.firstBlockingRow(_d);
    if (blocksAtOnce(blocking, xScale)) {
      joinWorkingSet(blocking.row, a);
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    alpha = std::min(alpha, blocking.alphaMax);

    const LineSearch::Result search = _search.search(_points, _d, slope, xScale, alpha);
    if (search != LineSearch::Result::Accepted) {
      if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
      const SqpStatus end = _stop.endOfFailedSearch(_search.metNonFinite(),
                                                    search == LineSearch::Result::BelowResolution,
                                                    slope, _search.noise());
      if (!nextAttempt(a, end)) return a.endOfAttempts;
      continue;
    }
    takeStep();
    settleAfterStep(alpha, blocking, a);
  }
}

bool ActiveSet::releaseBeforeStep(double tol, Attempts& a) {
  if (_opt.worst < 0 || !(_opt.rows > tol)) return false;
  const int row = _set.rowAt(static_cast<std::size_t>(_opt.worst));
  if (row == a.held || !(_opt.face <= std::max(tol, _tol.release * _opt.rows))) return false;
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
  if (a.mode == Attempts::Mode::QuasiNewton) a.endOfAttempts = end;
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
    if (!measureGaussNewton()) {
      // The correction has spoilt the model's matrix: the Gauss-Newton
      // matrix alone.
      if (!_gauss.dropCorrection()) return SqpStatus::Failure;
      continue;
    }
    const double tol = tolerance();
    if (_opt.total <= tol) return SqpStatus::Converged;
    // The model's step changes no variable beyond its resolution, and no
    // row gains more than the tolerance: optimal as far as x resolves.
    if (_opt.worstGain <= tol && _stop.belowResolutionOfEach(1.0, _d, _points.x))
      return SqpStatus::Converged;
    // Leaving a row of the working set (a kink to the side that gains more)
    // when the model gains more by it than by the step on the face.
    if (_opt.worst >= 0 && _opt.worstGain > _opt.face &&
        !a.isHeld(_set.rowAt(static_cast<std::size_t>(_opt.worst)))) {
      release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    if (!_damping.isUndamped() && !_gauss.dampedFaceStep(_damping.mu(), _points.g, _d)) {
      // As above, for the damped step.
      if (!_gauss.dropCorrection()) return SqpStatus::Failure;
      continue;
    }

    SqpStatus failed = SqpStatus::Roundoff;
    const Outcome outcome = gaussNewtonStep(a, failed);
    if (outcome == Outcome::Stepped) continue;
    if (outcome == Outcome::Joined) {
      if (_stop.tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    if (_stop.stepLimitReached()) return SqpStatus::IterationLimit;
    if (_damping.nextAfterFailure(_opt.total, _n)) continue;
    // No damping helps: a row with a wrong-sign multiplier is left before
    // the method stops.
    if (!releaseAfterFailure(tol, a)) return failed;
  }
}

bool ActiveSet::measureGaussNewton() {
  return _gauss.measure(
      _points.g, _d, [this](int i, int side) -> const Vec& { return kinkSideGradient(i, side); },
      _opt);
}

ActiveSet::Outcome ActiveSet::gaussNewtonStep(Attempts& a, SqpStatus& failed) {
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
  double alpha = 1.0;
  alpha = std::min(alpha, blocking.alphaMax);
  const bool toKink = blocking.row >= 0 && _rows.isKink(blocking.row);
  const int sideBefore = toKink ? _kinks.side(blocking.row, _rows.slack(blocking.row)) : 0;
  const double firstAlpha = alpha;
  const LineSearch::Result search = _search.search(_points, _d, slope, xScale, alpha);
  if (search != LineSearch::Result::Accepted) {
    // No decrease along the step: f is curved otherwise than the model says.
    _gauss.correctCurvature(_search.trials(), _points.f, _search.lastNoise(), slope, _d);
    if (_search.metNonFinite()) failed = SqpStatus::NonFinite;
    return Outcome::NoStep;
  }
  // How well the model predicted the decrease at the step taken:
  // -slope alpha (1 - alpha / 2) for its face step.
  const double predicted = -slope * alpha * (1.0 - 0.5 * alpha);
  const double ratio = (_points.f - _points.ft) / predicted;
  // A step as long as the model asked for, with the decrease it promised:
  // the damping is lowered, and where the step was the model's own
  // (undamped) the Gauss-Newton model serves as it is and its correction is
  // dropped. A step the line search shortened, or one with far less decrease
  // than promised, corrects the model's curvature; a shortened one also
  // raises the damping.
  const bool full = alpha == firstAlpha && ratio > 0.75 && firstAlpha == 1.0;
  if (full && _damping.isUndamped())
    _gauss.clearCorrection();
  else if (alpha != firstAlpha || ratio < 0.25)
    _gauss.correctCurvature(_search.trials(), _points.f, _search.lastNoise(), slope, _d);
  _gauss.afterStep(alpha * maxAbs(_d));
  takeStep();
  _kinks.afterStep(_set, toKink && alpha == blocking.alphaMax ? blocking.row : -1, sideBefore);
  _damping.afterStep(alpha != firstAlpha, full);
  settleAfterStep(alpha, blocking, a);
  return Outcome::Stepped;
}

bool ActiveSet::releaseAfterFailure(double tol, Attempts& a) {
  if (_opt.worst < 0 || !(_opt.worstGain > tol) || _stop.tooLongWithoutMove()) return false;
  a.held = -1;
  a.heldRows.clear();
  release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
  _damping.undamped();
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
  ++_steps;
  _search.stepTaken();
}

void ActiveSet::settleAfterStep(double alpha, const RatioTest::Blocking& blocking, Attempts& a) {
  a = Attempts();
  _stop.stepTaken();
  _ratio.stepTaken();
  if (alpha == blocking.alphaMax && blocking.row >= 0 && _set.independent(blocking.row))
    _set.add(blocking.row);
}

const Vec& ActiveSet::kinkSideGradient(int i, int side) {
  return _kinks.sideGradient(i, side, _points.x, _steps);
}

}  // namespace
}  // namespace activeset

SqpStatus activeSetSolve(SqpProblem& problem) {
  activeset::ActiveSet solve(problem);
  return solve.run();
}
