#include "flxdata/flxlabl.h"

#include <cstdlib>

namespace {

// The characters [pos, pos + len) of t; empty when that stretch does not lie
// inside t (a search that failed, or two searches met out of order).
String part(String& t, int pos, int len) {
  if (pos < 0 || len < 0 || pos + len > static_cast<int>(t.length())) return String();
  return String(t.at(pos, len));
}

}  // namespace

FLXLabel::FLXLabel() {}

FLXLabel::FLXLabel(String text, FLXError& err) {
  int p = 0;
  const int k = text.index(":=");
  if (k >= 0) {
    _labelName = part(text, 0, k);
    p = k + 2;
  }
  const int e = text.index("=", p);
  if (e < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  _variableName = part(text, p, e - p);

  const int s = text.index(";");
  if (s < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  const int pm = text.index("+-");
  if (pm >= 0 && pm < s) {
    _value = std::atof(part(text, e + 1, pm - e - 1).chars());
    _deviation = std::atof(part(text, pm + 2, s - pm - 2).chars());
    _hasDeviation = 1;
  } else {
    _value = std::atof(part(text, e + 1, s - e - 1).chars());
    _hasDeviation = 0;
  }
}

void FLXLabel::printOut(std::ostream& os) const {
  if (_labelName.length() > 0) os << _labelName << ":=";
  os << _variableName << "=" << _value;
  if (_deviation != 0) os << "+-" << _deviation;
  os << ";\n";
}
