/*
 * Parses one cumomer entry: an optional written name, else the text before '=', then the weighted
 * sum of cumomer patterns.
 */
#include "flxdata/flxcms.h"

#include "flxdata/flxparse.h"

FLXCumMeas::FLXCumMeas() {}

FLXCumMeas::FLXCumMeas(String text, FLXError& err) {
  const int p = flxReadEntryName(text, _cumMeasName);
  if (p == 0) _cumMeasName = flxSlice(text, 0, text.index("="));
  readSum(text, p, "[+-]?[0-9\\.]*\\($[01xX]+\\|#[0-9]*\\)+", err);
}

void FLXCumMeas::printOut(std::ostream& os) const { printSum(os, _cumMeasName); }
