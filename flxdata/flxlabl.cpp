#include "flxdata/flxlabl.h"

#include <cstdlib>

#include "flxdata/flxparse.h"

FLXLabel::FLXLabel() {}

FLXLabel::FLXLabel(String text, FLXError& err) {
  int p = 0;
  const int k = text.index(":=");
  if (k >= 0) {
    _labelName = flxSlice(text, 0, k);
    p = k + 2;
  }
  const int e = text.index("=", p);
  if (e < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  _variableName = flxSlice(text, p, e);

  const int s = text.index(";");
  if (s < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  const int pm = text.index("+-");
  if (pm >= 0 && pm < s) {
    _value = std::atof(flxSlice(text, e + 1, pm).chars());
    _deviation = std::atof(flxSlice(text, pm + 2, s).chars());
    _hasDeviation = 1;
  } else {
    _value = std::atof(flxSlice(text, e + 1, s).chars());
    _hasDeviation = 0;
  }
}

void FLXLabel::printOut(std::ostream& os) const {
  if (_labelName.length() > 0) os << _labelName << ":=";
  os << _variableName << "=" << _value;
  if (_deviation != 0) os << "+-" << _deviation;
  os << ";\n";
}
