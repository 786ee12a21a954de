#pragma once
// What a cumomer entry (FLXCumMeas) and an isotopomer entry (FLXIsoMeas)
// share: the value of a weighted sum of label patterns,
// terms "=" value ["+-" deviation] ";", each term an optional sign, an
// optional coefficient and a pattern; the kind of pattern is the entry's.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXWeightedSum {
 public:
  const String& parameter(int i) const;
  double factor(int i) const;
  int noOfParameters() const { return static_cast<int>(_parameterList.size()); }
  double value() const { return _value; }
  double deviation() const { return _deviation; }
  int hasDeviation() const { return _hasDeviation; }

 protected:
  FLXWeightedSum();

  // Reads the terms of text from position p on (each one found by
  // termPattern), then "=" value ["+-" deviation] ";".
  void readSum(const String& text, int p, const char* termPattern, FLXError& err);
  // Writes [name ":="] terms "=" value ["+-" deviation] ";" and a line end.
  void printSum(std::ostream& os, const String& name) const;

 private:
  std::vector<String> _parameterList;
  std::vector<double> _factorList;
  double _value = 0.0;
  double _deviation = 0.0;
  int _hasDeviation = 0;
};
