/*
 * Parses a CUMOMERS block into its groups with flxParseBracedItems, which is given the accessor
 * for the group name; lookups check the index, and printOut writes the block back.
 */
#include "flxdata/flxcum.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXCumomers::FLXCumomers() {}

FLXCumomers::FLXCumomers(String text, FLXError& err) {
  flxParseBracedItems(text, ": CUMOMERS: ", &FLXCumMeasGroup::cumMeasGroupName, _cumMeasGroups,
                      err);
}

const FLXCumMeasGroup& FLXCumomers::cumMeasGroup(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_cumMeasGroups.size()));
  return _cumMeasGroups[i];
}

void FLXCumomers::printOut(std::ostream& os) const {
  flxPrintList(os, "CUMOMERS", "            ", "", _cumMeasGroups);
}
