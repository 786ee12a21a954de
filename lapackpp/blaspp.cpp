/*
 * Passes the scalar product and the matrix products on to the Fortran BLAS ddot and dgemm. The two
 * transposed products share one helper, which computes into a scratch matrix and then moves it
 * into C. The plain product writes into C's existing storage. Empty sizes are handled before any
 * BLAS call.
 */
#include "lapackpp/blaspp.h"

#include <algorithm>
#include <utility>

#include "lapackpp/f77blas.h"

double Blas_Dot_Prod(const LaVectorDouble& x, const LaVectorDouble& y) {
  FLUX_CHECK(x.size() == y.size());
  const int n = x.size();
  // Empty vectors give 0 without a BLAS call.
  if (n == 0) return 0.0;
  const int one = 1;
  return ddot_(&n, x.addr(), &one, y.addr(), &one);
}

// C := alpha op(A) op(B) + beta C for op = transpose where the flag says so.
static void gemm(bool transA, bool transB, const LaGenMatDouble& A, const LaGenMatDouble& B,
                 LaGenMatDouble& C, double alpha, double beta) {
  const int m = transA ? A.size(1) : A.size(0);
  const int k = transA ? A.size(0) : A.size(1);
  const int kb = transB ? B.size(1) : B.size(0);
  const int n = transB ? B.size(0) : B.size(1);
  FLUX_CHECK(k == kb);
  LaGenMatDouble R(m, n);
  // With beta 0 the old C is neither read nor checked for shape, and R starts as zeros.
  if (beta != 0.0) {
    FLUX_CHECK(C.size(0) == m && C.size(1) == n);
    R = C;
  }
  if (m > 0 && n > 0) {
    if (k == 0) {
      // With no inner dimension the product term is empty, so the result is beta C alone. For
      // example, beta 2 turns C(0,0) = 3 into 6.
      R *= beta;
    } else {
      // BLAS requires leading dimensions of at least 1, even for a matrix with no rows.
      const int lda = std::max(1, A.size(0)), ldb = std::max(1, B.size(0));
      dgemm_(transA ? "T" : "N", transB ? "T" : "N", &m, &n, &k, &alpha, A.addr(), &lda, B.addr(),
             &ldb, &beta, R.addr(), &m, 1, 1);
    }
  }
  // Moving R in gives C the m x n shape of the result.
  C = std::move(R);
}

void Blas_Mat_Mat_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C) {
  FLUX_CHECK(A.size(1) == B.size(0) && C.size(0) == A.size(0) && C.size(1) == B.size(1));
  const int m = A.size(0), n = B.size(1), k = A.size(1);
  if (m == 0 || n == 0) return;
  if (k == 0) {
    C = 0.0;
    return;
  }
  const double one = 1.0, zero = 0.0;
  dgemm_("N", "N", &m, &n, &k, &one, A.addr(), &m, B.addr(), &k, &zero, C.addr(), &m, 1, 1);
}

void Blas_Mat_Trans_Mat_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C,
                             double alpha, double beta) {
  gemm(true, false, A, B, C, alpha, beta);
}

void Blas_Mat_Mat_Trans_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C,
                             double alpha, double beta) {
  gemm(false, true, A, B, C, alpha, beta);
}
