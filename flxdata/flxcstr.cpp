/*
 * Parses one flux equality: the name, then the terms into parallel flux and factor lists, then the
 * number between '=' and ';'. Parsing stops at the first error and leaves the value at 0; the
 * accessors check indices against the flux count.
 */
#include "flxdata/flxcstr.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXConstraint::FLXConstraint() : _constraintName(), _fluxList(), _factorList(), _value(0.0) {}

FLXConstraint::FLXConstraint(const String& text, FLXError& err)
    : _constraintName(), _fluxList(), _factorList(), _value(0.0) {
  int p = 0;
  const int assign = text.index(":=", 0);
  if (assign >= 0) {
    _constraintName = flxSlice(text, 0, assign);
    p = assign + 2;
  } else {
    // An unnamed constraint is named after its text without the ";".
    _constraintName = flxSlice(text, 0, text.index(';', 0));
  }
  // Terms start after ':=' when the constraint is named, else at 0; the returned position lets '='
  // be sought after the terms.
  p = flxReadTerms(text, p, _fluxList, _factorList, err);
  if (err) return;
  const int equals = text.index('=', p);
  if (equals < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  // Searched from position 0, so the value runs from the '=' to the first ';' of the text.
  const int semicolon = text.index(';', 0);
  if (semicolon < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  _value = flxNumber(flxSlice(text, equals + 1, semicolon), err);
}

const String& FLXConstraint::constraintName() const { return _constraintName; }

const String& FLXConstraint::flux(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfFluxes());
  return _fluxList[i];
}

double FLXConstraint::factor(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfFluxes());
  return _factorList[i];
}

int FLXConstraint::noOfFluxes() const { return static_cast<int>(_fluxList.size()); }

double FLXConstraint::value() const { return _value; }

void FLXConstraint::printOut(std::ostream& os) const {
  if (_constraintName.length() > 0) os << _constraintName << ":=";
  flxPrintTerms(os, _fluxList, _factorList);
  os << "=" << _value << ";\n";
}
