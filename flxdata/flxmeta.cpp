/*
 * Parses a POOLS item: the name before ":=", a required "{" right after it, then each optional
 * sub-block found by its keyword. A sub-block's flag is set only once flxBlockBody has extracted
 * its body, and a fault in SIMULATION stops the parse before METAMEASUREMENT is looked for.
 */
#include "flxdata/flxmeta.h"

#include "flxdata/flxparse.h"

FLXMetabolite::FLXMetabolite() {}

FLXMetabolite::FLXMetabolite(String text, FLXError& err) {
  const int k = text.index(":=");
  if (k < 0) {
    err.prependErrorText(": ':=' missing");
    return;
  }
  _name = flxSlice(text, 0, k);
  if (flxCharAt(text, k + 2) != '{') {
    err.prependErrorText(": '{' missing");
    return;
  }
  if (err) return;

  const int ks = text.index("SIMULATION", 1);
  if (ks >= 0) {
    String body;
    if (!flxBlockBody(text, ks, "SIMULATION", ": SIMULATION", body, err)) return;
    _hasSimulation = 1;
    _simulation = FLXSimulation(body, err);
    if (err) return;
  }

  const int km = text.index("METAMEASUREMENT", 1);
  if (km >= 0) {
    String body;
    if (!flxBlockBody(text, km, "METAMEASUREMENT", ": METAMEASUREMENT", body, err)) return;
    _hasMetaMeas = 1;
    _metaMeas = FLXMetaMeas(body, err);
  }
}

// Only the sub-blocks whose flag is set are written.
void FLXMetabolite::printOut(std::ostream& os) const {
  os << "      " << _name << ":=\n      {\n";
  if (_hasSimulation) _simulation.printOut(os);
  if (_hasMetaMeas) _metaMeas.printOut(os);
  os << "      };\n";
}
