#include "lapack_addon/solve.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "lapackpp/f77lapack.h"
#include "misc/exitstatus.h"

void la_solveFailed(int info, const LaGenMatDouble& A, const LaGenMatDouble& b,
                    bool printMatrices) {
  std::cout << "dgetrs in solve: Argument " << -info << " had an illeagel value!\n";
  std::cout.flush();
  if (printMatrices) {
    std::cout << "A:\n" << A << "\nb:\n" << b << std::endl;
  }
  std::exit(kExitModelError);
}

void la_solve(const LaGenMatDouble& A, LaGenMatDouble& x, const LaGenMatDouble& b,
              LaGenMatDouble& LUFactA, LaVectorLongInt& IPiv, long useFactor) {
  int info = 0;
  if (useFactor == 0) {
    const int N = A.size(0);
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(N== A.size(1));
    // clang-format on
    LUFactA = A;
    IPiv.resize(N);
    std::vector<int> piv(static_cast<std::size_t>(N));
    const int lda = std::max(N, 1);
    dgetrf_(&N, &N, LUFactA.addr(), &lda, piv.data(), &info);
    for (int i = 0; i < N; ++i) IPiv(i) = piv[static_cast<std::size_t>(i)];
    if (info != 0) la_solveFailed(info, A, b, useFactor == 0);
  }

  const int N = LUFactA.size(0);
  FLUX_CHECK(N == LUFactA.size(1));
  FLUX_CHECK(b.size(0) == N);
  FLUX_CHECK(x.size(0) == N);
  const int NRHS = b.size(1);
  FLUX_CHECK(NRHS == x.size(1));
  // The pivots must be those of a factorisation of this size: LAPACK would
  // swap rows outside the matrix otherwise.
  FLUX_CHECK(IPiv.size() == N);
  std::vector<int> piv(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) {
    FLUX_CHECK(IPiv(i) >= 1 && IPiv(i) <= N);
    piv[static_cast<std::size_t>(i)] = static_cast<int>(IPiv(i));
  }

  x = b;
  const int ld = std::max(N, 1);
  dgetrs_("N", &N, &NRHS, LUFactA.addr(), &ld, piv.data(), x.addr(), &ld, &info, 1);
  if (info != 0) la_solveFailed(info, A, b, useFactor == 0);
}
