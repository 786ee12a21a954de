#pragma once
// The METAMEASUREMENT sub-block of a POOLS item: what was measured on the
// metabolite (a pool size with its deviation, label, isotopomer and cumomer
// measurements), each entry optional; SIZE must come first.
#include <ostream>

#include "flxdata/flxerr.h"
#include "flxdata/flxpoolsub.h"
#include "string_gpp/String_gpp.h"

class FLXMetaMeas : public FLXPoolSubBlock {
 public:
  FLXMetaMeas();
  FLXMetaMeas(String text, FLXError& err);

  double sizeDeviation() const { return _sizeDeviation; }
  int hasSizeDeviation() const { return _hasSizeDeviation; }

  void printOut(std::ostream& os) const;

 private:
  double _sizeDeviation = 0.0;
  int _hasSizeDeviation = 0;
};
