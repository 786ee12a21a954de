#include "flxdata/flxpools.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXPools::FLXPools() {}

FLXPools::FLXPools(String text, FLXError& err) {
  const int len = static_cast<int>(text.length());
  int p = 0;
  while (!err && text.index(":=", p) >= 0) {
    // An item runs through the ";" behind the brace that closes its first "{",
    // so its body may hold nested braces.
    const int q = indexMatchingBracket(flxSlice(text, p, len), err);
    const FLXMetabolite item(flxSlice(text, p, p + q + 1), err);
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
