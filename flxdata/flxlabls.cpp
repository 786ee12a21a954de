/*
 * Fills the LABELS vector through flxParseItems with the context ": LABEL #". label(i) checks its
 * index, and printOut uses the deepest indents.
 */
#include "flxdata/flxlabls.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXLabels::FLXLabels() {}

FLXLabels::FLXLabels(String text, FLXError& err) { flxParseItems(text, ": LABEL #", _labels, err); }

const FLXLabel& FLXLabels::label(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_labels.size()));
  return _labels[i];
}

void FLXLabels::printOut(std::ostream& os) const {
  flxPrintList(os, "LABELS", "            ", "                  ", _labels);
}
