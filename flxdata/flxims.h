#pragma once
// One entry of an ISOTOPOMERS block: the value of a weighted sum of isotopomer
// fractions, [name ":="] terms "=" value ["+-" deviation] ";", each term an
// optional sign, an optional coefficient and a pattern "#" followed by 0s and 1s.
#include <ostream>

#include "flxdata/flxerr.h"
#include "flxdata/flxwsum.h"
#include "string_gpp/String_gpp.h"

class FLXIsoMeas : public FLXWeightedSum {
 public:
  FLXIsoMeas();
  FLXIsoMeas(String text, FLXError& err);

  const String& isoMeasName() const { return _isoMeasName; }

  void printOut(std::ostream& os) const;

 private:
  String _isoMeasName;
};
