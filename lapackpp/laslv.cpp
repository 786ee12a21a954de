/*
 * Solves a square dense system through LAPACK dgesv on copies of both operands. Any LAPACK failure
 * ends the process instead of returning.
 */
#include "lapackpp/laslv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "lapackpp/f77lapack.h"
#include "misc/exitstatus.h"

void LaLinearSolve(const LaGenMatDouble& A, LaGenMatDouble& X, const LaGenMatDouble& B) {
  const int n = A.size(0);
  FLUX_CHECK(n == A.size(1));
  FLUX_CHECK(B.size(0) == n);
  const int nrhs = B.size(1);
  // The copies are needed because dgesv overwrites its matrix with the LU factors and its
  // right-hand side with the solution.
  LaGenMatDouble LU(A);
  LaGenMatDouble R(B);
  // An empty system skips LAPACK, and X still takes B's shape.
  if (n > 0 && nrhs > 0) {
    std::vector<int> ipiv(static_cast<std::size_t>(n));
    const int ld = std::max(1, n);
    int info = 0;
    dgesv_(&n, &nrhs, LU.addr(), &ld, ipiv.data(), R.addr(), &ld, &info);
    if (info != 0) {
      // The trace before the line (std::cout may have a buffer of its own).
      std::cout.flush();
      std::fflush(stdout);
      // A positive info is the 1-based index of an exactly zero pivot of U.
      if (info > 0)
        std::fprintf(stderr, "LaLinearSolve: matrix is singular (U(%d,%d) = 0)\n", info, info);
      else
        std::fprintf(stderr, "LaLinearSolve: argument %d had an illegal value\n", -info);
      std::fflush(stderr);
      std::exit(kExitModelError);
    }
  }
  X = std::move(R);
}
