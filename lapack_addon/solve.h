#pragma once
// LU solve of a square system that can reuse its factorisation.
#include "lapackpp/gmd.h"
#include "lapackpp/lavli.h"

// Solves A x = b for all columns of b at once. With useFactor 0, A is
// factorised into LUFactA and IPiv (LAPACK dgetrf); otherwise A is not used
// and LUFactA and IPiv must hold the factorisation of an earlier call with
// useFactor 0. x must already have b's shape. A failed factorisation or solve
// (a singular A among them) prints its diagnostic to standard output and ends
// the run with exit status 2 (kExitModelError, misc/exitstatus.h).
void la_solve(const LaGenMatDouble& A, LaGenMatDouble& x, const LaGenMatDouble& b,
              LaGenMatDouble& LUFactA, LaVectorLongInt& IPiv, long useFactor);

// The diagnostic of a failed factorisation or solve, for la_solve and for the
// solvers that must end the run as it does: "dgetrs in solve: Argument ", the
// negated info code (for a singular matrix the 1-based column of the zero
// pivot) and " had an illeagel value!"; with printMatrices also "A:", A, "b:"
// and b. Then the run ends with exit status 2 (kExitModelError).
[[noreturn]] void la_solveFailed(int info, const LaGenMatDouble& A, const LaGenMatDouble& b,
                                 bool printMatrices);
