#pragma once
// Incremental rank test: admits rows one at a time and tells whether each
// raises the rank of the rows accepted so far.
#include "lapackpp/gmd.h"

// The state lives in the caller's objects: erg (noCols x noCols, the accepted
// rows in reduced form, column-permuted), rank (accepted-row count) and Perm
// (1 x noCols, 1-based column numbers of the current column order).
// INFO 'I' initialises the state for rows of neueZeile's column count and
// returns false. INFO 'C' reduces the 1 x noCols row neueZeile against the
// accepted rows and returns whether it is independent; with flag 0 an
// independent row is accepted (rank grows), otherwise it is only tested.
// Requires rank < noCols for 'C'.
bool incRankTest(const LaGenMatDouble& neueZeile, LaGenMatDouble& erg, long& rank,
                 LaGenMatDouble& Perm, const int flag = 0, const char INFO = 'C');
