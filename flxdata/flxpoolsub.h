#pragma once
// What the SIMULATION and METAMEASUREMENT sub-blocks of a POOLS item share:
// a pool size and the LABELS, ISOTOPOMERS and CUMOMERS lists of the
// metabolite, each entry optional, read and written the same way in both.
#include <ostream>

#include "flxdata/flxbrck.h"
#include "flxdata/flxcum.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxiso.h"
#include "flxdata/flxlabls.h"
#include "string_gpp/String_gpp.h"

class FLXPoolSubBlock : private FLXBracket {
 public:
  const FLXLabels& labels() const { return _labels; }
  const FLXIsotopomers& isotopomers() const { return _isotopomers; }
  const FLXCumomers& cumomers() const { return _cumomers; }
  double sizeValue() const { return _sizeValue; }
  int hasLabels() const { return _hasLabels; }
  int hasIsotopomers() const { return _hasIsotopomers; }
  int hasCumomers() const { return _hasCumomers; }
  int hasSize() const { return _hasSize; }

 protected:
  FLXPoolSubBlock();

  // Reads the LABELS, ISOTOPOMERS and CUMOMERS entries of text, each
  // optional, and stops at the first fault. Every message has context
  // (": SIMULATION", ...) in front; isotopomersAssignKey is the name the
  // message of a missing ":=" behind ISOTOPOMERS gives the list.
  void readLists(const String& text, const char* context, const char* isotopomersAssignKey,
                 FLXError& err);
  // Writes the lists that were given: LABELS, ISOTOPOMERS, CUMOMERS.
  void printLists(std::ostream& os) const;

  double _sizeValue = 0.0;
  int _hasSize = 0;

 private:
  FLXLabels _labels;
  FLXIsotopomers _isotopomers;
  FLXCumomers _cumomers;
  int _hasLabels = 0;
  int _hasIsotopomers = 0;
  int _hasCumomers = 0;
};
