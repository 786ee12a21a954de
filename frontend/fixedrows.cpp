/*
 * Tests a start point against the objective's own inequality check, and words the refusal for rows
 * over constrained fluxes that make every point fail.
 */
#include "frontend/fixedrows.h"

#include <ostream>

#include "cumnumeric/numtheta.h"
#include "flxdata/flxerr.h"
#include "lapackpp/lavd.h"

bool objectiveAcceptsStart(NumericTheta& theta, const std::vector<double>& x, std::ostream& out) {
  // x[0] is skipped, so x of size 4 gives a point of three free fluxes, point(0..2) = x[1..3].
  LaVectorDouble point(static_cast<int>(x.size()) - 1);
  for (int j = 0; j < point.size(); ++j) point(j) = x[static_cast<std::size_t>(j) + 1];
  FLXError err;
  theta.changeTheta(point, err);
  // The inequality check runs only when changeTheta raised no error; either error sends its text
  // and the slack list to out.
  if (!err) theta.fluxIneqConstrChkVect(err);
  if (!err) return true;
  out << err.errorText() << "\n" << theta.listIneqConstrState();
  return false;
}

void reportFixedRowsFail(std::ostream& err, const char* program) {
  err << program
      << ": the flux inequalities fail at the start point although its free fluxes satisfy "
         "every row that depends on them (the inequalities and their slacks are on standard "
         "output); there is nothing to fit.\n";
}
