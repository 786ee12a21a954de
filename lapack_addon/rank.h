#pragma once
// Numerical rank from singular values.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// Number of entries of s strictly greater than tol; tol -1.0 stands for
// s[0] * 1e-15 (s in non-increasing order, s[0] the largest).
int rank(const LaVectorDouble& s, double tol);
// rank of the singular values of A.
int rank(const LaGenMatDouble& A, double tol);
