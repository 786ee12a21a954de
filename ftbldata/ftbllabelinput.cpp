#include "ftbldata/ftbllabelinput.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 3;
}

FTBLLabelInput::FTBLLabelInput() = default;

FTBLLabelInput::FTBLLabelInput(const StringMatrix &m, String label, int blockIndex,
                               String &errors, String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  const std::vector<StringMatrix> entries = FTBLFrame::groupedEntries(m, kColumns);
  for (size_t k = 0; k < entries.size(); ++k)
    _metabolites.push_back(FTBLLabelInputMetabolite(
        entries[k], FTBLFrame::entryLabel(label, "METABOLITE", (long)k + 1), errors, warnings));
}

FTBLLabelInput::FTBLLabelInput(const FTBLLabelInput &other) = default;
FTBLLabelInput &FTBLLabelInput::operator=(const FTBLLabelInput &other) = default;
FTBLLabelInput::~FTBLLabelInput() = default;

const FTBLLabelInputMetabolite &FTBLLabelInput::metabolite(unsigned int i) const {
  FLUX_CHECK(i < _metabolites.size());
  return _metabolites[i];
}

void FTBLLabelInput::checkSyntax(const StringMatrix &m, String label) {
  tableCheck(m, label, {"META_NAME", "ISOTOPOMER", "VALUE"}, "0601", "0605");
}
