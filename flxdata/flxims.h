#pragma once
// One entry of an ISOTOPOMERS block: the value of a weighted sum of isotopomer
// fractions, [name ":="] terms "=" value ["+-" deviation] ";", each term an
// optional sign, an optional coefficient and a pattern "#" followed by 0s and 1s.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXIsoMeas {
 public:
  FLXIsoMeas();
  FLXIsoMeas(String text, FLXError& err);

  const String& isoMeasName() const { return _isoMeasName; }
  const String& parameter(int i) const;
  double factor(int i) const;
  int noOfParameters() const { return static_cast<int>(_parameterList.size()); }
  double value() const { return _value; }
  double deviation() const { return _deviation; }
  int hasDeviation() const { return _hasDeviation; }

  void printOut(std::ostream& os) const;

 private:
  String _isoMeasName;
  std::vector<String> _parameterList;
  std::vector<double> _factorList;
  double _value = 0.0;
  double _deviation = 0.0;
  int _hasDeviation = 0;
};
