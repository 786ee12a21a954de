// Parse steps of the cumomer fractions and base changes, and of the
// measurement matrices (pools, atoms, isotopomers, fluxes, cumomers).
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"

// ---- Cumomer fractions and base changes --------------------------------------

// Fills the cumomer fractions of the inner metabolites.
// Sets: cumFractVect.
void MMFdbData::parse_cumFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumFractVect) return;
  if (!allreadyParsed.isoFractVect ||
      !allreadyParsed.metaNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the cumomer fractions of the input metabolites.
// Sets: cumInputFractVect.
void MMFdbData::parse_cumInputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumInputFractVect) return;
  if (!allreadyParsed.isoInputFractVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.isoToCumBasesVect ||
      !allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.options) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the cumomer fractions of the output metabolites.
// Sets: cumOutputFractVect.
void MMFdbData::parse_cumOutputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumOutputFractVect) return;
  if (!allreadyParsed.isoOutputFractVect ||
      !allreadyParsed.metaOutputNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the cumomer-to-isotopomer base-change matrices.
// Sets: cumToIsoBasesVect.
void MMFdbData::parse_cumToIsoBasesVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumToIsoBasesVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the isotopomer-to-cumomer base-change matrices.
// Sets: isoToCumBasesVect.
void MMFdbData::parse_isoToCumBasesVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoToCumBasesVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// ---- Pool measurements -------------------------------------------------------

// Fills the pool-size measurements.
// Sets: poolMeasMatr, poolMeasVect, poolMeasNameVect, poolMeasCovMatr.
void MMFdbData::parse_poolMeasMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.poolMeasMatr) return;
  if (!allreadyParsed.metaNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_poolMeasVect(FLXData& flx, FLXError& err) {
  parse_poolMeasMatr(flx, err);
}

void MMFdbData::parse_poolMeasNameVect(FLXData& flx, FLXError& err) {
  parse_poolMeasMatr(flx, err);
}

void MMFdbData::parse_poolMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_poolMeasMatr(flx, err);
}

// ---- Atom measurements -------------------------------------------------------

// Fills the atom label measurements.
// Sets: atomMeasMatr, atomMeasVect, atomMeasNameVect, atomMeasCovMatr.
void MMFdbData::parse_atomMeasMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.atomMeasMatr) return;
  if (!allreadyParsed.metaNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_atomMeasVect(FLXData& flx, FLXError& err) {
  parse_atomMeasMatr(flx, err);
}

void MMFdbData::parse_atomMeasNameVect(FLXData& flx, FLXError& err) {
  parse_atomMeasMatr(flx, err);
}

void MMFdbData::parse_atomMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_atomMeasMatr(flx, err);
}

// ---- Isotopomer measurements -------------------------------------------------

// Fills the isotopomer measurements.
// Sets: isoMeasVect, isoMeasNameVect, isoMeasMatr, isoMeasCovMatr.
void MMFdbData::parse_isoMeasVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoMeasVect) return;
  if (!allreadyParsed.isoFractVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_isoMeasMatr(FLXData& flx, FLXError& err) {
  parse_isoMeasVect(flx, err);
}

void MMFdbData::parse_isoMeasNameVect(FLXData& flx, FLXError& err) {
  parse_isoMeasVect(flx, err);
}

void MMFdbData::parse_isoMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_isoMeasVect(flx, err);
}

// ---- Flux measurements -------------------------------------------------------

// Fills the flux measurements.
// Sets: fluxMeasMatr, fluxMeasVect, fluxMeasNameVect, fluxMeasCovMatr.
void MMFdbData::parse_fluxMeasMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxMeasMatr) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_fluxMeasVect(FLXData& flx, FLXError& err) {
  parse_fluxMeasMatr(flx, err);
}

void MMFdbData::parse_fluxMeasNameVect(FLXData& flx, FLXError& err) {
  parse_fluxMeasMatr(flx, err);
}

void MMFdbData::parse_fluxMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_fluxMeasMatr(flx, err);
}

// ---- Cumomer measurements ----------------------------------------------------

// Fills the scaled and unscaled cumomer measurement groups.
// Sets: cumMeasMatrScale, cumMeasMatrNonScale, cumMeasCovMatr, cumMeasNameVect, cumMeasGroupNameVect, cumMeasGroupSizeVect, cumMeasVect.
void MMFdbData::parse_cumMeasMatrScale(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumMeasMatrScale) return;
  if (!allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.cumFractVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_cumMeasMatrNonScale(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasNameVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasGroupNameVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasGroupSizeVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}
