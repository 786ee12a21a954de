// SparseLU: solves agree with a dense LU; a refactorisation keeps the pivot
// order and is kept while its reciprocal pivot growth stays at or above
// kMinRGrowth, which the sweep below justifies; copies share the analysis and
// make factors of their own; a singular matrix ends the run as la_solve does.
#include "cumnumeric/sparselu.h"

#include <gtest/gtest.h>
#include <klu.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "lapack_addon/solve.h"
#include "lapack_addon/svd.h"
#include "lapackpp/lavli.h"
#include "tests/cumnumeric/numeric_test_util.h"

namespace {

// A square pattern by columns and values in its order.
struct Sparse {
  int n = 0;
  std::vector<int> colPtr;
  std::vector<int> rowIdx;
  std::vector<double> vals;

  LaGenMatDouble dense() const {
    LaGenMatDouble A(n, n);
    for (int c = 0; c < n; ++c)
      for (int e = colPtr[c]; e < colPtr[c + 1]; ++e) A(rowIdx[e], c) = vals[e];
    return A;
  }
};

// The pattern of the positions, given by column.
Sparse pattern(int n, const std::set<std::pair<int, int>>& colRow) {
  Sparse s;
  s.n = n;
  s.colPtr.assign(n + 1, 0);
  for (const auto& p : colRow) {
    s.rowIdx.push_back(p.second);
    ++s.colPtr[p.first + 1];
  }
  for (int c = 0; c < n; ++c) s.colPtr[c + 1] += s.colPtr[c];
  s.vals.assign(s.rowIdx.size(), 0.0);
  return s;
}

// A random n x n pattern with the diagonal and about three entries per column.
Sparse randomPattern(std::mt19937& gen, int n) {
  std::set<std::pair<int, int>> colRow;
  std::uniform_int_distribution<int> idx(0, n - 1);
  for (int c = 0; c < n; ++c) {
    colRow.insert({c, c});
    for (int k = 0; k < 2; ++k) colRow.insert({c, idx(gen)});
  }
  return pattern(n, colRow);
}

// Values: off-diagonal in [0, 1), the diagonal minus the column sum minus a
// margin (the shape of the cumomer stage matrices), or any values in [-1, 1).
void fill(std::mt19937& gen, Sparse& s, bool dominant) {
  std::uniform_real_distribution<double> u(dominant ? 0.0 : -1.0, 1.0);
  for (int c = 0; c < s.n; ++c) {
    double sum = 0.0;
    int diag = -1;
    for (int e = s.colPtr[c]; e < s.colPtr[c + 1]; ++e) {
      s.vals[e] = u(gen);
      if (s.rowIdx[e] == c) {
        diag = e;
      } else {
        sum += s.vals[e];
      }
    }
    if (dominant) s.vals[diag] = -(sum + 0.1 + u(gen));
  }
}

LaGenMatDouble randomRhs(std::mt19937& gen, int n, int nrhs) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  LaGenMatDouble B(n, nrhs);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < nrhs; ++j) B(i, j) = u(gen);
  return B;
}

// max |x - y| / max |y|.
double relDiff(const LaGenMatDouble& x, const LaGenMatDouble& y) {
  double d = 0.0, m = 0.0;
  for (int i = 0; i < y.size(0); ++i)
    for (int j = 0; j < y.size(1); ++j) {
      d = std::max(d, std::fabs(x(i, j) - y(i, j)));
      m = std::max(m, std::fabs(y(i, j)));
    }
  return d / m;
}

LaGenMatDouble denseSolve(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  LaGenMatDouble X(B.size(0), B.size(1)), lu;
  LaVectorLongInt piv;
  la_solve(A, X, B, lu, piv, 0);
  return X;
}

LaGenMatDouble sparseSolve(SparseLU& lu, const Sparse& s, const LaGenMatDouble& B) {
  lu.factorise(s.vals.data(), B.addr());
  LaGenMatDouble X = B;
  lu.solve(X.addr(), B.size(1));
  return X;
}

TEST(SparseLU, SolvesAgreeWithDenseLUAndRefactorisationsAreKept) {
  std::mt19937 gen(11);
  for (bool dominant : {true, false}) {
    Sparse s = randomPattern(gen, 40);
    SparseLU lu(s.n, s.colPtr, s.rowIdx);
    EXPECT_EQ(lu.order(), 40);
    EXPECT_EQ(lu.noOfEntries(), static_cast<int>(s.rowIdx.size()));
    for (int round = 0; round < 6; ++round) {
      fill(gen, s, dominant);
      const LaGenMatDouble B = randomRhs(gen, s.n, 1 + 3 * round);
      const LaGenMatDouble X = sparseSolve(lu, s, B);
      // Two LU solves with other pivots agree to the condition number times a
      // few rounding units; the dominant matrices are well conditioned.
      LaGenMatDouble l, r;
      const LaVectorDouble sv = la_svd(s.dense(), l, r, 1);
      const double cond = sv(0) / sv(sv.size() - 1);
      const double tol = dominant ? 1e-12 : 10.0 * cond * std::numeric_limits<double>::epsilon();
      EXPECT_LT(relDiff(X, denseSolve(s.dense(), B)), tol) << dominant << " " << round;
    }
    EXPECT_EQ(lu.freshFactorisations() + lu.refactorisations(), 6);
    // The stage matrices' shape: the pivot order of the first factorisation
    // stays sound for all later values. Arbitrary values need fresh pivots.
    if (dominant) {
      EXPECT_EQ(lu.freshFactorisations(), 1);
      EXPECT_GE(lu.lastRGrowth(), 0.5);
    } else {
      EXPECT_GT(lu.freshFactorisations(), 1);
    }
  }
}

// The transposed solve uses the same factors (also after refactorisations)
// and agrees with a dense LU of A'; a copy has no factors until it factorises.
TEST(SparseLU, TransposedSolvesAgreeWithDenseLUOfTheTranspose) {
  std::mt19937 gen(12);
  for (bool dominant : {true, false}) {
    Sparse s = randomPattern(gen, 30);
    SparseLU lu(s.n, s.colPtr, s.rowIdx);
    EXPECT_FALSE(lu.hasFactors());
    for (int round = 0; round < 3; ++round) {
      fill(gen, s, dominant);
      const LaGenMatDouble B = randomRhs(gen, s.n, 1 + 2 * round);
      lu.factorise(s.vals.data(), B.addr());
      EXPECT_TRUE(lu.hasFactors());
      LaGenMatDouble X = B;
      lu.solveTransposed(X.addr(), B.size(1));
      LaGenMatDouble At(s.n, s.n);
      const LaGenMatDouble A = s.dense();
      for (int i = 0; i < s.n; ++i)
        for (int j = 0; j < s.n; ++j) At(i, j) = A(j, i);
      LaGenMatDouble l, r;
      const LaVectorDouble sv = la_svd(A, l, r, 1);
      const double cond = sv(0) / sv(sv.size() - 1);
      const double tol = dominant ? 1e-12 : 10.0 * cond * std::numeric_limits<double>::epsilon();
      EXPECT_LT(relDiff(X, denseSolve(At, B)), tol) << dominant << " " << round;
    }
    const SparseLU copy(lu);
    EXPECT_FALSE(copy.hasFactors());
  }
  EXPECT_TRUE(SparseLU().hasFactors());
}

// The matrices [[4, 1], [1, 4]] and then [[delta, 1], [1, delta]]: a
// refactorisation keeps the first pivot, now delta, with a pivot growth of
// about 1/delta (KLU's reciprocal pivot growth is delta), while the matrix
// stays well conditioned. KLU called directly shows the error of the kept
// factors: it grows like the rounding unit divided by the reciprocal growth
// (measured: 7e-15 at 1e-2, 7e-14 at 1e-4, 9e-11 at 1e-6, 1e-6 at 1e-10).
// Where the reciprocal growth is at least kMinRGrowth the kept factors lose at
// most a factor 100 against a fresh LU, which leaves the 1e-12 agreement of
// the stage solves a margin of about 100 for the condition number; below it
// SparseLU factorises afresh, so its solves agree with a dense LU for every
// delta.
TEST(SparseLU, PivotGrowthThresholdKeepsSolvesWithin1e12) {
  Sparse s = pattern(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  const std::vector<double> first = {4.0, 1.0, 1.0, 4.0};
  LaGenMatDouble b(2, 1);
  b(0, 0) = 1.0;
  b(1, 0) = 0.3;
  const double eps = std::numeric_limits<double>::epsilon();
  bool someKept = false, someRejected = false, rejectedNeeded = false;
  for (int e = 1; e <= 15; ++e) {
    const double delta = std::pow(10.0, -e);
    s.vals = {delta, 1.0, 1.0, delta};
    const LaGenMatDouble exact = denseSolve(s.dense(), b);

    klu_common common;
    klu_defaults(&common);
    klu_symbolic* sym = klu_analyze(2, s.colPtr.data(), s.rowIdx.data(), &common);
    std::vector<double> v = first;
    klu_numeric* num = klu_factor(s.colPtr.data(), s.rowIdx.data(), v.data(), sym, &common);
    ASSERT_TRUE(klu_refactor(s.colPtr.data(), s.rowIdx.data(), s.vals.data(), sym, num, &common));
    ASSERT_TRUE(klu_rgrowth(s.colPtr.data(), s.rowIdx.data(), s.vals.data(), sym, num, &common));
    const double rgrowth = common.rgrowth;
    LaGenMatDouble x = b;
    klu_solve(sym, num, 2, 1, x.addr(), &common);
    klu_free_numeric(&num, &common);
    klu_free_symbolic(&sym, &common);
    const double err = relDiff(x, exact);
    EXPECT_NEAR(rgrowth, delta, 0.1 * delta) << delta;
    EXPECT_LE(err, 10.0 * eps / rgrowth) << delta;
    if (rgrowth >= SparseLU::kMinRGrowth) {
      EXPECT_LT(err, 1e-13) << delta;
    }
    if (err > 1e-12) rejectedNeeded = true;

    SparseLU lu(s.n, s.colPtr, s.rowIdx);
    lu.factorise(first.data(), b.addr());
    const LaGenMatDouble y = sparseSolve(lu, s, b);
    EXPECT_LT(relDiff(y, exact), 1e-12) << delta;
    const bool kept = rgrowth >= SparseLU::kMinRGrowth;
    EXPECT_EQ(lu.refactorisations(), kept ? 1 : 0) << delta;
    EXPECT_EQ(lu.freshFactorisations(), kept ? 1 : 2) << delta;
    someKept = someKept || kept;
    someRejected = someRejected || !kept;
  }
  EXPECT_TRUE(someKept);
  EXPECT_TRUE(someRejected);
  // Kept factors with tiny pivots would break the agreement.
  EXPECT_TRUE(rejectedNeeded);

  // delta 0: the kept pivot order meets a zero pivot; the fresh
  // factorisation pivots around it.
  s.vals = {0.0, 1.0, 1.0, 0.0};
  SparseLU lu(s.n, s.colPtr, s.rowIdx);
  lu.factorise(first.data(), b.addr());
  const LaGenMatDouble y = sparseSolve(lu, s, b);
  EXPECT_EQ(y(0, 0), 0.3);
  EXPECT_EQ(y(1, 0), 1.0);
  EXPECT_EQ(lu.freshFactorisations(), 2);
  EXPECT_EQ(lu.refactorisations(), 0);
}

TEST(SparseLU, CopiesShareTheAnalysisAndMakeTheirOwnFactors) {
  std::mt19937 gen(5);
  Sparse s = randomPattern(gen, 12);
  fill(gen, s, true);
  const LaGenMatDouble B = randomRhs(gen, s.n, 2);
  SparseLU lu(s.n, s.colPtr, s.rowIdx);
  const LaGenMatDouble X = sparseSolve(lu, s, B);
  SparseLU copy(lu);
  EXPECT_EQ(copy.order(), 12);
  EXPECT_EQ(copy.freshFactorisations(), 0);
  {
    SparseLU gone(lu);
    copy = gone;
  }
  lu = SparseLU();
  EXPECT_EQ(lu.order(), 0);
  numtest::expectSame(sparseSolve(copy, s, B), X);
  EXPECT_EQ(copy.freshFactorisations(), 1);
}

// tryFactorise answers a singular matrix with false and no factors, so that
// the caller can say why before failSingular ends the run; a sound matrix
// after it is factorised afresh.
TEST(SparseLU, TryFactoriseLeavesASingularMatrixToTheCaller) {
  const Sparse s = pattern(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  const double good[4] = {4, 1, 1, 4};
  const double bad[4] = {1, 2, 2, 4};
  SparseLU lu(s.n, s.colPtr, s.rowIdx);
  EXPECT_TRUE(lu.tryFactorise(good));
  EXPECT_FALSE(lu.tryFactorise(bad));
  EXPECT_FALSE(lu.hasFactors());
  const LaGenMatDouble A = lu.denseMatrix(bad);
  ASSERT_EQ(A.size(0), 2);
  EXPECT_EQ(A(0, 0), 1);
  EXPECT_EQ(A(1, 0), 2);
  EXPECT_EQ(A(0, 1), 2);
  EXPECT_EQ(A(1, 1), 4);
  EXPECT_TRUE(lu.tryFactorise(good));
  EXPECT_TRUE(lu.hasFactors());
  EXPECT_EQ(lu.freshFactorisations(), 2);
  const double rhs[2] = {1.0, 0.0};
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        SparseLU other(s.n, s.colPtr, s.rowIdx);
        if (!other.tryFactorise(bad)) other.failSingular(bad, rhs);
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      fluxtest::literalRegex(
          "dgetrs in solve: Argument -2 had an illeagel value!\nA:\n1  2  \n2  4  \n"));
}

// la_solve writes its diagnostic to standard output: the child sends it to
// standard error, where the death test reads it.
TEST(SparseLUDeathTest, SingularMatrixEndsTheRunAsTheDenseSolveDoes) {
  struct Case {
    Sparse s;
    std::vector<double> vals;
    std::string expected;
  };
  // Numerically singular: the second column's pivot is 0. Structurally
  // singular: the first column is empty.
  const std::vector<Case> cases = {
      {pattern(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
       {1, 2, 2, 4},
       "dgetrs in solve: Argument -2 had an illeagel value!\nA:\n1  2  \n2  4  \n\nb:\n1  \n0  \n"},
      {pattern(2, {{1, 0}, {1, 1}}),
       {3, 5},
       "dgetrs in solve: Argument -1 had an illeagel value!\nA:\n0  3  \n0  5  \n\nb:\n1  \n0  "
       "\n"}};
  for (const Case& c : cases) {
    const double rhs[2] = {1.0, 0.0};
    EXPECT_EXIT(
        {
          std::cout.rdbuf(std::cerr.rdbuf());
          SparseLU lu(c.s.n, c.s.colPtr, c.s.rowIdx);
          lu.factorise(c.vals.data(), rhs);
          std::exit(0);
        },
        ::testing::ExitedWithCode(2), fluxtest::literalRegex(c.expected));
  }
  // Singular after a sound factorisation: the refactorisation fails, and so
  // does the fresh one.
  Sparse s = pattern(2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  const double good[4] = {4, 1, 1, 4};
  const double bad[4] = {1, 2, 2, 4};
  const double rhs[2] = {1.0, 0.0};
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        SparseLU lu(s.n, s.colPtr, s.rowIdx);
        lu.factorise(good, rhs);
        lu.factorise(bad, rhs);
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      fluxtest::literalRegex("Argument -2 had an illeagel value!\nA:\n1  2  \n2  4  \n"));
}

}  // namespace
