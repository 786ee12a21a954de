/*
 * Holds the isotopomer rows of one LABEL_INPUT metabolite. There are no checks of its own, so the
 * constructor always gets past ownCheckPassed. buildNestedRows then makes one FTBLLabel per row,
 * and FLUX_CHECK guards the index in label().
 */
#include "ftbldata/ftbllabelinputgroup.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLLabelInputGroup::FTBLLabelInputGroup(const StringMatrix& m, String label, String& errors,
                                         String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  // Starting at row 0 keeps the name-bearing row first; each row is labelled with label, ">LABEL#"
  // and its number from 1.
  FTBLFrame::buildNestedRows(m, 0, label, "LABEL", _labels, errors, warnings);
}

const FTBLLabel& FTBLLabelInputGroup::label(unsigned int i) const {
  FLUX_CHECK(i < _labels.size());
  return _labels[i];
}

// Left empty, so that only the FTBLLabel rows report errors.
void FTBLLabelInputGroup::checkSyntax(const StringMatrix&, String) {}
