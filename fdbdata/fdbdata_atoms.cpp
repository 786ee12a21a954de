// Parse steps of the atom transition tensors and of the isotopomer
// fractions.
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"

// ---- Atom transitions --------------------------------------------------------

// Fills the inner, input and output atom transition tensors.
// Sets: atomTrans3DMatr, atomInputTrans3DMatr, atomOutputTrans3DMatr.
void MMFdbData::parse_atomTrans3DMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.atomTrans3DMatr) return;
  if (!allreadyParsed.metaNameVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect ||
      !allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaOutputNoOfAtomsVect ||
      !allreadyParsed.atomFractVect ||
      !allreadyParsed.atomInputFractVect ||
      !allreadyParsed.atomOutputFractVect ||
      !allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_atomInputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_atomTrans3DMatr(flx, err);
}

void MMFdbData::parse_atomOutputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_atomTrans3DMatr(flx, err);
}

// ---- Isotopomer fractions ----------------------------------------------------

// Fills the isotopomer offsets and fractions of the inner metabolites.
// Sets: isoFractVect.
void MMFdbData::parse_isoFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoFractVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the isotopomer offsets and fractions of the input metabolites.
// Sets: isoInputFractVect.
void MMFdbData::parse_isoInputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoInputFractVect) return;
  if (!allreadyParsed.metaInputNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the isotopomer offsets and fractions of the output metabolites.
// Sets: isoOutputFractVect.
void MMFdbData::parse_isoOutputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoOutputFractVect) return;
  if (!allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}
