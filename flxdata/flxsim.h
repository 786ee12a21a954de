#pragma once
// The SIMULATION sub-block of a POOLS item: what the simulation is given for
// the metabolite (a pool size, label entries, isotopomer fractions, cumomer
// groups), each entry optional.
#include <ostream>

#include "flxdata/flxbrck.h"
#include "flxdata/flxcum.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxiso.h"
#include "flxdata/flxlabls.h"
#include "string_gpp/String_gpp.h"

class FLXSimulation : private FLXBracket {
 public:
  FLXSimulation();
  FLXSimulation(String text, FLXError& err);

  const FLXLabels& labels() const { return _labels; }
  const FLXIsotopomers& isotopomers() const { return _isotopomers; }
  const FLXCumomers& cumomers() const { return _cumomers; }
  double sizeValue() const { return _sizeValue; }
  int hasLabels() const { return _hasLabels; }
  int hasIsotopomers() const { return _hasIsotopomers; }
  int hasCumomers() const { return _hasCumomers; }
  int hasSize() const { return _hasSize; }

  void printOut(std::ostream& os) const;

 private:
  double _sizeValue = 0.0;
  FLXIsotopomers _isotopomers;
  FLXLabels _labels;
  FLXCumomers _cumomers;
  int _hasLabels = 0;
  int _hasIsotopomers = 0;
  int _hasCumomers = 0;
  int _hasSize = 0;
};
