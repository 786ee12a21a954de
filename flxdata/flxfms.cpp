/*
 * Fills the FLUXMEASUREMENT vector through flxParseItems with the context ": MEASUREMENT #".
 * measurement(i) checks its index, and printOut uses the deeper indents of a NETFLUXES sub-block.
 */
#include "flxdata/flxfms.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXFluxMeas::FLXFluxMeas() : _measurements() {}

FLXFluxMeas::FLXFluxMeas(const String& text, FLXError& err) : _measurements() {
  flxParseItems(text, ": MEASUREMENT #", _measurements, err);
}

const FLXMeasurement& FLXFluxMeas::measurement(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfMeasurements());
  return _measurements[i];
}

int FLXFluxMeas::noOfMeasurements() const { return static_cast<int>(_measurements.size()); }

void FLXFluxMeas::printOut(std::ostream& os) const {
  flxPrintList(os, "FLUXMEASUREMENT", "      ", "         ", _measurements);
}
