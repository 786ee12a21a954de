#pragma once
// Largest element of a dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The largest element, scanning row by row from M(0,0); an element replaces
// the running maximum only when that is strictly less (so NaN never does).
// M must hold at least one element.
double la_max(const LaGenMatDouble& M);
