#include "sqpsolver/notice.h"

std::string sqpSolverNotice() {
  return "+----------------------------------------------------------------+\n"
         "| SQP solver: sequential quadratic programming, the SLSQP method |\n"
         "| of D. Kraft as implemented in the NLopt library (S. G. Johnson |\n"
         "| and others), with analytic gradients.                          |\n"
         "+----------------------------------------------------------------+\n";
}
