#include "flxdata/flxcum.h"

#include "misc/check.h"

namespace {

// The characters [pos, pos + len) of t; empty when that stretch does not lie
// inside t (a bracket scan that ran past the end of the text).
String part(String& t, int pos, int len) {
  if (pos < 0 || len < 0 || pos + len > static_cast<int>(t.length())) return String();
  return String(t.at(pos, len));
}

}  // namespace

FLXCumomers::FLXCumomers() {}

FLXCumomers::FLXCumomers(String text, FLXError& err) {
  const int len = static_cast<int>(text.length());
  int p = 0;
  while (!err && text.index(":=", p) >= 0) {
    // A group runs through the ";" behind the brace that closes its first "{".
    const int q = indexMatchingBracket(part(text, p, len - p), err);
    const FLXCumMeasGroup group(part(text, p, q + 1), err);
    if (!err) {
      _cumMeasGroups.push_back(group);
      p += q + 1;
    } else {
      err.prependErrorText(String(": CUMOMERS: ") + group.cumMeasGroupName());
    }
  }
}

const FLXCumMeasGroup& FLXCumomers::cumMeasGroup(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_cumMeasGroups.size()));
  return _cumMeasGroups[i];
}

void FLXCumomers::printOut(std::ostream& os) const {
  os << "            CUMOMERS:=\n            {\n";
  for (const FLXCumMeasGroup& g : _cumMeasGroups) g.printOut(os);
  os << "            };\n";
}
