#pragma once
// Element-wise negation of a dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// A matrix of M's shape with -M(i,j).
LaGenMatDouble la_negate(const LaGenMatDouble& M);
