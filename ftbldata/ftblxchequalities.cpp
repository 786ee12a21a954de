/*
 * Builds the XCH sub-block of EQUALITIES by giving FTBLSubBlockTable the EQUALITIES codes and
 * headers and the row key ":EQUALITY#"; nothing else is done here.
 */
#include "ftbldata/ftblxchequalities.h"

#include "ftbldata/ftblequalities.h"

FTBLXchEqualities::FTBLXchEqualities(const StringMatrix& m, String label, int blockIndex,
                                     String& errors, String& warnings)
    : FTBLSubBlockTable(m, label, blockIndex, FTBLEqualities::subBlockCodes(),
                        FTBLEqualities::subBlockHeaders(), ":EQUALITY#", errors, warnings) {}
