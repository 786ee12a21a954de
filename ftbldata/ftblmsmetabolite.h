#pragma once
// FTBLMassSpectrometryMetabolite: one metabolite of the MASS_SPECTROMETRY
// block, the row that carries its name and the rows after it up to the next
// name.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblmsfractions.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLMassSpectrometryMetabolite : public FTBLEntryFrame {
 public:
  FTBLMassSpectrometryMetabolite() = default;
  // The metabolite's rows over all columns of the block, its label
  // (MASS_SPECTROMETRY:METABOLITE#k), and the caller's strings. Its own label
  // becomes label + "=" + the name.
  FTBLMassSpectrometryMetabolite(const StringMatrix& m, String label, String& errors,
                                 String& warnings);

  const FTBLMassSpectrometryFractions& massSpectrometryFractions() const {
    return _massSpectrometryFractions;
  }
  const String& metaName() const { return _metaName; }

 private:
  // Nothing to check: the name cell that opened the metabolite is not empty.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLMassSpectrometryFractions _massSpectrometryFractions;
  String _metaName;
};
