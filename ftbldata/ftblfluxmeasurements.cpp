/*
 * Builds the FLUX_MEASUREMENTS block. After its header table check passes, every data row that is
 * not empty becomes one FTBLFluxMeasurement, which is kept even when its own check fails.
 */
#include "ftbldata/ftblfluxmeasurements.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 3;
}

FTBLFluxMeasurements::FTBLFluxMeasurements(const StringMatrix& m, String label, int blockIndex,
                                           String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  // rowEntries drops rows whose three cells are empty and passes over the header row, so entry k
  // is labelled label:FLUX_NAME#k, counting kept rows only.
  FTBLFrame::buildEntries(FTBLFrame::rowEntries(m, kColumns), label, "FLUX_NAME", _fluxMeasurements,
                          errors, warnings);
}

const FTBLFluxMeasurement& FTBLFluxMeasurements::fluxMeasurement(unsigned int i) const {
  FLUX_CHECK(i < _fluxMeasurements.size());
  return _fluxMeasurements[i];
}

void FTBLFluxMeasurements::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"FLUX_NAME", "VALUE", "DEVIATION"}, "0501", "0505");
}
