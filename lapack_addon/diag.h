#pragma once
// Conversions between a diagonal and a vector.
#include <ostream>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The diagonal M(i,i) of a matrix, min(rows, cols) values.
LaVectorDouble la_diag(const LaGenMatDouble& M);
// The n x n matrix with v on its diagonal and 0 elsewhere.
LaGenMatDouble la_diag(const LaVectorDouble& v);
// Writes the n x n matrix with v on its diagonal and 0 elsewhere as the
// matrix printer writes la_diag(v), without forming the matrix: each element
// in the stream's current format followed by two blanks, a line end after
// each row.
void la_printDiag(std::ostream& os, const LaVectorDouble& v);
