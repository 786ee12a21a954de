// Parse steps of the metabolite lists, atom counts, pool sizes and atom
// fractions; of the flux names, value vectors and flux classes; and of the
// inequality system.
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"

// ---- Metabolites and atoms ---------------------------------------------------

// Fills the sorted inner, input and output metabolite lists.
// Sets: metaNameVect, metaInputNameVect, metaOutputNameVect.
void MMFdbData::parse_metaNameVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.metaNameVect) return;
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_metaInputNameVect(FLXData& flx, FLXError& err) {
  parse_metaNameVect(flx, err);
}

void MMFdbData::parse_metaOutputNameVect(FLXData& flx, FLXError& err) {
  parse_metaNameVect(flx, err);
}

// Fills the atom counts of the three lists.
// Sets: metaNoOfAtomsVect, metaInputNoOfAtomsVect, metaOutputNoOfAtomsVect.
void MMFdbData::parse_metaNoOfAtomsVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.metaNoOfAtomsVect) return;
  if (!allreadyParsed.metaNameVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_metaInputNoOfAtomsVect(FLXData& flx, FLXError& err) {
  parse_metaNoOfAtomsVect(flx, err);
}

void MMFdbData::parse_metaOutputNoOfAtomsVect(FLXData& flx, FLXError& err) {
  parse_metaNoOfAtomsVect(flx, err);
}

// Fills the pool sizes of the three lists.
// Sets: metaPoolSizeVect, metaInputPoolSizeVect, metaOutputPoolSizeVect.
void MMFdbData::parse_metaPoolSizeVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.metaPoolSizeVect) return;
  if (!allreadyParsed.metaNameVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_metaInputPoolSizeVect(FLXData& flx, FLXError& err) {
  parse_metaPoolSizeVect(flx, err);
}

void MMFdbData::parse_metaOutputPoolSizeVect(FLXData& flx, FLXError& err) {
  parse_metaPoolSizeVect(flx, err);
}

// Fills the labelled fraction of every inner atom.
// Sets: atomFractVect.
void MMFdbData::parse_atomFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.atomFractVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the labelled fraction of every input atom.
// Sets: atomInputFractVect.
void MMFdbData::parse_atomInputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.atomInputFractVect) return;
  if (!allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaInputNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the labelled fraction of every output atom.
// Sets: atomOutputFractVect.
void MMFdbData::parse_atomOutputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.atomOutputFractVect) return;
  if (!allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// ---- Flux lists and classes --------------------------------------------------

// Fills the reaction names in EQUATIONS order.
// Sets: fluxNameVect.
void MMFdbData::parse_fluxNameVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxNameVect) return;
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the net value vector, n x 1 of 0.0.
// Sets: fluxNetVect.
void MMFdbData::parse_fluxNetVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxNetVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the exchange value vector, n x 1 of 0.0.
// Sets: fluxXchVect.
void MMFdbData::parse_fluxXchVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxXchVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the forward value vector, n x 1 of 0.0.
// Sets: fluxForwVect.
void MMFdbData::parse_fluxForwVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxForwVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the backward value vector, n x 1 of 0.0.
// Sets: fluxBackwVect.
void MMFdbData::parse_fluxBackwVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxBackwVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

// Fills the input, output and intra flux lists.
// Sets: inputFluxes, outputFluxes, intraFluxes.
void MMFdbData::parse_inputFluxes(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.inputFluxes) return;
  if (!allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect ||
      !allreadyParsed.metaNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_outputFluxes(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.inputFluxes) parse_inputFluxes(flx, err);
}

void MMFdbData::parse_intraFluxes(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.inputFluxes) parse_inputFluxes(flx, err);
}

// ---- Inequality constraints --------------------------------------------------

// Fills the inequality system G x >= h and its row names.
// Sets: fluxInequalConstrMatr, fluxInequalConstrVect, fluxInequalConstrNameVect.
void MMFdbData::parse_fluxInequalConstrMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxInequalConstrMatr) return;
  if (!allreadyParsed.metaNameVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect ||
      !allreadyParsed.inputFluxes ||
      !allreadyParsed.outputFluxes ||
      !allreadyParsed.intraFluxes ||
      !allreadyParsed.fluxNameVect) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_fluxInequalConstrVect(FLXData& flx, FLXError& err) {
  parse_fluxInequalConstrMatr(flx, err);
}

void MMFdbData::parse_fluxInequalConstrNameVect(FLXData& flx, FLXError& err) {
  parse_fluxInequalConstrMatr(flx, err);
}
