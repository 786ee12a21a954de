#include "flxdata/flxopt.h"

#include <iostream>

#include "flxdata/flxparse.h"

namespace {

// Returns '\0' outside the text, so the "=" check never reads past the end of block.
char charAt(const String& t, int i) {
  return i >= 0 && i < static_cast<int>(t.length()) ? t[i] : '\0';
}

}  // namespace

FLXOptions::FLXOptions() { setDefaultOptions(); }

void FLXOptions::setDefaultOptions() {
  _combinedEducts = 1;
  _calcUnmarkedInputIso = 1;
  _matlabForFluxEqConstrMatr = 0;
  _alphaSetToOne = 0;
}

// Defaults are set first, so every option not yet read when a fault returns early keeps its
// default.
FLXOptions::FLXOptions(String block, FLXError& err, Trace trace) {
  setDefaultOptions();
  const char* const keys[4] = {"COMBINED_EDUCTS", "CALC_UNMARKED_INPUT_ISO",
                               "MATLAB_FOR_FLUX_EQ_CONSTR_MATR", "ALPHA_SET_TO_ONE"};
  int* const values[4] = {&_combinedEducts, &_calcUnmarkedInputIso, &_matlabForFluxEqConstrMatr,
                          &_alphaSetToOne};
  for (int i = 0; i < 4; ++i) {
    // Only the first occurrence of each key is read; a missing key keeps its default.
    const int k = block.index(keys[i]);
    if (k < 0) continue;  // keeps its default
    // The block has no white space, so "=" must directly follow the key. For "COMBINED_EDUCTS=1;",
    // the key length is 15 and v is 16, so the check reads position 15.
    const int v = k + static_cast<int>(String(keys[i]).length()) + 1;
    if (charAt(block, v - 1) != '=') {
      err.prependErrorText(String("OPTIONS:") + keys[i] + ": '=' missing");
      return;
    }
    // The value is the option's own entry: the text up to its ";".
    const int s = block.index(";", v);
    const String value = s >= 0 ? flxSlice(block, v, s) : String();
    // Only the exact values "0" and "1" are accepted; "01" or "2" are rejected.
    if (s < 0 || (value != "0" && value != "1")) {
      err.prependErrorText(String("OPTIONS:") + keys[i] + ": missing 0 or 1 and/or ;");
      return;
    }
    *values[i] = value == "1" ? 1 : 0;
    // Only ALPHA_SET_TO_ONE is announced, and only when the caller asked for ANNOUNCE_ALPHA.
    if (i == 3 && trace == ANNOUNCE_ALPHA)
      std::cout << "DEBUG: FLXOptions::FLXOptions(String, err): _alphaSetToOne: " << _alphaSetToOne
                << std::endl;
  }
}

// Prints all four options, including those left at their defaults.
std::ostream& FLXOptions::printOut(std::ostream& os) const {
  os << "OPTIONS :=\n   {\n";
  os << "   COMBINED_EDUCTS = " << _combinedEducts << ";\n";
  os << "   CALC_UNMARKED_INPUT_ISO = " << _calcUnmarkedInputIso << ";\n";
  os << "   MATLAB_FOR_FLUX_EQ_CONSTR_MATR = " << _matlabForFluxEqConstrMatr << ";\n";
  os << "   ALPHA_SET_TO_ONE = " << _alphaSetToOne << ";\n";
  os << "   };\n";
  return os;
}
