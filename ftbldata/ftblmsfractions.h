#pragma once
// FTBLMassSpectrometryFractions: the fragments of one MASS_SPECTROMETRY
// metabolite, one per non-empty FRAGMENT cell in row order. Rows above the
// first FRAGMENT are ignored.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblmsfraction.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLMassSpectrometryFractions : public FTBLEntryFrame {
 public:
  FTBLMassSpectrometryFractions() = default;
  // The metabolite's rows without the name column, the metabolite's label
  // (with "=" and its name), and the caller's strings. Fragment j (from 1) is
  // labelled label + ">FRACTION#" + j.
  FTBLMassSpectrometryFractions(const StringMatrix& m, String label, String& errors,
                                String& warnings);

  int noOfFractions() const { return (int)_massSpectrometryFractions.size(); }
  // Fragment i (from 0); i must be below noOfFractions().
  const FTBLMassSpectrometryFraction& massSpectrometryFraction(unsigned int i) const;

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLMassSpectrometryFraction> _massSpectrometryFractions;
};
