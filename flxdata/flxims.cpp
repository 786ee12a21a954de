/*
 * Reads the optional entry name, then hands the remaining terms to the inherited readSum with the
 * isotopomer term pattern.
 */
#include "flxdata/flxims.h"

#include "flxdata/flxparse.h"

FLXIsoMeas::FLXIsoMeas() {}

FLXIsoMeas::FLXIsoMeas(String text, FLXError& err) {
  const int p = flxReadEntryName(text, _isoMeasName);
  readSum(text, p, "[+-]?[0-9\\.]*#[01]+", err);
}

void FLXIsoMeas::printOut(std::ostream& os) const { printSum(os, _isoMeasName); }
