/*
 * Reads one peak group. PEAK_NO must be digits, and a failure stops the build. Otherwise the label
 * is extended with the number, and a single measurement is made from row 0.
 */
#include "ftbldata/ftblpeakgroup.h"

#include <climits>

#include "ftbldata/ftbldigits.h"
#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLPeakGroup::FTBLPeakGroup(const StringMatrix& m, String label, String& errors,
                             String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  const String peakNo = m(0, 0);
  _blockName = FTBLFrame::withFirstCell(label, peakNo);
  // A number above INT_MAX is held at INT_MAX.
  _peakNo = (int)FTBLDigits::value(peakNo, INT_MAX);
  // Only row 0 is read, so the group holds exactly one measurement. It takes label, not the
  // extended block name.
  _peakMeasurements.push_back(
      FTBLPeakMeasurement(StringMatrix(m, 0, 1, 0, m.cols() - 1), label, errors, warnings));
}

const FTBLPeakMeasurement& FTBLPeakGroup::peakMeasurement(unsigned int i) const {
  FLUX_CHECK(i < _peakMeasurements.size());
  return _peakMeasurements[i];
}

void FTBLPeakGroup::checkSyntax(const StringMatrix& m, String label) {
  // Only the first cell of row 0 is tested. The message has no column field.
  if (!FTBLDigits::isDigits(m(0, 0)))
    _errorMessages += String("SYN_0803:") + label + ":PEAK_NO must be an integer number.\n";
}
