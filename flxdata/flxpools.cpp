/*
 * Fills the POOLS list through flxParseBracedItems, putting each metabolite's name in front of its
 * error, and writes the list back through flxPrintList.
 */
#include "flxdata/flxpools.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXPools::FLXPools() {}

FLXPools::FLXPools(String text, FLXError& err) {
  flxParseBracedItems(text, ": METABOLITE: ", &FLXMetabolite::name, _metabolites, err);
}

const FLXMetabolite& FLXPools::metabolite(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_metabolites.size()));
  return _metabolites[i];
}

void FLXPools::printOut(std::ostream& os) const {
  flxPrintList(os, "POOLS", "   ", "", _metabolites);
}
