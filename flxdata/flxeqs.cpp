#include "flxdata/flxeqs.h"

#include <string>

#include "misc/check.h"

FLXEquations::FLXEquations() {}

FLXEquations::FLXEquations(String block, FLXError& err) {
  int n = 0;
  int p = 0;
  while (!err) {
    const int s = block.index(";", p);
    if (s < 0) break;  // text after the last ";" is ignored
    ++n;
    FLXEquation eq(String(block.at(p, s - p + 1)), err);
    if (!err) {
      _equations.push_back(eq);
      p = s + 1;
    } else {
      err.prependErrorText(String("EQUATION #") + std::to_string(n).c_str());
    }
  }
}

const FLXEquation& FLXEquations::equation(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_equations.size()));
  return _equations[i];
}

std::ostream& FLXEquations::printOut(std::ostream& os) const {
  os << "   EQUATIONS:=\n   {\n";
  for (const FLXEquation& eq : _equations) {
    os << "      ";
    eq.printOut(os);
  }
  os << "   };\n";
  return os;
}
