#include "flxdata/flxmeta.h"

#include "flxdata/flxparse.h"

namespace {

bool hasError(FLXError& err) { return (!err) == 0; }

char charAt(const String& t, int i) {
  return i >= 0 && i < static_cast<int>(t.length()) ? t[i] : '\0';
}

}  // namespace

FLXMetabolite::FLXMetabolite() {}

FLXMetabolite::FLXMetabolite(String text, FLXError& err) {
  const int k = text.index(":=");
  if (k < 0) {
    err.prependErrorText(": ':=' missing");
    return;
  }
  _name = flxSlice(text, 0, k);
  if (charAt(text, k + 2) != '{') {
    err.prependErrorText(": '{' missing");
    return;
  }
  if (hasError(err)) return;

  const int len = static_cast<int>(text.length());
  const int ks = text.index("SIMULATION", 1);
  if (ks >= 0) {
    if (flxSlice(text, ks + 10, ks + 12) != ":=") {
      err.prependErrorText(": SIMULATION: ':=' missing");
      return;
    }
    if (charAt(text, ks + 12) != '{') {
      err.prependErrorText(": SIMULATION: '{' missing");
      return;
    }
    const String body = statement(flxSlice(text, ks + 12, len), err);
    if (hasError(err)) {
      err.prependErrorText(": SIMULATION");
      return;
    }
    _hasSimulation = 1;
    _simulation = FLXSimulation(body, err);
    if (hasError(err)) return;
  }

  const int km = text.index("METAMEASUREMENT", 1);
  if (km >= 0) {
    if (flxSlice(text, km + 15, km + 17) != ":=") {
      err.prependErrorText(": METAMEASUREMENT: ':=' missing");
      return;
    }
    if (charAt(text, km + 17) != '{') {
      err.prependErrorText(": METAMEASUREMENT: '{' missing");
      return;
    }
    const String body = statement(flxSlice(text, km + 17, len), err);
    if (hasError(err)) {
      err.prependErrorText(": METAMEASUREMENT");
      return;
    }
    _hasMetaMeas = 1;
    _metaMeas = FLXMetaMeas(body, err);
  }
}

void FLXMetabolite::printOut(std::ostream& os) const {
  os << "      " << _name << ":=\n      {\n";
  if (_hasSimulation) _simulation.printOut(os);
  if (_hasMetaMeas) _metaMeas.printOut(os);
  os << "      };\n";
}
