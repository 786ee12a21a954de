#include "ftbldata/ftbllabelinputmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLLabelInputMetabolite::FTBLLabelInputMetabolite() = default;

FTBLLabelInputMetabolite::FTBLLabelInputMetabolite(const StringMatrix &m, String label,
                                                   String &errors, String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _metaName = m(0, 0);
  _blockName = FTBLFrame::withFirstCell(label, _metaName);
  _labelInputGroups = FTBLLabelInputGroups(StringMatrix(m, 0, 1, m.rows() - 1, m.cols() - 1),
                                           _blockName, errors, warnings);
}

FTBLLabelInputMetabolite::FTBLLabelInputMetabolite(const FTBLLabelInputMetabolite &other) =
    default;
FTBLLabelInputMetabolite &
FTBLLabelInputMetabolite::operator=(const FTBLLabelInputMetabolite &other) = default;
FTBLLabelInputMetabolite::~FTBLLabelInputMetabolite() = default;

void FTBLLabelInputMetabolite::checkSyntax(const StringMatrix &, String) {}
