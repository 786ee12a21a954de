#include "ftbldata/ftbllabelmeasmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite() = default;

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite(const StringMatrix &m,
                                                               String label, String &errors,
                                                               String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _metaName = m(0, 0);
  _blockName = FTBLFrame::withFirstCell(label, _metaName);
  _cumomerGroups = FTBLCumomerGroups(StringMatrix(m, 0, 1, m.rows() - 1, m.cols() - 1),
                                     _blockName, errors, warnings);
}

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite(
    const FTBLLabelMeasurementMetabolite &other) = default;
FTBLLabelMeasurementMetabolite &
FTBLLabelMeasurementMetabolite::operator=(const FTBLLabelMeasurementMetabolite &other) = default;
FTBLLabelMeasurementMetabolite::~FTBLLabelMeasurementMetabolite() = default;

void FTBLLabelMeasurementMetabolite::checkSyntax(const StringMatrix &, String) {}
