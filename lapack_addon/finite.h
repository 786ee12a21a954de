#pragma once
// The first element of a dense matrix that is not a finite number.
#include "lapackpp/gmd.h"

// Whether every element of M is a finite number (neither infinite nor NaN).
// When one is not, row and col receive the first such element, the columns
// scanned one after the other (the storage order); otherwise they are left as
// they were. An empty matrix is finite.
bool la_isFinite(const LaGenMatDouble& M, int& row, int& col);
