#include "ftbldata/ftblindepnetfluxes.h"

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes() = default;

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes(const StringMatrix& m, String label,
                                                   int blockIndex, String& errors, String& warnings)
    : FTBLIndependentFluxTable(m, label, blockIndex, errors, warnings) {}

FTBLIndependentNetFluxes::FTBLIndependentNetFluxes(const FTBLIndependentNetFluxes& other) = default;
FTBLIndependentNetFluxes& FTBLIndependentNetFluxes::operator=(
    const FTBLIndependentNetFluxes& other) = default;
FTBLIndependentNetFluxes::~FTBLIndependentNetFluxes() = default;
