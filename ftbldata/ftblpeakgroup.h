#pragma once
// FTBLPeakGroup: one PEAK_NO of a PEAK_MEASUREMENTS metabolite. Only the row
// that holds the PEAK_NO is read; its nine value and deviation cells form the
// group's single FTBLPeakMeasurement. Further rows of the group are ignored.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblpeakmeasurement.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLPeakGroup : public FTBLEntryFrame {
 public:
  FTBLPeakGroup() = default;
  // The group's rows from PEAK_NO on (the metabolite's name column removed),
  // its label (...>PEAK_NO#j), and the caller's strings. Its own label becomes
  // label + "=" + the PEAK_NO cell as written.
  FTBLPeakGroup(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfPeakMeasurements() const { return (int)_peakMeasurements.size(); }
  // Measurement i (from 0); i must be below noOfPeakMeasurements().
  const FTBLPeakMeasurement& peakMeasurement(unsigned int i) const;
  // The PEAK_NO read as a decimal number; a number above the largest int
  // reads as the largest int.
  int peakNo() const { return _peakNo; }

 private:
  // SYN_0803 (no column field) when PEAK_NO is not digits only.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLPeakMeasurement> _peakMeasurements;
  int _peakNo = 0;
};
