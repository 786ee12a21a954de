#include "flxdata/flxlabls.h"

#include <string>

#include "misc/check.h"

FLXLabels::FLXLabels() {}

FLXLabels::FLXLabels(String text, FLXError& err) {
  int n = 0;
  int p = 0;
  while (!err) {
    const int s = text.index(";", p);
    if (s < 0) break;  // text after the last ";" is ignored
    ++n;
    FLXLabel label(String(text.at(p, s - p + 1)), err);
    if (!err) {
      _labels.push_back(label);
      p = s + 1;
    } else {
      err.prependErrorText(String(": LABEL #") + std::to_string(n).c_str());
    }
  }
}

const FLXLabel& FLXLabels::label(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_labels.size()));
  return _labels[i];
}

void FLXLabels::printOut(std::ostream& os) const {
  os << "            LABELS:=\n            {\n";
  for (const FLXLabel& l : _labels) {
    os << "                  ";
    l.printOut(os);
  }
  os << "            };\n";
}
