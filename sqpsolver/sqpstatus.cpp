/*
 * Maps each end of a solve to the phrase shown in the status line, and decides which ends leave a
 * result that must not be used without a warning.
 */
#include "sqpsolver/sqpstatus.h"

const char* sqpStatusText(SqpStatus status) {
  switch (status) {
    case SqpStatus::NotRun:
      return "not run";
    case SqpStatus::Converged:
      return "converged";
    case SqpStatus::IterationLimit:
      return "stopped at the step limit";
    case SqpStatus::Roundoff:
      return "stopped, rounding errors limit the progress";
    case SqpStatus::Infeasible:
      return "stopped, the constraints are violated";
    case SqpStatus::NonFinite:
      return "failed, the objective or its gradient is not a finite number";
    case SqpStatus::Failure:
      return "failed";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer; it
  // reads as failed.
  return "failed";
}

// NotRun and Converged are the only ends not listed, so both give false.
bool sqpFailed(SqpStatus status) {
  return status == SqpStatus::IterationLimit || status == SqpStatus::Roundoff ||
         status == SqpStatus::Infeasible || status == SqpStatus::NonFinite ||
         status == SqpStatus::Failure;
}
