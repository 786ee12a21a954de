#include "ftbldata/ftblindepxchfluxes.h"

#include "ftbldata/ftblindepfluxes.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes() = default;

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes(const StringMatrix &m, String label,
                                                   int blockIndex, String &errors,
                                                   String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLIndependentFluxes::subBlockHeaders().size()),
                        ":NAME#", _independentFluxes, errors, warnings);
}

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes(const FTBLIndependentXchFluxes &other) =
    default;
FTBLIndependentXchFluxes &FTBLIndependentXchFluxes::operator=(
    const FTBLIndependentXchFluxes &other) = default;
FTBLIndependentXchFluxes::~FTBLIndependentXchFluxes() = default;

void FTBLIndependentXchFluxes::checkSyntax(const StringMatrix &m, String label) {
  const FTBLSubBlockCodes &codes = FTBLIndependentFluxes::subBlockCodes();
  tableCheck(m, label, FTBLIndependentFluxes::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLIndependentXchFluxes::noOfIndependentFluxes() const {
  return static_cast<int>(_independentFluxes.size());
}

const FTBLIndependentFlux &FTBLIndependentXchFluxes::independentFlux(unsigned int i) const {
  FLUX_CHECK(i < _independentFluxes.size());
  return _independentFluxes[i];
}
