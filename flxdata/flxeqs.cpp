/*
 * Fills the EQUATIONS vector through flxParseItems, with "EQUATION #" as the error context.
 * equation(i) checks its index, and printOut delegates to flxPrintList with section indents.
 */
#include "flxdata/flxeqs.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXEquations::FLXEquations() {}

FLXEquations::FLXEquations(String block, FLXError& err) {
  flxParseItems(block, "EQUATION #", _equations, err);
}

const FLXEquation& FLXEquations::equation(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_equations.size()));
  return _equations[i];
}

std::ostream& FLXEquations::printOut(std::ostream& os) const {
  flxPrintList(os, "EQUATIONS", "   ", "      ", _equations);
  return os;
}
