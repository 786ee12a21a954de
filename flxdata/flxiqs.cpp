/*
 * Fills the INEQUALITIES vector through flxParseItems with the context ": INEQUALITY #".
 * inequality(i) checks its index, and printOut delegates to flxPrintList with sub-block indents.
 */
#include "flxdata/flxiqs.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXInequalities::FLXInequalities() : _inequalities() {}

FLXInequalities::FLXInequalities(const String& text, FLXError& err) : _inequalities() {
  flxParseItems(text, ": INEQUALITY #", _inequalities, err);
}

const FLXInequality& FLXInequalities::inequality(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfInequalities());
  return _inequalities[i];
}

int FLXInequalities::noOfInequalities() const { return static_cast<int>(_inequalities.size()); }

void FLXInequalities::printOut(std::ostream& os) const {
  flxPrintList(os, "INEQUALITIES", "      ", "         ", _inequalities);
}
