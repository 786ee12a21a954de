#pragma once
// FTBLPeakGroups: the peak groups of one PEAK_MEASUREMENTS metabolite, one per
// non-empty PEAK_NO cell in row order. Rows above the first PEAK_NO are
// ignored.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblpeakgroup.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLPeakGroups : public FTBLEntryFrame {
 public:
  FTBLPeakGroups() = default;
  // The metabolite's rows without the name column, the metabolite's label
  // (with "=" and its name), and the caller's strings. Group j (from 1) is
  // labelled label + ">PEAK_NO#" + j.
  FTBLPeakGroups(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfGroups() const { return (int)_peakGroups.size(); }
  // Group i (from 0); i must be below noOfGroups().
  const FTBLPeakGroup& peakGroup(unsigned int i) const;

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLPeakGroup> _peakGroups;
};
