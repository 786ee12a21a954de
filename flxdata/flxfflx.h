#pragma once
// One free flux with its start value:
// [name ":="] variable "=" value [range] ["(" weight ")"] ";", where range is
// "[" lower ":" step ":" upper "]" or "[" lower ":#" count ":" upper "]".
#include <ostream>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXFreeFlux {
 public:
  FLXFreeFlux();
  // Malformed numbers read as 0; a number that is not finite (1e400) is
  // reported (flxNumber in flxdata/flxparse.h).
  FLXFreeFlux(const String& text, FLXError& err);

  const String& freeFluxName() const;
  const String& variableName() const;
  double value() const;
  double lowerBound() const;
  double upperBound() const;
  double step() const;
  double edWeight() const;
  int noOfSteps() const;
  // 0 without a range, 1 when the range gives a step width, 2 when it gives
  // a number of steps.
  int stepFlag() const;

  void printOut(std::ostream& os) const;

 private:
  String _freeFluxName;
  String _variableName;
  double _value;
  double _lowerBound;
  double _upperBound;
  double _step;
  int _noOfSteps;
  int _stepFlag;
  double _edWeight;
};
