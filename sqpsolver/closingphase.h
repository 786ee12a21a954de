#pragma once
// The closing phase of the active-set method (activeset.h): when a fit may
// end, and the figures its end rests on.
//
// With the Gauss-Newton model a point that the model measures optimal (its
// optimality error within the tolerance, or its step below the resolution of
// x while no row gains more than the tolerance by leaving the working set),
// or where the method is stuck (every damping failed and no row is worth
// leaving; the working set changed too often without a step), is not yet an
// end: a fresh start of the method begins there (begin): the working set
// taken anew from the rows' slacks and the kinks the point lies on, the
// damping at its start value, and the model's figures at the point kept for
// the end. In the fresh start the line search along the model's
// step has one trial at a point that seems optimal (searchTrials), and a
// trial counts as a step only where it lowers f by more than the tolerance
// (decreaseCounts); where the point's step was below the resolution of x
// and a residual of great weight holds most of f, that step is tried all the
// same and counts where it halves f (triesBelowResolution). A step taken
// ends the fresh start: the iteration goes on
// from the new point (stepTaken). Where the fresh start finds no step at a
// point that seemed optimal, the flat rows are tried (leaveFlatRowsTogether):
// rows of the working set whose multipliers tell f little, and the curvature
// of f itself among the moves off them, which may fall along a move off two
// together where it rises off either alone (a saddle on two bounds; see
// flatrows.h); a move that lowers f by more than the tolerance is taken and
// ends the fresh start. Where none does, the closing tests give the end
// (end; the rules are stated in stoprules.h).
//
// The quasi-Newton model has no fresh start: its iteration ends at the first
// of its tests that holds, and names the test that showed a Converged end
// (convergedBy).
#include "sqpsolver/attempts.h"
#include "sqpsolver/flatrows.h"
#include "sqpsolver/methodparts.h"
#include "sqpsolver/sqpstatus.h"

namespace activeset {

class ClosingPhase {
 public:
  explicit ClosingPhase(MethodParts& m) : _m(m), _flat(m) {}

  // Whether a fresh start runs.
  bool freshStartRuns() const { return _freshStart; }
  // Where no fresh start runs and the point seems optimal as the model
  // measured it (MethodParts::seemsOptimal at the tolerance tol): begins one;
  // true when it did.
  bool beginWhereOptimal(double tol, Attempts& a);
  // A fresh start at the current point, the model's figures there (the
  // measure the iteration reached, tolerance tol) kept for the end.
  void begin(double tol, Attempts& a);
  // The working set changed too often without a step: a fresh start; false
  // where one runs already (the method ends).
  bool beginAfterNoMove(Attempts& a);

  // The trials of the line search along the model's step: one in a fresh
  // start at a point that seems optimal, else up to maxBacktracks.
  int searchTrials(double tol) const;
  // Whether the line search tries the model's step even below the
  // resolution of x: in a fresh start at a point whose step seemed below it,
  // where f lies far above the floor of a variable whose curvature hides
  // others (GaussNewtonModel::heavyAboveFloor). A residual of great weight
  // fitted to the resolution of x, not to 0, still holds almost all of f: a
  // step that short lowers f by orders of magnitude and brings the rest of f
  // back into sight.
  bool triesBelowResolution() const {
    return _freshStart && _atBegin.resolved && _m.gauss.heavyAboveFloor();
  }
  // Such a trial counts as a step only where it takes f below this share of
  // its value: a decrease that rounding at the floor of f does not give.
  static constexpr double kBelowResolutionShare = 0.5;
  // Whether the trial point the line search accepted counts as a step: in a
  // fresh start only where it lowers f by more than the tolerance.
  bool decreaseCounts() const;
  // A step was taken: a fresh start ends.
  void stepTaken() { _freshStart = false; }

  // The fresh start found no step (failed: NonFinite where its values were
  // not finite): where the point seemed optimal when it began, the flat rows
  // of the working set are tried (FlatRows::lowerF); true when a move off
  // them lowered f by more than tol (the step is taken, the fresh start
  // ends).
  bool leaveFlatRowsTogether(SqpStatus failed, double tol, Attempts& a);
  // How a fresh start that found no step ends: NonFinite where its last
  // attempt met values that are not finite (failed); Converged where the
  // iteration had reached a point optimal as the model measured it (or,
  // after every damping failed, where the noise of f that the fresh start
  // saw covers the decrease the model promised), with those figures; else
  // Roundoff.
  SqpStatus end(SqpStatus failed);

  // The quasi-Newton model: its Converged end shown by test, with its
  // figures.
  void convergedBy(SqpConvergence test, double value = 0.0, double bound = 0.0);

  // In the problem, at the end point: the optimality error and tolerance the
  // end rests on, where the closing tests kept them (else those measured at
  // the end point stay).
  void reportOptimality() const;
  // In the problem, for a Converged end: the test that showed it and its
  // figures.
  void reportConvergence() const;

 private:
  MethodParts& _m;
  FlatRows _flat;
  bool _freshStart = false;  // a fresh start at a point that seemed optimal or stuck
  // The Gauss-Newton model's figures when the fresh start began.
  struct AtBegin {
    double error = 0.0, tolerance = 0.0, step = 0.0;
    bool optimal = false, resolved = false;
  } _atBegin;
  // How a Converged end was shown, with its figures; the optimality error and
  // tolerance the end rests on (-1: measured at the end point).
  SqpConvergence _test = SqpConvergence::None;
  double _testValue = 0.0, _testBound = 0.0;
  double _endError = -1.0, _endTolerance = -1.0;
};

}  // namespace activeset
