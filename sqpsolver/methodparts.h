#pragma once
// The parts of one run of the active-set method (activeset.h), built together
// on one problem and its options, with the current point, the step being
// formed and the point's optimality; and the moves on them that the stages of
// the method share (the driver ActiveSet in activeset.cpp and the closing
// phase, closingphase.h): the working set taken anew, a row joining or
// leaving it, a step taken and the working set settled after it.
#include <cstddef>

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
#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/stoprules.h"
#include "sqpsolver/valuescale.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

struct MethodParts {
  // options must outlive the parts.
  MethodParts(SqpProblem& p, const ActiveSetOptions& options);

  // The largest error that counts as optimal at the current value of f.
  double tolerance() const;
  // Gauss-Newton model: its optimality at the current point (opt); leaves its
  // face step in d. False when its reduced matrix is not positive definite.
  bool measureGaussNewton();
  // After measureGaussNewton: the model's step changes no variable beyond
  // its resolution, and no row gains more than the tolerance tol by leaving
  // the working set: optimal as far as x resolves.
  bool resolvedAsMeasured(double tol) const;
  // After measureGaussNewton: optimal as the model measures it, its error
  // within tol or resolvedAsMeasured.
  bool seemsOptimal(double tol) const { return opt.total <= tol || resolvedAsMeasured(tol); }

  // The working set taken anew at the current point (at the start and at a
  // fresh start): the rows the point lies on, tightest first, and the kinks
  // it lies on (no kink lain on or kept to before).
  void takeWorkingSetAnew();
  // A row the point lies on (within the resolution of x) blocks the step d
  // at once.
  bool blocksAtOnce(const RatioTest::Blocking& blocking, double xScale) const;
  // A row that blocks the step at once joins the working set (a row just
  // released then stays until the next step), or is left out of the ratio
  // test when it depends on the set's rows.
  void joinWorkingSet(int row, Attempts& a);
  // The row at position in the working set leaves it, remembered as the row
  // released last. A kink leaves it to side: the point keeps to that side
  // and takes its gradient.
  void release(std::size_t position, Attempts& a, int side = 0);
  // The step to the accepted trial point: its slacks; with the quasi-Newton
  // model the update of B, with the Gauss-Newton model its H, and the
  // method's values scaled up again where f fell below their range
  // (ValueScale::keepWithinRange).
  void takeStep();
  // After a step: new attempts, every row in the ratio test again, and the
  // row the step stopped at (atRow: the step, taken whole, reached the
  // blocking row) joins the working set.
  void settleAfterStep(bool atRow, const RatioTest::Blocking& blocking, Attempts& a);
  // A kink outside the working set that the point lies on as far as x
  // resolves, has taken no side of, and that the step d moves off,
  // independent of the working set's rows; -1 for none.
  int kinkUnderStep() const;
  // The gradient at the current point with kink i taken from side.
  const Vec& kinkSideGradient(int i, int side);

  SqpProblem& p;
  const ActiveSetOptions& options;
  const int n;
  ValueScale values;  // the scale of f, its gradients and H (before the parts that take them)
  ConstraintRows rows;
  WorkingSet set;
  KinkSides kinks;
  StopRules stop;
  RatioTest ratio;
  LineSearch search;
  FaceStep face;
  Vec shape;  // 1 / size_j^2, size_j = max(|x0_j|, 1)
  QuasiNewtonModel quasi;
  GaussNewtonModel gauss;
  Damping damping;
  Iterates points;
  Vec d;  // the step, 0-based
  Optimality opt;
  bool gaussNewton = false;  // the Gauss-Newton model (else the quasi-Newton model)
  long stepsTaken = 0;       // the steps from the start point: which point is the current one
};

}  // namespace activeset
