#pragma once
// How a solve of the SQP solver ended.

enum class SqpStatus {
  NotRun,          // no solve has run on the problem yet
  Converged,       // a feasible point where the optimality conditions hold to the tolerance
  IterationLimit,  // the step limit was reached first
  Roundoff,        // rounding errors stopped the progress before convergence was shown
  Infeasible,      // the end point violates a constraint by more than the allowed amount
  NonFinite,       // the objective or its gradient was not a finite number
  Failure          // the solver failed (its subproblem could not be solved)
};

// How a Converged end of the method for linear inequalities was shown: its
// optimality error within the tolerance; the step of its model below the
// resolution of x (a fit whose residuals reach 0); the decrease its
// quasi-Newton step promised within the noise of f. None for every other end
// and for SLSQP.
enum class SqpConvergence { None, OptimalityError, StepBelowResolution, DecreaseWithinNoise };

// A short phrase for the status ("converged", "stopped at the step limit", ...).
const char* sqpStatusText(SqpStatus status);

// Whether the end point of a solve that ended so may not be used as a result
// without a warning: every end but Converged (and NotRun). A roundoff stop
// counts too: its end point is feasible and the best the solve met, but not
// shown to be an optimum.
bool sqpFailed(SqpStatus status);
