#include "ftbldata/ftblpeakmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite() = default;

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite(const StringMatrix &m, String label,
                                                             String &errors, String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _metaName = m(0, 0);
  _blockName = FTBLFrame::withFirstCell(label, _metaName);
  _peakGroups = FTBLPeakGroups(StringMatrix(m, 0, 1, m.rows() - 1, m.cols() - 1), _blockName,
                               errors, warnings);
}

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite(
    const FTBLPeakMeasurementMetabolite &other) = default;
FTBLPeakMeasurementMetabolite &
FTBLPeakMeasurementMetabolite::operator=(const FTBLPeakMeasurementMetabolite &other) = default;
FTBLPeakMeasurementMetabolite::~FTBLPeakMeasurementMetabolite() = default;

void FTBLPeakMeasurementMetabolite::checkSyntax(const StringMatrix &, String) {}
