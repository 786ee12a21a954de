#pragma once
// One entry of a cumomer group: the value of a weighted sum of cumomer
// fractions, [name ":="] terms "=" value ["+-" deviation] ";", each term an
// optional sign, an optional coefficient and one or more cumomer patterns
// ("$" followed by 0, 1, x or X, or "#" followed by digits). Without a written
// name the entry is named by its text before the first "=".
#include <ostream>

#include "flxdata/flxerr.h"
#include "flxdata/flxwsum.h"
#include "string_gpp/String_gpp.h"

class FLXCumMeas : public FLXWeightedSum {
 public:
  FLXCumMeas();
  FLXCumMeas(String text, FLXError& err);

  const String& cumMeasName() const { return _cumMeasName; }

  void printOut(std::ostream& os) const;

 private:
  String _cumMeasName;
};
