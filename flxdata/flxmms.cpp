/*
 * Reads the optional SIZE entry, then lets the inherited readLists read the remaining lists, with
 * ": METAMEASUREMENT" as context.
 */
#include "flxdata/flxmms.h"

#include "flxdata/flxparse.h"

FLXMetaMeas::FLXMetaMeas() {}

FLXMetaMeas::FLXMetaMeas(String text, FLXError& err) {
  // SIZE:=value["+-"deviation];  SIZE must be the first entry: its ":=" is
  // the first one of the block.
  const int ks = text.index("SIZE");
  if (ks >= 0) {
    _hasSize = 1;
    // Example "SIZE:=5+-0.5;": ks is 0 and the first ":=" is at 4, so the value is read from 6. If
    // any ":=" came before SIZE, this check fails.
    if (text.index(":=") != ks + 4) {
      err.prependErrorText(": METAMEASUREMENT: SIZE: ':=' missing");
      return;
    }
    if (!flxReadValue(text, ks + 6, _sizeValue, _sizeDeviation, _hasSizeDeviation, err)) return;
  }
  readLists(text, ": METAMEASUREMENT", "ISOTOPOMERS", err);
}

void FLXMetaMeas::printOut(std::ostream& os) const {
  os << "         METAMEASUREMENT:=\n         {\n";
  if (_hasSize) {
    os << "            SIZE:=" << _sizeValue;
    // A deviation of 0 is left out of the output.
    if (_sizeDeviation != 0) os << "+-" << _sizeDeviation;
    os << ";\n";
  }
  printLists(os);
  os << "         };\n";
}
