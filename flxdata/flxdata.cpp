/*
 * Parses a whole FLX text. It checks the opening brace, finds each of six sections by keyword,
 * cuts out each body with flxBlockBody and builds the matching part, then checks the closing "};".
 * matlabOptionOf reads only OPTIONS, without messages, and gives 0 on any failure.
 */
#include "flxdata/flxdata.h"

#include "flxdata/flxparse.h"

FLXData::FLXData() {}

FLXData::FLXData(String text, FLXError& err) {
  if (flxCharAt(text, 0) != '{') err.prependErrorText("GENERAL: '{' missing");

  const int len = static_cast<int>(text.length());
  const char* const keys[6] = {"PROJECT",   "EQUATIONS", "NETFLUXES",
                               "XCHFLUXES", "POOLS",     "OPTIONS"};
  // The loop stops once err is set, so a missing opening brace skips every section.
  for (int i = 0; i < 6 && !err; ++i) {
    // Sections may stand in any order: each key is found by a plain search.
    const int k = text.index(keys[i], 1);
    if (k < 0) {
      err.prependErrorText(String("GENERAL: '") + keys[i] + "' missing");
      return;
    }
    String block;
    if (!flxBlockBody(text, k, keys[i], keys[i], block, err)) return;
    // A fault inside a section stands without further context.
    switch (i) {
      case 0:
        _project = FLXProject(block, err);
        break;
      case 1:
        _equations = FLXEquations(block, err);
        break;
      case 2:
        _netFluxes = FLXNetFluxes(block, err);
        break;
      case 3:
        _xchFluxes = FLXXchFluxes(block, err);
        break;
      case 4:
        _pools = FLXPools(block, err);
        break;
      default:
        _options = FLXOptions(block, err);
        break;
    }
  }

  // The last two positions must hold '}' and ';'; for a text of length 8 these are positions 6 and
  // 7.
  if (!err && flxCharAt(text, len - 2) != '}') err.prependErrorText("GENERAL: '}' missing");
  if (!err && flxCharAt(text, len - 1) != ';') err.prependErrorText("GENERAL: ';' missing");
}

long FLXData::matlabOptionOf(const String& text) {
  FLXError err;
  const int k = text.index("OPTIONS", 1);
  // Without an OPTIONS keyword the option counts as off.
  if (k < 0) return 0;
  String block;
  if (!flxBlockBody(text, k, "OPTIONS", "OPTIONS", block, err)) return 0;
  const FLXOptions options(block, err, FLXOptions::QUIET);
  return !err ? options.matlabForFluxEqConstrMatr() : 0;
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
