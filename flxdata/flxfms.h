#pragma once
// The FLUXMEASUREMENT sub-block of NETFLUXES: flux measurements in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "flxdata/flxms.h"
#include "string_gpp/String_gpp.h"

class FLXFluxMeas {
 public:
  FLXFluxMeas();
  // Parses the items of the sub-block text (between its braces).
  FLXFluxMeas(const String& text, FLXError& err);

  const FLXMeasurement& measurement(int i) const;
  int noOfMeasurements() const;

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXMeasurement> _measurements;
};
