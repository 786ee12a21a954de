/*
 * Holds the label input groups of one LABEL_INPUT metabolite. Its check is empty, so the
 * constructor always appends exactly one FTBLLabelInputGroup built from all the metabolite's rows.
 * labelInputGroup() guards its index with FLUX_CHECK.
 */
#include "ftbldata/ftbllabelinputgroups.h"

#include "misc/check.h"

FTBLLabelInputGroups::FTBLLabelInputGroups(const StringMatrix& m, String label, String& errors,
                                           String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  // All rows go into one group under the same label, so noOfGroups() is 1 after this constructor.
  _labelInputGroups.push_back(FTBLLabelInputGroup(m, label, errors, warnings));
}

const FTBLLabelInputGroup& FTBLLabelInputGroups::labelInputGroup(unsigned int i) const {
  FLUX_CHECK(i < _labelInputGroups.size());
  return _labelInputGroups[i];
}

// Left empty, so that errors come only from the group's FTBLLabel rows.
void FTBLLabelInputGroups::checkSyntax(const StringMatrix&, String) {}
