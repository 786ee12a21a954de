/*
 * Parses one flux measurement: an optional name, the variable up to "=", and the value up to "+-"
 * or the first ";". When "+-" is present, the deviation runs from "+-" to the ";". A missing "="
 * or ";" ends the parse with the fields still at their defaults.
 */
#include "flxdata/flxms.h"

#include "flxdata/flxparse.h"

FLXMeasurement::FLXMeasurement()
    : _measurementName(), _variableName(), _value(0.0), _deviation(0.0) {}

FLXMeasurement::FLXMeasurement(const String& text, FLXError& err) : FLXMeasurement() {
  int p = 0;
  const int assign = text.index(":=", 0);
  if (assign >= 0) {
    _measurementName = flxSlice(text, 0, assign);
    p = assign + 2;
  } else {
    // An unnamed measurement is named after its whole text, ";" included.
    _measurementName = text;
  }
  // Searching from p skips the "=" inside ":=".
  const int equals = text.index('=', p);
  if (equals < 0) {
    err.prependErrorText(": '=' missing");
    return;
  }
  _variableName = flxSlice(text, p, equals);
  const int semicolon = text.index(';', 0);
  if (semicolon < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  // Example "m1:=v1=3.5+-0.2;": assign is 2, equals is 6 and plusMinus is 10, with the semicolon
  // at 15. That gives variable "v1", value "3.5" and deviation "0.2".
  const int plusMinus = text.index("+-", 0);
  if (plusMinus >= 0) {
    _value = flxNumber(flxSlice(text, equals + 1, plusMinus), err);
    _deviation = flxNumber(flxSlice(text, plusMinus + 2, semicolon), err);
  } else {
    _value = flxNumber(flxSlice(text, equals + 1, semicolon), err);
  }
}

const String& FLXMeasurement::measurementName() const { return _measurementName; }
const String& FLXMeasurement::variableName() const { return _variableName; }
double FLXMeasurement::value() const { return _value; }
double FLXMeasurement::deviation() const { return _deviation; }

// A deviation of 0 is not written back, so "+-0" is lost on output.
void FLXMeasurement::printOut(std::ostream& os) const {
  if (_measurementName.length() > 0) os << _measurementName << ":=";
  os << _variableName << "=" << _value;
  if (_deviation != 0.0) os << "+-" << _deviation;
  os << ";\n";
}
