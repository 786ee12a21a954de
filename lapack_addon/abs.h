#pragma once
// Element-wise absolute value of a dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// Element-wise absolute value: a matrix of M's shape with |M(i,j)|.
LaGenMatDouble la_abs(const LaGenMatDouble& M);
