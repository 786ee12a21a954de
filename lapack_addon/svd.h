#pragma once
// Singular-value decomposition of a dense matrix.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// Singular values of the m x n matrix A, min(m, n) of them in non-increasing
// order (LAPACK dgesvd); A is not changed. With sigma_only 0, left_sm becomes
// the m x m matrix U and right_sm the n x n matrix V (right singular vectors as
// columns, not transposed); otherwise both are left exactly as they were.
// Every element of A must be a finite number (la_isFinite): LAPACK's iteration
// need not end on an infinity or a NaN.
LaVectorDouble la_svd(const LaGenMatDouble& A, LaGenMatDouble& left_sm, LaGenMatDouble& right_sm,
                      long sigma_only);
