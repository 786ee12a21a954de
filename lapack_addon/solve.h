#pragma once
// LU solve of a square system that can reuse its factorisation.
#include "lapackpp/gmd.h"
#include "lapackpp/lavli.h"

// Solves A x = b for all columns of b at once. With useFactor 0, A is
// factorised into LUFactA and IPiv (LAPACK dgetrf); otherwise A is not used
// and LUFactA and IPiv must hold the factorisation of an earlier call with
// useFactor 0. x must already have b's shape. A failed factorisation or solve
// (a singular A among them) prints its diagnostic to standard output and ends
// the run with exit status 2.
void la_solve(const LaGenMatDouble& A, LaGenMatDouble& x, const LaGenMatDouble& b,
              LaGenMatDouble& LUFactA, LaVectorLongInt& IPiv, long useFactor);
