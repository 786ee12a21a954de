/*
 * Passes the INEQUALITIES codes and headers and the ":INEQUALITY#" suffix to the shared sub-block
 * table, which checks and reads the rows.
 */
#include "ftbldata/ftblnetinequalities.h"

#include "ftbldata/ftblinequalities.h"

FTBLNetInequalities::FTBLNetInequalities(const StringMatrix& m, String label, int blockIndex,
                                         String& errors, String& warnings)
    : FTBLSubBlockTable(m, label, blockIndex, FTBLInequalities::subBlockCodes(),
                        FTBLInequalities::subBlockHeaders(), ":INEQUALITY#", errors, warnings) {}
