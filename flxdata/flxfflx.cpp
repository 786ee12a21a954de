/*
 * Parses one free-flux item step by step, each step cutting the consumed part off the remaining
 * text r. The optional name comes first, then the variable before the first "=", then the start
 * value up to the end of the first RXdouble match. The optional bracketed range sets stepFlag, and
 * the optional parenthesised weight comes last. The constructor delegates to the default one, so
 * every part the text lacks keeps its default: weight 1, no range, zeros. The accessors return the
 * stored fields unchanged, and printOut writes the range in the form stepFlag chose.
 */
#include "flxdata/flxfflx.h"

#include <climits>
#include <cmath>

#include "flxdata/flxparse.h"

namespace {

// The text before / after the first c of t; empty when t holds no c.
String beforeChar(const String& t, char c) {
  const int at = t.index(c, 0);
  return at < 0 ? String() : flxSlice(t, 0, at);
}
String afterChar(const String& t, char c) {
  const int at = t.index(c, 0);
  return at < 0 ? String() : flxSlice(t, at + 1, t.length());
}

// A step count truncated towards zero, kept inside the range of int.
int stepCount(double d) {
  // Casting NaN or an out-of-range double to int is undefined, so NaN counts as 0 and large values
  // clamp. For example, 12.9 gives 12 and -3.7 gives -3.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}
}  // namespace

FLXFreeFlux::FLXFreeFlux()
    : _freeFluxName(),
      _variableName(),
      _value(0.0),
      _lowerBound(0.0),
      _upperBound(0.0),
      _step(0.0),
      _noOfSteps(0),
      _stepFlag(0),
      _edWeight(1.0) {}

FLXFreeFlux::FLXFreeFlux(const String& text, FLXError& err) : FLXFreeFlux() {
  String r = text;
  const int assign = text.index(":=", 0);
  // Without ":=" the name stays empty here and takes the variable name further down.
  if (assign >= 0) {
    _freeFluxName = flxSlice(text, 0, assign);
    r = flxSlice(text, assign + 2, text.length());
  }
  // With no "=" in r, both the variable name and the rest become empty, so the value reads as 0
  // and no range or weight is found.
  _variableName = beforeChar(r, '=');
  r = afterChar(r, '=');
  if (_freeFluxName.length() == 0) _freeFluxName = _variableName;

  // The start value: the text through the end of the first decimal number.
  int numberLen = 0;
  const int numberAt = RXdouble.search(r.chars(), r.length(), numberLen, 0);
  if (numberAt >= 0) {
    _value = flxNumber(flxSlice(r, 0, numberAt + numberLen), err);
    r = flxSlice(r, numberAt + numberLen, r.length());
  } else {
    // With no number, the rest is dropped as well, so neither a range nor a weight can be read
    // after it.
    _value = 0.0;
    r = String();
  }

  const Regex range("\\[.*:.*:.*\\]", 0, 40, nullptr);
  int rangeLen = 0;
  const int rangeAt = range.search(r.chars(), r.length(), rangeLen, 0);
  if (rangeAt >= 0) {
    // Example: the rest "[0:#10:1](2);" gives bounds "0:#10:1", rest "#10:1" and middle "#10".
    // That makes lower 0 and upper 1, and the '#' selects stepFlag 2 with noOfSteps 10.
    const String bounds = flxSlice(r, rangeAt + 1, r.index(']', rangeAt));
    const String rest = afterChar(bounds, ':');
    const String middle = beforeChar(rest, ':');
    _lowerBound = flxNumber(beforeChar(bounds, ':'), err);
    _upperBound = flxNumber(afterChar(rest, ':'), err);
    if (middle.index('#', 0) >= 0) {
      _stepFlag = 2;
      _noOfSteps = stepCount(flxNumber(afterChar(middle, '#'), err));
    } else {
      _stepFlag = 1;
      _step = flxNumber(middle, err);
    }
  }

  const Regex weight("(.*)", 0, 40, nullptr);
  int weightLen = 0;
  const int weightAt = weight.search(r.chars(), r.length(), weightLen, 0);
  // The weight is the text from just after the match start up to the first ')' after it. Without a
  // match, _edWeight keeps its default of 1.
  if (weightAt >= 0) _edWeight = flxNumber(flxSlice(r, weightAt + 1, r.index(')', weightAt)), err);
}

const String& FLXFreeFlux::freeFluxName() const { return _freeFluxName; }
const String& FLXFreeFlux::variableName() const { return _variableName; }
double FLXFreeFlux::value() const { return _value; }
double FLXFreeFlux::lowerBound() const { return _lowerBound; }
double FLXFreeFlux::upperBound() const { return _upperBound; }
double FLXFreeFlux::step() const { return _step; }
double FLXFreeFlux::edWeight() const { return _edWeight; }
int FLXFreeFlux::noOfSteps() const { return _noOfSteps; }
int FLXFreeFlux::stepFlag() const { return _stepFlag; }

// The weight is always written, so an item with no weight prints back as " (1)". A stepFlag of 0
// writes no range.
void FLXFreeFlux::printOut(std::ostream& os) const {
  if (_freeFluxName.length() > 0) os << _freeFluxName << ":=";
  os << _variableName << "=" << _value;
  if (_stepFlag == 1) os << "[" << _lowerBound << ":" << _step << ":" << _upperBound << "]";
  if (_stepFlag == 2) os << "[" << _lowerBound << ":#" << _noOfSteps << ":" << _upperBound << "]";
  os << " (" << _edWeight << ");\n";
}
