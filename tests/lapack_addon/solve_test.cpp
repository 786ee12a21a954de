/*
 * Tests la_solve, which solves A x = b for all columns of b through LU factors and pivots that it
 * hands back in LU and piv. With flag 1 it solves with the given factors and does not use A. Shape
 * faults and invalid pivots end the run through assertions. A singular matrix prints a diagnostic
 * and exits with code 2.
 */
#include "lapack_addon/solve.h"

#include <unistd.h>

#include "tests/lapack_addon/testmat.h"

namespace {

TEST(LaSolve, SeveralColumnsAndReusedFactors) {
  const LaGenMatDouble A = mat(3, 3, {4, -2, 1, -2, 4, -2, 1, -2, 4});
  const LaGenMatDouble X0 = mat(3, 2, {1, -1, 2, 0.5, 3, 0});
  // The right-hand side is built from a known X0, so the solution can be checked directly.
  const LaGenMatDouble b = A * X0;
  LaGenMatDouble x(3, 2), LU;
  LaVectorLongInt piv;
  la_solve(A, x, b, LU, piv, 0);
  expectNear(x, X0, 1e-14);
  ASSERT_EQ(piv.size(), 3);
  EXPECT_EQ(LU.size(0), 3);

  // A new right-hand side against the kept factors equals a fresh solve.
  const LaGenMatDouble b2 = mat(3, 1, {1, 0, -1});
  LaGenMatDouble x1(3, 1), x2(3, 1), LU2;
  LaVectorLongInt piv2;
  // The factors from the first solve, reused for a new b2, must give the same x as a fresh
  // factorisation.
  la_solve(LaGenMatDouble(), x1, b2, LU, piv, 1);  // A is not used
  la_solve(A, x2, b2, LU2, piv2, 0);
  expectNear(x1, x2);

  LaGenMatDouble e(0, 2), LU0;
  // A 0×0 system with two right-hand sides still keeps x's two columns.
  la_solve(LaGenMatDouble(0, 0), e, LaGenMatDouble(0, 2), LU0, piv, 0);
  EXPECT_EQ(e.size(1), 2);
}

TEST(LaSolveDeath, PreconditionsStopTheRun) {
  LaGenMatDouble LU;
  LaVectorLongInt piv;
  LaGenMatDouble x(2, 1);
  const LaGenMatDouble b(2, 1);
  EXPECT_DEATH(la_solve(LaGenMatDouble(2, 3), x, b, LU, piv, 0), "N== A.size\\(1\\)");
  const LaGenMatDouble A = mat(2, 2, {1, 0, 0, 1});
  EXPECT_DEATH(la_solve(A, x, LaGenMatDouble(3, 1), LU, piv, 0), "b.size\\(0\\) == N");
  LaGenMatDouble x3(3, 1);
  EXPECT_DEATH(la_solve(A, x3, b, LU, piv, 0), "x.size\\(0\\) == N");
  LaGenMatDouble x22(2, 2);
  EXPECT_DEATH(la_solve(A, x22, b, LU, piv, 0), "NRHS == x.size\\(1\\)");
  LaGenMatDouble LU23(2, 3);
  EXPECT_DEATH(la_solve(A, x, b, LU23, piv, 1), "N == LUFactA.size\\(1\\)");
  LaGenMatDouble LU22 = A;
  LaVectorLongInt bad(2);  // no factorisation behind it
  // LAPACK pivots are 1-based, so a pivot below 1 is rejected before the factors are used.
  EXPECT_DEATH(la_solve(A, x, b, LU22, bad, 1), "IPiv\\(i\\) >= 1");
}

TEST(LaSolveDeath, SingularMatrixPrintsItsDiagnosticAndExitsWith2) {
  // The second row is twice the first, so A has no LU solution.
  const LaGenMatDouble A = mat(2, 2, {1, 2, 2, 4});
  const LaGenMatDouble b = mat(2, 1, {1, 1});
  LaGenMatDouble x(2, 1), LU;
  LaVectorLongInt piv;
  const std::string expected =
      "dgetrs in solve: Argument -2 had an illeagel value!\n"
      "A:\n1  2  \n2  4  \n\nb:\n1  \n1  \n\n";
  // The diagnostic goes to standard output; route it to the checked stream.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        la_solve(A, x, b, LU, piv, 0);
      },
      testing::ExitedWithCode(2), literalRegex(expected));
}

}  // namespace
