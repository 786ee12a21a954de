/*
 * Gathers the fragments of one mass-spectrometry metabolite. After an empty own check and passing
 * the messages on, the rows are cut at each non-empty FRAGMENT cell, and each piece is read as one
 * fragment.
 */
#include "ftbldata/ftblmsfractions.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLMassSpectrometryFractions::FTBLMassSpectrometryFractions(const StringMatrix& m, String label,
                                                             String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  // The label already ends in "=" and the metabolite name, so it is kept unchanged.
  _blockName = label;
  FTBLFrame::buildNestedGroups(m, label, "FRACTION", _massSpectrometryFractions, errors, warnings);
}

const FTBLMassSpectrometryFraction& FTBLMassSpectrometryFractions::massSpectrometryFraction(
    unsigned int i) const {
  FLUX_CHECK(i < _massSpectrometryFractions.size());
  return _massSpectrometryFractions[i];
}

void FTBLMassSpectrometryFractions::checkSyntax(const StringMatrix&, String) {}
