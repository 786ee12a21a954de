/*
 * Splits one metabolite's rows into cumomer groups with FTBLFrame::buildNestedGroups. Each group
 * is labelled under the metabolite's label, and its messages go straight to the caller's strings.
 */
#include "ftbldata/ftblcumomergroups.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLCumomerGroups::FTBLCumomerGroups(const StringMatrix& m, String label, String& errors,
                                     String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // The check is empty, so this return never triggers today.
  if (!ownCheckPassed()) return;
  _blockName = label;
  FTBLFrame::buildNestedGroups(m, label, "CUM_GROUP", _cumomerGroups, errors, warnings);
}

const FTBLCumomerGroup& FTBLCumomerGroups::cumomerGroup(unsigned int i) const {
  FLUX_CHECK(i < _cumomerGroups.size());
  return _cumomerGroups[i];
}

void FTBLCumomerGroups::checkSyntax(const StringMatrix&, String) {}
