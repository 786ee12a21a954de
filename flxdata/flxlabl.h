/*
 * Holds one parsed label as plain values whose defaults stay when the parse stops early.
 * hasDeviation is filled by flxReadValue together with the deviation, while printOut tests only
 * the deviation.
 */
#pragma once
// One label entry of a LABELS list: [name ":="] variable "=" value ["+-" deviation] ";"
#include <ostream>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXLabel {
 public:
  FLXLabel();
  FLXLabel(String text, FLXError& err);

  const String& labelName() const { return _labelName; }
  const String& variableName() const { return _variableName; }
  double value() const { return _value; }
  double deviation() const { return _deviation; }
  int hasDeviation() const { return _hasDeviation; }

  void printOut(std::ostream& os) const;

 private:
  String _labelName;
  String _variableName;
  double _value = 0.0;
  double _deviation = 0.0;
  int _hasDeviation = 0;
};
