#include "ftbldata/ftbllabelmeasmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite() = default;

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite(const StringMatrix& m, String label,
                                                               String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _cumomerGroups = FTBLFrame::namedChildren<FTBLCumomerGroups>(m, label, _metaName, _blockName,
                                                               errors, warnings);
}

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite(
    const FTBLLabelMeasurementMetabolite& other) = default;
FTBLLabelMeasurementMetabolite& FTBLLabelMeasurementMetabolite::operator=(
    const FTBLLabelMeasurementMetabolite& other) = default;
FTBLLabelMeasurementMetabolite::~FTBLLabelMeasurementMetabolite() = default;

void FTBLLabelMeasurementMetabolite::checkSyntax(const StringMatrix&, String) {}
