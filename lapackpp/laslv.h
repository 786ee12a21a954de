#pragma once
// General linear solve of the dense-matrix layer.
#include "lapackpp/gmd.h"

// Solves A X = B for all columns of B at once by LU factorisation with
// partial pivoting (LAPACK dgesv); A must be square with as many rows as B.
// X takes B's shape; A and B are not changed. A singular A ends the run with
// a message on standard error and exit status 2 (kExitModelError,
// misc/exitstatus.h).
void LaLinearSolve(const LaGenMatDouble& A, LaGenMatDouble& X, const LaGenMatDouble& B);
