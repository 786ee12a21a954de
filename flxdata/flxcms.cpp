#include "flxdata/flxcms.h"

#include <cstdlib>

#include "flxdata/flxparse.h"
#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

FLXCumMeas::FLXCumMeas() {}

FLXCumMeas::FLXCumMeas(String text, FLXError& err) {
  int p = 0;
  const int k = text.index(":=");
  if (k >= 0) {
    _cumMeasName = flxSlice(text, 0, k);
    p = k + 2;
  } else {
    _cumMeasName = flxSlice(text, 0, text.index("="));
  }

  // Terms: each search runs over the rest of the whole entry.
  const Regex termRx("[+-]?[0-9\\.]*\\($[01xX]+\\|#[0-9]*\\)+", 0, 40, 0);
  const Regex coefficientRx("^[+-]?[0-9\\.]+", 0, 40, 0);
  const int len = static_cast<int>(text.length());
  for (;;) {
    int termLen = 0;
    const int pos = termRx.search(text.chars(), len, termLen, p);
    if (pos < 0 || termLen <= 0) break;
    const String term = flxSlice(text, pos, pos + termLen);
    const int c = coefficientRx.match(term.chars(), termLen, 0);
    double f = 1.0;
    String pattern = term;
    if (c > 0) {
      f = std::atof(flxSlice(term, 0, c).chars());
      pattern = flxSlice(term, c, termLen);
    } else if (term[0] == '+' || term[0] == '-') {
      f = term[0] == '-' ? -1.0 : 1.0;
      pattern = flxSlice(term, 1, termLen);
    }
    _factorList.push_back(f);
    _parameterList.push_back(pattern);
    p = pos + termLen;
  }

  const int e = text.index("=", p);
  if (e < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  const int s = text.index(";");
  if (s < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  const int pm = text.index("+-");
  if (pm >= 0 && pm < s) {
    _value = std::atof(flxSlice(text, e + 1, pm).chars());
    _deviation = std::atof(flxSlice(text, pm + 2, s).chars());
    _hasDeviation = 1;
  } else {
    _value = std::atof(flxSlice(text, e + 1, s).chars());
    _hasDeviation = 0;
  }
}

const String& FLXCumMeas::parameter(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_parameterList.size()));
  return _parameterList[i];
}

double FLXCumMeas::factor(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_factorList.size()));
  return _factorList[i];
}

void FLXCumMeas::printOut(std::ostream& os) const {
  if (_cumMeasName.length() > 0) os << _cumMeasName << ":=";
  flxPrintTerms(os, _parameterList, _factorList);
  os << "=" << _value;
  if (_hasDeviation == 1) os << "+-" << _deviation;
  os << ";\n";
}
