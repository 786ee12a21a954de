/*
 * Builds one LABEL_INPUT metabolite. Its own check is empty, so its messages go to the caller, and
 * then its input groups are read from the same rows.
 */
#include "ftbldata/ftbllabelinputmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLLabelInputMetabolite::FTBLLabelInputMetabolite(const StringMatrix& m, String label,
                                                   String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // An early return leaves _labelInputGroups default-constructed.
  if (!ownCheckPassed()) return;
  _labelInputGroups = FTBLFrame::namedChildren<FTBLLabelInputGroups>(m, label, _metaName,
                                                                     _blockName, errors, warnings);
}

void FTBLLabelInputMetabolite::checkSyntax(const StringMatrix&, String) {}
