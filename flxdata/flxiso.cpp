/*
 * Fills the isotopomer entries through flxParseItems with the context ": ISOMEASUREMENT #".
 * isoMeas(i) checks its index, and printOut uses the deepest indents inside a pool sub-block.
 */
#include "flxdata/flxiso.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXIsotopomers::FLXIsotopomers() {}

FLXIsotopomers::FLXIsotopomers(String text, FLXError& err) {
  flxParseItems(text, ": ISOMEASUREMENT #", _isotopomers, err);
}

const FLXIsoMeas& FLXIsotopomers::isoMeas(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_isotopomers.size()));
  return _isotopomers[i];
}

void FLXIsotopomers::printOut(std::ostream& os) const {
  flxPrintList(os, "ISOTOPOMERS", "            ", "                  ", _isotopomers);
}
