#pragma once
// The METAMEASUREMENT sub-block of a POOLS item: what was measured on the
// metabolite (a pool size with its deviation, label, isotopomer and cumomer
// measurements), each entry optional; SIZE must come first.
#include <ostream>

#include "flxdata/flxbrck.h"
#include "flxdata/flxcum.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxiso.h"
#include "flxdata/flxlabls.h"
#include "string_gpp/String_gpp.h"

class FLXMetaMeas : private FLXBracket {
 public:
  FLXMetaMeas();
  FLXMetaMeas(String text, FLXError& err);

  const FLXLabels& labels() const { return _labels; }
  const FLXIsotopomers& isotopomers() const { return _isotopomers; }
  const FLXCumomers& cumomers() const { return _cumomers; }
  double sizeValue() const { return _sizeValue; }
  double sizeDeviation() const { return _sizeDeviation; }
  int hasLabels() const { return _hasLabels; }
  int hasIsotopomers() const { return _hasIsotopomers; }
  int hasCumomers() const { return _hasCumomers; }
  int hasSize() const { return _hasSize; }
  int hasSizeDeviation() const { return _hasSizeDeviation; }

  void printOut(std::ostream& os) const;

 private:
  double _sizeValue = 0.0;
  double _sizeDeviation = 0.0;
  FLXLabels _labels;
  FLXIsotopomers _isotopomers;
  FLXCumomers _cumomers;
  int _hasLabels = 0;
  int _hasIsotopomers = 0;
  int _hasCumomers = 0;
  int _hasSize = 0;
  int _hasSizeDeviation = 0;
};
