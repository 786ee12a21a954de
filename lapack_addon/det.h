#pragma once
// Absolute determinant of a square dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The absolute value of the determinant of a square matrix with at least one
// row, as the product of its singular values; writes "Det:" and the singular
// values to standard output. Every element must be a finite number (la_svd).
double la_determinante(LaGenMatDouble M);
