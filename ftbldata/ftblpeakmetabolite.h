#pragma once
// FTBLPeakMeasurementMetabolite: one metabolite of the PEAK_MEASUREMENTS
// block, the row that carries its name and the rows after it up to the next
// name.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblpeakgroups.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLPeakMeasurementMetabolite : public FTBLEntryFrame {
 public:
  FTBLPeakMeasurementMetabolite() = default;
  // The metabolite's rows over all columns of the block, its label
  // (PEAK_MEASUREMENTS:METABOLITE#k), and the caller's strings. Its own label
  // becomes label + "=" + the name.
  FTBLPeakMeasurementMetabolite(const StringMatrix& m, String label, String& errors,
                                String& warnings);

  const FTBLPeakGroups& peakGroups() const { return _peakGroups; }
  const String& metaName() const { return _metaName; }

 private:
  // Nothing to check: the name cell that opened the metabolite is not empty.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLPeakGroups _peakGroups;
  String _metaName;
};
