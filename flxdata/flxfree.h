#pragma once
// The FREE sub-block of a flux section: the free fluxes in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "flxdata/flxfflx.h"
#include "string_gpp/String_gpp.h"

class FLXFree {
 public:
  FLXFree();
  // Parses the items of the sub-block text (between its braces).
  FLXFree(const String& text, FLXError& err);

  const FLXFreeFlux& freeFlux(int i) const;
  int noOfFree() const;

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXFreeFlux> _free;
};
