/*
 * Checks nothing of its own, then builds the metabolite's peak groups with
 * FTBLFrame::namedChildren, handing it _metaName and _blockName as well.
 */
#include "ftbldata/ftblpeakmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLPeakMeasurementMetabolite::FTBLPeakMeasurementMetabolite(const StringMatrix& m, String label,
                                                             String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _peakGroups =
      FTBLFrame::namedChildren<FTBLPeakGroups>(m, label, _metaName, _blockName, errors, warnings);
}

void FTBLPeakMeasurementMetabolite::checkSyntax(const StringMatrix&, String) {}
