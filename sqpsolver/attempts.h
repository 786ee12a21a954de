#pragma once
// The attempts of the active-set method (activeset.h) at a step from its
// current point: the kind of step tried next, the rows released and held
// since the last step, and how the method ends when no kind of step makes
// progress. A step taken starts them anew.
#include <algorithm>
#include <vector>

#include "sqpsolver/sqpstatus.h"

namespace activeset {

struct Attempts {
  // What kind of step the quasi-Newton method takes next: the quasi-Newton
  // step on the face, the step of a freshly reset matrix, or the projected
  // steepest descent. A failed line search moves on to the next kind; an
  // accepted step returns to the first.
  enum class Mode { QuasiNewton, FreshMatrix, SteepestDescent };

  Mode mode = Mode::QuasiNewton;
  // The row released last, and a released row that blocked the next step at
  // once (both until the next step).
  int released = -1;
  int held = -1;
  // The Gauss-Newton method keeps every row released since the last step,
  // and holds every one of them that blocked the next step at once.
  std::vector<int> releasedRows;
  std::vector<int> heldRows;
  bool isHeld(int row) const {
    return std::find(heldRows.begin(), heldRows.end(), row) != heldRows.end();
  }
  // Quasi-Newton method: how it ends when no kind of step makes progress
  // (set by the failure of the quasi-Newton step; see stoprules.h).
  SqpStatus endOfAttempts = SqpStatus::Roundoff;
  // The test a Converged end of the attempts rests on, with its figures
  // (endTest), from the one noted with the failure of the quasi-Newton step.
  SqpConvergence endTest = SqpConvergence::None;
  double endValue = 0.0, endBound = 0.0;
  SqpConvergence noted = SqpConvergence::None;
  double notedValue = 0.0, notedBound = 0.0;
  void noteEnd(SqpConvergence test, double value, double bound) {
    noted = test;
    notedValue = value;
    notedBound = bound;
  }
};

}  // namespace activeset
