#pragma once
// One flux measurement: [name ":="] variable "=" value ["+-" deviation] ";".
#include <ostream>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXMeasurement {
 public:
  FLXMeasurement();
  FLXMeasurement(const String& text, FLXError& err);

  const String& measurementName() const;
  const String& variableName() const;
  double value() const;
  // The standard deviation; 0 when none is written.
  double deviation() const;

  void printOut(std::ostream& os) const;

 private:
  String _measurementName;
  String _variableName;
  double _value;
  double _deviation;
};
