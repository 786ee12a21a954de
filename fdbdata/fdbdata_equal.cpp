// Parse step of the equality system E x = e over the net and exchange
// fluxes, with the bounds, steps and weights of the free fluxes, and its
// forwarders.
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"

// ---- Equality system ---------------------------------------------------------

// Fills the equality system, the free-flux bounds, steps and weights, the index sets
// and the input and output metabolite names.
// Sets: fluxEqualConstrMatr, fluxEqualConstrVect, fluxEqualConstrNameVect, fluxStochiometrieMatr, redundant_Stochiometries, fluxNetLowVect, fluxNetHighVect, fluxNetStepVect, fluxXchLowVect, fluxXchHighVect, fluxXchStepVect, fluxFreeDim, fluxEdWeightVect, inputMetaNameVect, outputMetaNameVect, indicesOfNetFreeFluxesAsSet, indicesOfNetConstraintFluxesAsSet, indicesOfXchFreeFluxesAsSet, indicesOfXchConstraintFluxesAsSet, noOfStochiometries.
void MMFdbData::parse_fluxEqualConstrMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxEqualConstrMatr) return;
  if (!allreadyParsed.metaNameVect ||
      !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect ||
      !allreadyParsed.fluxNameVect ||
      !allreadyParsed.inputFluxes ||
      !allreadyParsed.outputFluxes ||
      !allreadyParsed.intraFluxes ||
      !allreadyParsed.fluxMeasMatr ||
      !allreadyParsed.options) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_fluxEqualConstrVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxEqualConstrNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxStochiometrieMatr(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxFreeDim(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_redundant_Stochiometries(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_noOfStochiometries(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_inputMetaNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_outputMetaNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfNetFreeFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfNetConstraintFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfXchFreeFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfXchConstraintFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetLowVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetHighVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetStepVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchLowVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchHighVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchStepVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxEdWeightVect(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.fluxEdWeightVect) parse_fluxEqualConstrMatr(flx, err);
}
