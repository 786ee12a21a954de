#include "ftbldata/ftblformula.h"

#include <cstdlib>

#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// A term: optional sign, optional numeric part, then the parameter name.
const Regex& termPattern() {
  static const Regex rx("[\\+\\-]?\\([0-9]*\\.?[0-9]*\\*?\\)?[#A-Za-z_]+[#A-Za-z0-9_]*");
  return rx;
}
// The factor at the start of a term: sign and a number with at least one
// digit after a decimal point (or digits alone), optionally followed by "*".
const Regex& factorPattern() {
  static const Regex rx(
      "^[\\+ \\-]?\\(\\([0-9]+\\*?\\)\\|\\([0-9]*\\.[0-9]+\\*?\\)\\|"
      "\\([0-9]+\\.[0-9]+\\*?\\)\\)");
  return rx;
}
const Regex& signPattern() {
  static const Regex rx("^[+-]");
  return rx;
}
}  // namespace

FTBLFormula::FTBLFormula(String text) {
  const char* chars = text.chars();
  const int len = text.length();
  int pos = 0;
  while (pos < len) {
    int m = 0;
    const int p = termPattern().search(chars, len, m, pos);
    if (p < 0 || m <= 0) break;
    const String term = text.at(p, m);
    double factor = 1.0;
    int e = factorPattern().match(term.chars(), m, 0);
    if (e > 0) {
      // atof stops at the "*" (or at the parameter) by itself; it only
      // sees the matched sign and number.
      const String number = text.at(p, e);
      factor = std::atof(number.chars());
    } else if (signPattern().match(term.chars(), m, 0) > 0) {
      factor = term[0] == '-' ? -1.0 : 1.0;
      e = 1;
    } else {
      e = 0;
    }
    _factors.push_back(factor);
    _parameters.push_back(String(text.at(p + e, m - e)));
    pos = p + m;
  }
}

int FTBLFormula::noOfEntries() const { return static_cast<int>(_factors.size()); }

double FTBLFormula::factor(unsigned int i) const {
  FLUX_CHECK(i < _factors.size());
  return _factors[i];
}

const String& FTBLFormula::parameter(unsigned int i) const {
  FLUX_CHECK(i < _parameters.size());
  return _parameters[i];
}
