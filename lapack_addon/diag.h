#pragma once
// Conversions between a diagonal and a vector.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The diagonal M(i,i) of a matrix, min(rows, cols) values.
LaVectorDouble la_diag(const LaGenMatDouble& M);
// The n x n matrix with v on its diagonal and 0 elsewhere.
LaGenMatDouble la_diag(const LaVectorDouble& v);
