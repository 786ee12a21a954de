// LUFactor: solves with factors made once equal fresh LU solves to the last
// bit; a singular matrix ends the run at the factorisation as la_solve does.
#include "cumnumeric/lufactor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>

#include "lapack_addon/solve.h"
#include "lapackpp/f77lapack.h"
#include "lapackpp/lavli.h"
#include "tests/cumnumeric/numeric_test_util.h"

namespace {

LaGenMatDouble randomMatrix(std::mt19937& gen, int m, int n) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  LaGenMatDouble A(m, n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) A(i, j) = u(gen);
  return A;
}

TEST(LUFactor, LaterSolvesEqualFreshSolves) {
  std::mt19937 gen(7);
  const LaGenMatDouble A = randomMatrix(gen, 6, 6);
  LUFactor lu;
  EXPECT_FALSE(lu.factorised());
  EXPECT_EQ(lu.order(), 0);
  const LaGenMatDouble b0 = randomMatrix(gen, 6, 1);
  LaGenMatDouble x0(6, 1);
  lu.factoriseAndSolve(A, x0, b0);
  EXPECT_TRUE(lu.factorised());
  EXPECT_EQ(lu.order(), 6);
  for (int nrhs : {1, 3, 6, 1}) {
    const LaGenMatDouble b = randomMatrix(gen, 6, nrhs);
    LaGenMatDouble x(6, nrhs), fresh(6, nrhs), f;
    LaVectorLongInt piv;
    lu.solve(x, b);
    la_solve(A, fresh, b, f, piv, 0);
    numtest::expectSame(x, fresh);
  }
  LaGenMatDouble fresh0(6, 1), f;
  LaVectorLongInt piv;
  la_solve(A, fresh0, b0, f, piv, 0);
  numtest::expectSame(x0, fresh0);
}

// A matrix that changes from solve to solve, factorised anew in the same
// storage: every solve equals a fresh la_solve, also after a change of order.
TEST(LUFactor, RefactorisedSolvesEqualFreshSolves) {
  std::mt19937 gen(11);
  LUFactor lu;
  for (int n : {3, 3, 5, 2}) {
    const LaGenMatDouble A = randomMatrix(gen, n, n);
    const LaGenMatDouble b = randomMatrix(gen, n, 2);
    LaGenMatDouble x(n, 2), fresh(n, 2), f;
    LaVectorLongInt piv;
    lu.refactoriseAndSolve(A, x, b);
    EXPECT_EQ(lu.order(), n);
    la_solve(A, fresh, b, f, piv, 0);
    numtest::expectSame(x, fresh);
    // A later solve uses the new factors.
    const LaGenMatDouble b2 = randomMatrix(gen, n, 1);
    LaGenMatDouble x2(n, 1), fresh2(n, 1);
    lu.solve(x2, b2);
    la_solve(A, fresh2, b2, f, piv, 0);
    numtest::expectSame(x2, fresh2);
  }
}

// factorise: the factors of factoriseAndSolve on the rows as given, to the
// last bit.
TEST(LUFactor, FactoriseGivesTheFactorsOfAFreshSolve) {
  std::mt19937 gen(3);
  const LaGenMatDouble A = randomMatrix(gen, 7, 7);
  LUFactor lu;
  lu.factorise(
      A, [&A] { return A; }, [](int info) { FAIL() << "singular: " << info; });
  ASSERT_TRUE(lu.factorised());
  EXPECT_FALSE(lu.rowsScaled());
  const LaGenMatDouble b = randomMatrix(gen, 7, 3);
  LaGenMatDouble x(7, 3), fresh(7, 3), f;
  LaVectorLongInt piv;
  lu.solve(x, b);
  la_solve(A, fresh, b, f, piv, 0);
  numtest::expectSame(x, fresh);
}

// v2 - v3 = 0 and v2 + v3 = 1 with the largest double as every factor and
// value, beside v1 = 2: the elimination overflows (1.8e308 + 1.8e308), and
// dgetrf's factors hold an infinity. factorise takes the rows scaled by powers
// of two into [1, 2), the same equations, and the solves scale the rows of
// the right-hand side alike: the fluxes of the equations.
TEST(LUFactor, AnEliminationThatOverflowsIsDoneOnRowsScaledByPowersOfTwo) {
  const double a = std::numeric_limits<double>::max();
  LaGenMatDouble A(3, 3);
  A(0, 0) = 1.0;
  A(1, 1) = a;
  A(1, 2) = -a;
  A(2, 1) = a;
  A(2, 2) = a;
  LaGenMatDouble lapackLU = A;
  std::vector<int> lapackPiv(3);
  const int n = 3;
  int info = 0;
  dgetrf_(&n, &n, lapackLU.addr(), &n, lapackPiv.data(), &info);
  EXPECT_EQ(info, 0);
  EXPECT_FALSE(std::isfinite(lapackLU(2, 2)));

  LUFactor lu;
  lu.factorise(
      A, [&A] { return A; }, [](int i) { FAIL() << "singular: " << i; });
  ASSERT_TRUE(lu.factorised());
  EXPECT_TRUE(lu.rowsScaled());
  // (2, 0.5, 0.5) and, for v2 - v3 = 1 (a on the right), (-1, 1, 0).
  LaGenMatDouble b(3, 2), x(3, 2);
  b(0, 0) = 2.0;
  b(2, 0) = a;
  b(0, 1) = -1.0;
  b(1, 1) = a;
  b(2, 1) = a;
  lu.solve(x, b);
  EXPECT_EQ(numtest::elems(x), (std::vector<double>{2.0, -1.0, 0.5, 1.0, 0.5, 0.0}));  // by rows
}

TEST(LUFactorDeathTest, SingularMatrixEndsTheRunWithTheSolvesDiagnostic) {
  LaGenMatDouble A(2, 2);
  A(0, 0) = 1;
  A(0, 1) = 2;
  A(1, 0) = 2;
  A(1, 1) = 4;
  LaGenMatDouble b(2, 1), x(2, 1);
  b(0, 0) = 1;
  LUFactor lu;
  // la_solve writes its diagnostic to standard output: the child sends it to
  // standard error, where the death test reads it.
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        lu.factoriseAndSolve(A, x, b);
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      fluxtest::literalRegex("dgetrs in solve: Argument -2 had an illeagel value!\n"
                             "A:\n1  2  \n2  4  \n\nb:\n1  \n0  \n"));
}

// An entry that is not finite has no scale: the run ends as for a singular
// matrix, with the entry's column.
TEST(LUFactorDeathTest, AnEntryThatIsNotFiniteEndsTheRunAsASingularMatrix) {
  LaGenMatDouble A(2, 2);
  A(0, 0) = 1.0;
  A(1, 1) = std::numeric_limits<double>::infinity();
  const LaGenMatDouble b(2, 1);
  LUFactor lu;
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        lu.factorise(
            A, [&A] { return A; }, [&A, &b](int info) { la_solveFailed(info, A, b, true); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      fluxtest::literalRegex("dgetrs in solve: Argument -2 had an illeagel value!\n"
                             "A:\n1  0  \n0  inf  \n\nb:\n0  \n0  \n"));
}

TEST(LUFactorDeathTest, SolveBeforeTheFactorisationStops) {
  LUFactor lu;
  LaGenMatDouble x(1, 1), b(1, 1);
  EXPECT_DEATH(lu.solve(x, b), "_factorised");
}

}  // namespace
