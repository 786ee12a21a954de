#include "ftbldata/ftblmsmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite() = default;

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite(const StringMatrix& m, String label,
                                                               String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _massSpectrometryFractions = FTBLFrame::namedChildren<FTBLMassSpectrometryFractions>(
      m, label, _metaName, _blockName, errors, warnings);
}

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite(
    const FTBLMassSpectrometryMetabolite& other) = default;
FTBLMassSpectrometryMetabolite& FTBLMassSpectrometryMetabolite::operator=(
    const FTBLMassSpectrometryMetabolite& other) = default;
FTBLMassSpectrometryMetabolite::~FTBLMassSpectrometryMetabolite() = default;

void FTBLMassSpectrometryMetabolite::checkSyntax(const StringMatrix&, String) {}
