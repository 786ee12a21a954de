#pragma once
// FTBLMassSpectrometry: the MASS_SPECTROMETRY block, mass-spectrometry
// measurements of fragments of metabolites.
//
//   MASS_SPECTROMETRY
//     META_NAME  FRAGMENT  WEIGHT  VALUE  DEVIATION
//     Ala        1~3       0       0.35   0.01
//                          1       0.4    0.01
//                2,3       0       0.6    0.02
//
// A row with a name opens a metabolite (FTBLMassSpectrometryMetabolite), a row
// with a FRAGMENT within it a fragment (FTBLMassSpectrometryFraction), and
// every row of a fragment is one weight row. Rows before the first name, or
// before a metabolite's first FRAGMENT, are ignored. Names may repeat. The
// second header may still read FRACTION, which passes with a warning.
#include "ftbldata/ftblmetaboliteblock.h"
#include "ftbldata/ftblmsmetabolite.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLMassSpectrometry : public FTBLMetaboliteBlock<FTBLMassSpectrometryMetabolite> {
 public:
  FTBLMassSpectrometry() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLMassSpectrometry(const StringMatrix& m, String label, int blockIndex, String& errors,
                       String& warnings);

  // noOfMetabolites(), metabolite(i): see FTBLMetaboliteBlock.
  // Position of the last metabolite named name, or -1.
  int index(const String& name) const { return lastIndexOf(name); }

 private:
  // The table check of META_NAME, FRAGMENT (or FRACTION), WEIGHT, VALUE,
  // DEVIATION; codes 0901, 0907. Then, whatever it found, the warning
  //   <label>HEADLINE:FRACTION:Fraction should be renamed to FRAGMENT
  // when the header row has a second cell that reads FRACTION.
  void checkSyntax(const StringMatrix& m, String label);
};
