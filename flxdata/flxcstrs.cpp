/*
 * Collects the constraints of a CONSTRAINTS sub-block through flxParseItems, which numbers them in
 * error messages; printOut writes them back under that heading with fixed indents.
 */
#include "flxdata/flxcstrs.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXConstraints::FLXConstraints() : _constraints() {}

FLXConstraints::FLXConstraints(const String& text, FLXError& err) : _constraints() {
  flxParseItems(text, ": CONSTRAINT #", _constraints, err);
}

const FLXConstraint& FLXConstraints::constraint(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfConstraints());
  return _constraints[i];
}

int FLXConstraints::noOfConstraints() const { return static_cast<int>(_constraints.size()); }

void FLXConstraints::printOut(std::ostream& os) const {
  flxPrintList(os, "CONSTRAINTS", "      ", "         ", _constraints);
}
