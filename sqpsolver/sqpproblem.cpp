/*
 * Sets the problem's sizes and arrays, restores the parameters and results before a solve, writes
 * the last solve's result as one line, and gives the defaults of the optional callbacks. The
 * constraint and kink callbacks fail their check when called on a problem that does not override
 * them, while the two Gauss-Newton callbacks return false to say f has no such structure.
 */
#include "sqpsolver/sqpproblem.h"

#include <sstream>

#include "misc/check.h"

void SqpProblem::setSize(int nVar, int nEq, int nIneq) {
  FLUX_CHECK(nVar >= 1 && nEq >= 0 && nIneq >= 0);
  n = nVar;
  nh = nEq;
  ng = nIneq;
  // Points are used from index 1, so x needs n+1 entries and x[0] stays unused.
  x.assign(static_cast<std::size_t>(n) + 1, 0.0);
  // One entry per function: the objective at 0, then the equalities, then the inequalities; e.g.
  // nh = 2 and ng = 3 give 6 entries.
  const std::size_t functions = static_cast<std::size_t>(nh) + ng + 1;
  gunit[0].clear();
  gunit[1].assign(functions, -1);
  gunit[2].assign(functions, 0);
  gunit[3].assign(functions, 0);
}

// Only the parameters and results are reset: n, nh, ng, nk, x, gunit and linearConstraints keep
// their values, so the start point set before the solve survives.
void SqpProblem::resetSolve() {
  tau0 = defaultTau0;
  te2 = defaultTe2;
  iterma = defaultIterma;
  epsx = defaultEpsx;
  gaussNewtonExponent = 0;
  fx = 0.0;
  gradientCalls = 0;
  icf = 0;
  icgf = 0;
  constraintViolation = 0.0;
  // -1 marks the error and its tolerance as not known; statusLine prints them only when the error
  // is not negative.
  optimalityError = -1.0;
  optimalityTolerance = -1.0;
  status = SqpStatus::NotRun;
  convergence = SqpConvergence::None;
  convergenceValue = 0.0;
  convergenceBound = 0.0;
}

std::string SqpProblem::statusLine() const {
  std::ostringstream os;
  os << "SQP status: " << sqpStatusText(status) << "; " << gradientCalls << " steps, " << icf
     << " objective and " << icgf << " gradient evaluations, f = " << fx;
  if (status == SqpStatus::Infeasible) os << ", constraint violation " << constraintViolation;
  // The two ends whose report rests on the optimality error: a Roundoff stop, or convergence shown
  // by the error within its tolerance.
  const bool byError =
      status == SqpStatus::Roundoff ||
      (status == SqpStatus::Converged && convergence == SqpConvergence::OptimalityError);
  if (byError && optimalityError >= 0.0)
    os << ", optimality error " << optimalityError << " (tolerance " << optimalityTolerance << ")";
  if (status == SqpStatus::Converged && convergence == SqpConvergence::StepBelowResolution)
    os << ", step below the resolution of x: " << convergenceValue << " (resolution "
       << convergenceBound << ")";
  if (status == SqpStatus::Converged && convergence == SqpConvergence::DecreaseWithinNoise)
    os << ", promised decrease " << convergenceValue << " within the noise of f ("
       << convergenceBound << ")";
  return os.str();
}

// The constraint callbacks have no default: a problem with constraints of a
// kind must provide the callbacks of that kind.
void SqpProblem::eh(int, const double[], double&) {
  // A string literal converts to a non-null pointer, so its negation is false and the check fails
  // whenever this default is reached; the literal names the missing callback.
  FLUX_CHECK(!"eh called on a problem that does not provide it");
}

void SqpProblem::egradh(int, const double[], double[]) {
  FLUX_CHECK(!"egradh called on a problem that does not provide it");
}

void SqpProblem::eg(int, const double[], double&) {
  FLUX_CHECK(!"eg called on a problem that does not provide it");
}

void SqpProblem::egradg(int, const double[], double[]) {
  FLUX_CHECK(!"egradg called on a problem that does not provide it");
}

// Returning false tells the method that f has no Gauss-Newton matrix, so it builds its own
// curvature model.
bool SqpProblem::egaussnewton(const double[], double[]) { return false; }

bool SqpProblem::egaussnewtonknown(double[]) { return false; }

void SqpProblem::ekink(int, double[], double&) {
  FLUX_CHECK(!"ekink called on a problem that does not provide it");
}

void SqpProblem::egradfside(const double[], const int[], double[]) {
  FLUX_CHECK(!"egradfside called on a problem that does not provide it");
}
