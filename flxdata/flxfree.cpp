#include "flxdata/flxfree.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXFree::FLXFree() : _free() {}

FLXFree::FLXFree(const String& text, FLXError& err) : _free() {
  // A free-flux item fails only on a number that is not finite.
  flxParseItems(text, ": FREEFLUX #", _free, err);
}

const FLXFreeFlux& FLXFree::freeFlux(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfFree());
  return _free[i];
}

int FLXFree::noOfFree() const { return static_cast<int>(_free.size()); }

void FLXFree::printOut(std::ostream& os) const {
  flxPrintList(os, "FREE", "      ", "         ", _free);
}
