#include "ftbldata/ftblmassspectrometry.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 5;
}

FTBLMassSpectrometry::FTBLMassSpectrometry() = default;

FTBLMassSpectrometry::FTBLMassSpectrometry(const StringMatrix &m, String label, int blockIndex,
                                           String &errors, String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  const std::vector<StringMatrix> entries = FTBLFrame::groupedEntries(m, kColumns);
  for (size_t k = 0; k < entries.size(); ++k)
    _metabolites.push_back(FTBLMassSpectrometryMetabolite(
        entries[k], FTBLFrame::entryLabel(label, "METABOLITE", (long)k + 1), errors, warnings));
}

FTBLMassSpectrometry::FTBLMassSpectrometry(const FTBLMassSpectrometry &other) = default;
FTBLMassSpectrometry &FTBLMassSpectrometry::operator=(const FTBLMassSpectrometry &other) = default;
FTBLMassSpectrometry::~FTBLMassSpectrometry() = default;

const FTBLMassSpectrometryMetabolite &FTBLMassSpectrometry::metabolite(unsigned int i) const {
  FLUX_CHECK(i < _metabolites.size());
  return _metabolites[i];
}

int FTBLMassSpectrometry::index(const String &name) const {
  for (int i = (int)_metabolites.size() - 1; i >= 0; --i)
    if (_metabolites[i].metaName() == name)
      return i;
  return -1;
}

void FTBLMassSpectrometry::checkSyntax(const StringMatrix &m, String label) {
  tableCheck(m, label, {"META_NAME", "FRAGMENT", "WEIGHT", "VALUE", "DEVIATION"}, "0901", "0907",
             {"", "FRACTION"});
  // The old name of the second column passes, with a warning that has no code.
  if (m.rows() >= 1 && m.cols() >= 2 && m(0, 1) == "FRACTION")
    _warningMessages += label + "HEADLINE:FRACTION:Fraction should be renamed to FRAGMENT\n";
}
