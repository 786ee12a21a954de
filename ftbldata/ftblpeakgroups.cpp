/*
 * Checks nothing of its own, passes that result on, and only then leaves the division into PEAK_NO
 * groups to FTBLFrame::buildNestedGroups.
 */
#include "ftbldata/ftblpeakgroups.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLPeakGroups::FTBLPeakGroups(const StringMatrix& m, String label, String& errors,
                               String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  FTBLFrame::buildNestedGroups(m, label, "PEAK_NO", _peakGroups, errors, warnings);
}

const FTBLPeakGroup& FTBLPeakGroups::peakGroup(unsigned int i) const {
  // An index of noOfGroups() or more fails the check instead of reading past the vector.
  FLUX_CHECK(i < _peakGroups.size());
  return _peakGroups[i];
}

void FTBLPeakGroups::checkSyntax(const StringMatrix&, String) {}
