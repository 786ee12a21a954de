#pragma once
// One-entry row test.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// Whether row `row` of M holds exactly one element with an absolute value
// above 0. Every such element met from column 0 upwards is written to col and
// val, so they hold the last one; they are untouched for an all-zero row.
// Requires 0 <= row < rows of M.
bool isSimpleRow(const LaGenMatDouble& M, const long& row, long& col, double& val);
