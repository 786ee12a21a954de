#include "flxdata/flxcgp.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXCumMeasGroup::FLXCumMeasGroup() {}

FLXCumMeasGroup::FLXCumMeasGroup(String text, FLXError& err) {
  const int k = text.index(":=");
  if (k >= 0) _name = flxSlice(text, 0, k);

  // The entries stand between the first "{" and its matching "}", which a
  // ";" must follow; nothing is cut after a failed scan.
  const String content = contentsOfNextBracketPair(text, 0, err);
  flxParseItems(content, ": CUFLXEASUREMENT #", _cumMeass, err);
}

const FLXCumMeas& FLXCumMeasGroup::cumMeas(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_cumMeass.size()));
  return _cumMeass[i];
}

void FLXCumMeasGroup::printOut(std::ostream& os) const {
  flxPrintList(os, _name, "            ", "                  ", _cumMeass);
}
