#include "ftbldata/ftblindepnetfluxes.h"

#include "ftbldata/ftblindepfluxes.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes() = default;

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes(const StringMatrix &m, String label,
                                                   int blockIndex, String &errors,
                                                   String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLIndependentFluxes::subBlockHeaders().size()),
                        ":NAME#", _independentFluxes, errors, warnings);
}

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes(const FTBLIndependentNetFluxes &other) =
    default;
FTBLIndependentNetFluxes &FTBLIndependentNetFluxes::operator=(
    const FTBLIndependentNetFluxes &other) = default;
FTBLIndependentNetFluxes::~FTBLIndependentNetFluxes() = default;

void FTBLIndependentNetFluxes::checkSyntax(const StringMatrix &m, String label) {
  const FTBLSubBlockCodes &codes = FTBLIndependentFluxes::subBlockCodes();
  tableCheck(m, label, FTBLIndependentFluxes::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLIndependentNetFluxes::noOfIndependentFluxes() const {
  return static_cast<int>(_independentFluxes.size());
}

const FTBLIndependentFlux &FTBLIndependentNetFluxes::independentFlux(unsigned int i) const {
  FLUX_CHECK(i < _independentFluxes.size());
  return _independentFluxes[i];
}
