#include "flxdata/flxcum.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXCumomers::FLXCumomers() {}

FLXCumomers::FLXCumomers(String text, FLXError& err) {
  const int len = static_cast<int>(text.length());
  int p = 0;
  while (!err && text.index(":=", p) >= 0) {
    // A group runs through the ";" behind the brace that closes its first "{".
    const int q = indexMatchingBracket(flxSlice(text, p, len), err);
    const FLXCumMeasGroup group(flxSlice(text, p, p + q + 1), err);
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
