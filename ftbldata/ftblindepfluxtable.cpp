/*
 * Hands the sub-block to FTBLSubBlockTable with the FLUXES codes and headers and the ":NAME#"
 * infix, which gives row labels such as FLUXES>NET:NAME#i.
 */
#include "ftbldata/ftblindepfluxtable.h"

#include "ftbldata/ftblindepfluxes.h"

FTBLIndependentFluxTable::FTBLIndependentFluxTable(const StringMatrix& m, String label,
                                                   int blockIndex, String& errors, String& warnings)
    : FTBLSubBlockTable(m, label, blockIndex, FTBLIndependentFluxes::subBlockCodes(),
                        FTBLIndependentFluxes::subBlockHeaders(), ":NAME#", errors, warnings) {}
