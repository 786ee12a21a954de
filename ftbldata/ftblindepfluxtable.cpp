#include "ftbldata/ftblindepfluxtable.h"

#include "ftbldata/ftblindepfluxes.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLIndependentFluxTable::FTBLIndependentFluxTable(const StringMatrix& m, String label,
                                                   int blockIndex, String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLIndependentFluxes::subBlockHeaders().size()),
                        ":NAME#", _independentFluxes, errors, warnings);
}

void FTBLIndependentFluxTable::checkSyntax(const StringMatrix& m, String label) {
  const FTBLSubBlockCodes& codes = FTBLIndependentFluxes::subBlockCodes();
  tableCheck(m, label, FTBLIndependentFluxes::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLIndependentFluxTable::noOfIndependentFluxes() const {
  return static_cast<int>(_independentFluxes.size());
}

const FTBLIndependentFlux& FTBLIndependentFluxTable::independentFlux(unsigned int i) const {
  FLUX_CHECK(i < _independentFluxes.size());
  return _independentFluxes[i];
}
