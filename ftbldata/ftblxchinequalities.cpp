#include "ftbldata/ftblxchinequalities.h"

#include "ftbldata/ftblinequalities.h"

FTBLXchInequalities::FTBLXchInequalities(const StringMatrix& m, String label, int blockIndex,
                                         String& errors, String& warnings)
    // The rows of XCH are labelled with a blank after the "#"
    // (INEQUALITIES>XCH:INEQUALITY# 1), unlike those of NET: the messages keep
    // that label as it is.
    : FTBLSubBlockTable(m, label, blockIndex, FTBLInequalities::subBlockCodes(),
                        FTBLInequalities::subBlockHeaders(), ":INEQUALITY# ", errors, warnings) {}
