/*
 * Parses a SIMULATION sub-block. An optional SIZE entry is read here into the inherited size
 * fields, then the lists are read through readLists, and printOut writes the block back in the
 * same form.
 */
#include "flxdata/flxsim.h"

#include "flxdata/flxparse.h"

FLXSimulation::FLXSimulation() {}

FLXSimulation::FLXSimulation(String text, FLXError& err) {
  // SIZE:=value;  The value ends at the first ";" behind its own start.
  const int ks = text.index("SIZE");
  if (ks >= 0) {
    _hasSize = 1;
    if (flxSlice(text, ks + 4, ks + 6) != ":=") {
      err.prependErrorText(": SIMULATION: SIZE: ':=' missing");
      return;
    }
    // The ";" is sought from behind ":=". _hasSize stays 1 even when this entry then fails.
    const int s = text.index(";", ks + 6);
    if (s < 0) {
      err.prependErrorText(": SIMULATION: SIZE: ';' missing");
      return;
    }
    _sizeValue = flxNumber(flxSlice(text, ks + 6, s), err);
    if (err) return;
  }
  readLists(text, ": SIMULATION", "ISOTOPOMER", err);
}

void FLXSimulation::printOut(std::ostream& os) const {
  os << "         SIMULATION:=\n         {\n";
  if (_hasSize) os << "            SIZE:=" << _sizeValue << ";\n";
  printLists(os);
  os << "         };\n";
}
