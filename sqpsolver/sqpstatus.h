#pragma once
// How a solve of the SQP solver ended.

enum class SqpStatus {
  NotRun,          // no solve has run on the problem yet
  Converged,       // the steps became smaller than the tolerance at a feasible point
  IterationLimit,  // the step limit was reached first
  Roundoff,        // rounding errors stopped the progress before convergence was shown
  Infeasible,      // the end point violates a constraint by more than the allowed amount
  NonFinite,       // the objective or its gradient was not a finite number
  Failure          // the solver failed (its subproblem could not be solved)
};

// A short phrase for the status ("converged", "stopped at the step limit", ...).
const char* sqpStatusText(SqpStatus status);

// Whether the end point of a solve that ended so may not be used as a result
// without a warning: the step limit, a violated constraint, a value that is not
// a number, a failure. A roundoff stop is not counted: its end point is
// feasible and as a rule close to the optimum.
bool sqpFailed(SqpStatus status);
