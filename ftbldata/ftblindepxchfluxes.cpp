#include "ftbldata/ftblindepxchfluxes.h"

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes() = default;

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes(const StringMatrix& m, String label,
                                                   int blockIndex, String& errors, String& warnings)
    : FTBLIndependentFluxTable(m, label, blockIndex, errors, warnings) {}

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes(const FTBLIndependentXchFluxes& other) = default;
FTBLIndependentXchFluxes& FTBLIndependentXchFluxes::operator=(
    const FTBLIndependentXchFluxes& other) = default;
FTBLIndependentXchFluxes::~FTBLIndependentXchFluxes() = default;
