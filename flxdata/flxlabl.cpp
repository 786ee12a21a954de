/*
 * Reads a label entry with the shared helpers: first the optional name, then the "=", whose
 * negative position ends the parse, then the value and optional deviation after it.
 */
#include "flxdata/flxlabl.h"

#include "flxdata/flxparse.h"

FLXLabel::FLXLabel() {}

FLXLabel::FLXLabel(String text, FLXError& err) {
  const int p = flxReadEntryName(text, _labelName);
  const int e = flxFindEquals(text, p, err);
  if (e < 0) return;
  _variableName = flxSlice(text, p, e);
  flxReadValue(text, e + 1, _value, _deviation, _hasDeviation, err);
}

void FLXLabel::printOut(std::ostream& os) const {
  if (_labelName.length() > 0) os << _labelName << ":=";
  os << _variableName << "=" << _value;
  // A deviation of 0 is not written, even when the text gave "+-0".
  if (_deviation != 0) os << "+-" << _deviation;
  os << ";\n";
}
