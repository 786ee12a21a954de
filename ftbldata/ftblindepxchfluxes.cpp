/*
 * The XCH table adds nothing of its own: the constructor passes every argument on to
 * FTBLIndependentFluxTable.
 */
#include "ftbldata/ftblindepxchfluxes.h"

FTBLIndependentXchFluxes::FTBLIndependentXchFluxes(const StringMatrix& m, String label,
                                                   int blockIndex, String& errors, String& warnings)
    : FTBLIndependentFluxTable(m, label, blockIndex, errors, warnings) {}
