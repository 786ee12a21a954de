#include "flxdata/flxpools.h"

#include "misc/check.h"

namespace {

// The characters [pos, pos + len) of t; empty when that stretch does not lie
// inside t (a bracket scan that ran past the end of the text).
String part(String& t, int pos, int len) {
  if (pos < 0 || len < 0 || pos + len > static_cast<int>(t.length())) return String();
  return String(t.at(pos, len));
}

}  // namespace

FLXPools::FLXPools() {}

FLXPools::FLXPools(String text, FLXError& err) {
  const int len = static_cast<int>(text.length());
  int p = 0;
  while (!err && text.index(":=", p) >= 0) {
    // An item runs through the ";" behind the brace that closes its first "{",
    // so its body may hold nested braces.
    const int q = indexMatchingBracket(part(text, p, len - p), err);
    const FLXMetabolite item(part(text, p, q + 1), err);
    if (!err) {
      _metabolites.push_back(item);
      p += q + 1;
    } else {
      err.prependErrorText(String(": METABOLITE: ") + item.name());
    }
  }
}

const FLXMetabolite& FLXPools::metabolite(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_metabolites.size()));
  return _metabolites[i];
}

void FLXPools::printOut(std::ostream& os) const {
  os << "   POOLS:=\n   {\n";
  for (const FLXMetabolite& m : _metabolites) m.printOut(os);
  os << "   };\n";
}
