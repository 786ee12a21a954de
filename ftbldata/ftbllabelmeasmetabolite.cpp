/*
 * Builds one LABEL_MEASUREMENTS metabolite. Its own check is empty, so its messages go to the
 * caller, and then its cumomer groups are read from the same rows.
 */
#include "ftbldata/ftbllabelmeasmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLLabelMeasurementMetabolite::FTBLLabelMeasurementMetabolite(const StringMatrix& m, String label,
                                                               String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // An early return leaves _cumomerGroups default-constructed and no groups are read.
  if (!ownCheckPassed()) return;
  _cumomerGroups = FTBLFrame::namedChildren<FTBLCumomerGroups>(m, label, _metaName, _blockName,
                                                               errors, warnings);
}

void FTBLLabelMeasurementMetabolite::checkSyntax(const StringMatrix&, String) {}
