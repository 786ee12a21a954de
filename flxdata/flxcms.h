#pragma once
// One entry of a cumomer group: the value of a weighted sum of cumomer
// fractions, [name ":="] terms "=" value ["+-" deviation] ";", each term an
// optional sign, an optional coefficient and one or more cumomer patterns
// ("$" followed by 0, 1, x or X, or "#" followed by digits). Without a written
// name the entry is named by its text before the first "=".
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXCumMeas {
 public:
  FLXCumMeas();
  FLXCumMeas(String text, FLXError& err);

  const String& cumMeasName() const { return _cumMeasName; }
  const String& parameter(int i) const;
  double factor(int i) const;
  int noOfParameters() const { return static_cast<int>(_parameterList.size()); }
  double value() const { return _value; }
  double deviation() const { return _deviation; }
  int hasDeviation() const { return _hasDeviation; }

  void printOut(std::ostream& os) const;

 private:
  String _cumMeasName;
  std::vector<String> _parameterList;
  std::vector<double> _factorList;
  double _value = 0.0;
  double _deviation = 0.0;
  int _hasDeviation = 0;
};
