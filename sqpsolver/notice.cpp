/*
 * Returns the solver's notice as one string literal, built anew on each call: a framed block of
 * text lines, each ending in a line end, that names the optimisers the SQP layer runs on.
 */
#include "sqpsolver/notice.h"

std::string sqpSolverNotice() {
  return "+----------------------------------------------------------------+\n"
         "| SQP solver: sequential quadratic programming with analytic     |\n"
         "| gradients. Linear inequalities: a feasible active-set method   |\n"
         "| with quasi-Newton (damped BFGS) steps. Other constraints: the  |\n"
         "| SLSQP method of D. Kraft as implemented in the NLopt library   |\n"
         "| (S. G. Johnson and others).                                    |\n"
         "+----------------------------------------------------------------+\n";
}
