#include "flxdata/flxcgp.h"

#include <string>

#include "misc/check.h"

FLXCumMeasGroup::FLXCumMeasGroup() {}

FLXCumMeasGroup::FLXCumMeasGroup(String text, FLXError& err) {
  const int k = text.index(":=");
  if (k >= 0) _name = String(text.at(0, k));

  String content = contentsOfNextBracketPair(text, 0, err);
  int n = 0;
  int p = 0;
  while (!err) {
    const int s = content.index(";", p);
    if (s < 0) break;  // text after the last ";" is ignored
    ++n;
    FLXCumMeas entry(String(content.at(p, s - p + 1)), err);
    if (!err) {
      _cumMeass.push_back(entry);
      p = s + 1;
    } else {
      err.prependErrorText(String(": CUFLXEASUREMENT #") + std::to_string(n).c_str());
    }
  }
}

const FLXCumMeas& FLXCumMeasGroup::cumMeas(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_cumMeass.size()));
  return _cumMeass[i];
}

void FLXCumMeasGroup::printOut(std::ostream& os) const {
  os << "            " << _name << ":=\n            {\n";
  for (const FLXCumMeas& m : _cumMeass) {
    os << "                  ";
    m.printOut(os);
  }
  os << "            };\n";
}
