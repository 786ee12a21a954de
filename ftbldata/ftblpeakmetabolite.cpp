#include "ftbldata/ftblpeakmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite() = default;

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite(const StringMatrix& m, String label,
                                                             String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _peakGroups =
      FTBLFrame::namedChildren<FTBLPeakGroups>(m, label, _metaName, _blockName, errors, warnings);
}

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite(
    const FTBLPeakMeasurementMetabolite& other) = default;
FTBLPeakMeasurementMetabolite& FTBLPeakMeasurementMetabolite::operator=(
    const FTBLPeakMeasurementMetabolite& other) = default;
FTBLPeakMeasurementMetabolite::~FTBLPeakMeasurementMetabolite() = default;

void FTBLPeakMeasurementMetabolite::checkSyntax(const StringMatrix&, String) {}
