// Parse step of the isotopomer transition network and its forwarders.
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"

// ---- Isotopomer transition network -------------------------------------------

// Fills the isotopomer transition tensors.
// Sets: isoTrans4DMatr, isoTrans3DMatr, isoInputTrans3DMatr, isoOutputTrans3DMatr.
void MMFdbData::parse_isoTrans4DMatr(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoTrans4DMatr) return;
  if (!allreadyParsed.isoFractVect ||
      !allreadyParsed.fluxNameVect ||
      !allreadyParsed.metaNameVect ||
      !allreadyParsed.options) {
    return;
  }
  // Not built yet: the step fills nothing and sets no flag.
}

void MMFdbData::parse_isoTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}

void MMFdbData::parse_isoInputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}

void MMFdbData::parse_isoOutputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}
