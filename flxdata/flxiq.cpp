/*
 * Parses one inequality in this order: an optional name before ":=", then the terms, then the
 * comparison and the value. flxReadTerms fills the flux and factor vectors in parallel, so flux(i)
 * and factor(i) share one bound. The first fault ends the parse, and the fields not yet read keep
 * their defaults (LE, value 0).
 */
#include "flxdata/flxiq.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXInequality::FLXInequality()
    : _inequalityName(), _fluxList(), _factorList(), _value(0.0), _flag(LE) {}

FLXInequality::FLXInequality(const String& text, FLXError& err)
    : _inequalityName(), _fluxList(), _factorList(), _value(0.0), _flag(LE) {
  int p = 0;
  const int assign = text.index(":=", 0);
  if (assign >= 0) {
    _inequalityName = flxSlice(text, 0, assign);
    p = assign + 2;
  } else {
    // An unnamed inequality is named after its whole text, ";" included.
    _inequalityName = text;
  }
  p = flxReadTerms(text, p, _fluxList, _factorList, err);
  if (err) return;
  // The "=" is searched only from where the terms end, so the "=" of ":=" is never counted.
  if (text.index('=', p) < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  const char* op = nullptr;
  // Both operators are looked for over the whole text, and "<=" wins when both appear. The value
  // is the text between the first occurrence of the chosen operator and the first ";".
  if (text.contains("<=")) {
    _flag = LE;
    op = "<=";
  } else if (text.contains(">=")) {
    _flag = GE;
    op = ">=";
  } else {
    err.prependErrorText(": '<=' or '>=' missing");
    return;
  }
  const int semicolon = text.index(';', 0);
  if (semicolon < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  // Example "c1:=v1+v2>=5;": op is ">=" at 9, semicolon at 12, so the value slice is "5" and the
  // flag is GE.
  _value = flxNumber(flxSlice(text, text.index(op, 0) + 2, semicolon), err);
}

const String& FLXInequality::inequalityName() const { return _inequalityName; }

const String& FLXInequality::flux(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfFluxes());
  return _fluxList[i];
}

double FLXInequality::factor(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfFluxes());
  return _factorList[i];
}

int FLXInequality::noOfFluxes() const { return static_cast<int>(_fluxList.size()); }

double FLXInequality::value() const { return _value; }

FLXInequality::COMPTYPE FLXInequality::flag() const { return _flag; }

void FLXInequality::printOut(std::ostream& os) const {
  if (_inequalityName.length() > 0) os << _inequalityName << ":=";
  flxPrintTerms(os, _fluxList, _factorList);
  os << (_flag == LE ? "<=" : ">=") << _value << ";\n";
}
