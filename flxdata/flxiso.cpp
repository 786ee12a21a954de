#include "flxdata/flxiso.h"

#include <string>

#include "misc/check.h"

FLXIsotopomers::FLXIsotopomers() {}

FLXIsotopomers::FLXIsotopomers(String text, FLXError& err) {
  int n = 0;
  int p = 0;
  while (!err) {
    const int s = text.index(";", p);
    if (s < 0) break;  // text after the last ";" is ignored
    ++n;
    FLXIsoMeas entry(String(text.at(p, s - p + 1)), err);
    if (!err) {
      _isotopomers.push_back(entry);
      p = s + 1;
    } else {
      err.prependErrorText(String(": ISOMEASUREMENT #") + std::to_string(n).c_str());
    }
  }
}

const FLXIsoMeas& FLXIsotopomers::isoMeas(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_isotopomers.size()));
  return _isotopomers[i];
}

void FLXIsotopomers::printOut(std::ostream& os) const {
  os << "            ISOTOPOMERS:=\n            {\n";
  for (const FLXIsoMeas& m : _isotopomers) {
    os << "                  ";
    m.printOut(os);
  }
  os << "            };\n";
}
