#include "flxdata/flxdata.h"

#include "flxdata/flxparse.h"

namespace {

bool hasError(FLXError& err) { return (!err) == 0; }

char charAt(const String& t, int i) {
  return i >= 0 && i < static_cast<int>(t.length()) ? t[i] : '\0';
}

}  // namespace

FLXData::FLXData() {}

FLXData::FLXData(String text, FLXError& err) {
  if (charAt(text, 0) != '{') err.prependErrorText("GENERAL: '{' missing");

  const int len = static_cast<int>(text.length());
  const char* const keys[6] = {"PROJECT", "EQUATIONS", "NETFLUXES",
                               "XCHFLUXES", "POOLS", "OPTIONS"};
  for (int i = 0; i < 6 && !err; ++i) {
    const String key = keys[i];
    const int L = static_cast<int>(key.length());
    // Sections may stand in any order: each key is found by a plain search.
    const int k = text.index(keys[i], 1);
    if (k < 0) {
      err.prependErrorText("GENERAL: '" + key + "' missing");
      return;
    }
    if (flxSlice(text, k + L, k + L + 2) != ":=") {
      err.prependErrorText(key + ": ':=' missing");
      return;
    }
    if (charAt(text, k + L + 2) != '{') {
      err.prependErrorText(key + ": '{' missing");
      return;
    }
    const String block = statement(flxSlice(text, k + L + 2, len), err);
    if (hasError(err)) {
      err.prependErrorText(key);
      return;
    }
    // A fault inside a section stands without further context.
    switch (i) {
      case 0: _project = FLXProject(block, err); break;
      case 1: _equations = FLXEquations(block, err); break;
      case 2: _netFluxes = FLXNetFluxes(block, err); break;
      case 3: _xchFluxes = FLXXchFluxes(block, err); break;
      case 4: _pools = FLXPools(block, err); break;
      default: _options = FLXOptions(block, err); break;
    }
  }

  if (!err && charAt(text, len - 2) != '}') err.prependErrorText("GENERAL: '}' missing");
  if (!err && charAt(text, len - 1) != ';') err.prependErrorText("GENERAL: ';' missing");
}

std::ostream& FLXData::printOut(std::ostream& os) const {
  os << "{\n";
  _project.printOut(os);
  _equations.printOut(os);
  _netFluxes.printOut(os);
  _xchFluxes.printOut(os);
  _pools.printOut(os);
  _options.printOut(os);
  os << "};\n";
  return os;
}
