#include "ftbldata/ftblmsmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite() = default;

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite(const StringMatrix &m,
                                                               String label, String &errors,
                                                               String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _metaName = m(0, 0);
  _blockName = FTBLFrame::withFirstCell(label, _metaName);
  _massSpectrometryFractions = FTBLMassSpectrometryFractions(
      StringMatrix(m, 0, 1, m.rows() - 1, m.cols() - 1), _blockName, errors, warnings);
}

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite(
    const FTBLMassSpectrometryMetabolite &other) = default;
FTBLMassSpectrometryMetabolite &
FTBLMassSpectrometryMetabolite::operator=(const FTBLMassSpectrometryMetabolite &other) = default;
FTBLMassSpectrometryMetabolite::~FTBLMassSpectrometryMetabolite() = default;

void FTBLMassSpectrometryMetabolite::checkSyntax(const StringMatrix &, String) {}
