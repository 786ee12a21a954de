/*
 * Builds one MASS_SPECTROMETRY metabolite. Its own check is empty, so its messages go to the
 * caller, and then its fragments are read from the same rows.
 */
#include "ftbldata/ftblmsmetabolite.h"

#include "ftbldata/ftblframe.h"

FTBLMassSpectrometryMetabolite::FTBLMassSpectrometryMetabolite(const StringMatrix& m, String label,
                                                               String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // An early return leaves _massSpectrometryFractions default-constructed.
  if (!ownCheckPassed()) return;
  _massSpectrometryFractions = FTBLFrame::namedChildren<FTBLMassSpectrometryFractions>(
      m, label, _metaName, _blockName, errors, warnings);
}

void FTBLMassSpectrometryMetabolite::checkSyntax(const StringMatrix&, String) {}
