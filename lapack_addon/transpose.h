#pragma once
// Transpose of a dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The cols x rows matrix with element (i,j) = M(j,i); a vector of n values
// gives a 1 x n matrix.
LaGenMatDouble la_transpose(const LaGenMatDouble& M);
