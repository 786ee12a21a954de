// sparseDgetrf: the factors, pivots and info of LAPACK's dgetrf to the last
// bit (signed zeros of L included) on matrices with few entries other than 0
// and on dense ones, with ties of magnitude among the pivot candidates,
// pivots below the smallest normal number, singular matrices, the equality
// systems of generated networks and of E. coli; values that are not finite
// stop it at their column; a -0 in the input changes the sign of zeros.
#include "cumnumeric/sparsedgetrf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lapackpp/f77lapack.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

struct Dgetrf {
  LaGenMatDouble lu;
  std::vector<int> piv;
  int info = 0;
};

Dgetrf lapack(const LaGenMatDouble& A) {
  Dgetrf r;
  r.lu = A;
  const int n = A.size(0);
  r.piv.assign(static_cast<std::size_t>(n), 0);
  const int lda = std::max(n, 1);
  dgetrf_(&n, &n, r.lu.addr(), &lda, r.piv.data(), &r.info);
  return r;
}

// The same bits in every element (so -0 differs from 0).
void expectSameBits(const LaGenMatDouble& got, const LaGenMatDouble& expected,
                    const std::string& what) {
  ASSERT_EQ(got.size(0), expected.size(0)) << what;
  ASSERT_EQ(got.size(1), expected.size(1)) << what;
  int differing = 0;
  for (int j = 0; j < got.size(1); ++j)
    for (int i = 0; i < got.size(0); ++i)
      if (std::memcmp(&got(i, j), &expected(i, j), sizeof(double)) != 0 && ++differing <= 3)
        ADD_FAILURE() << what << " (" << i << ", " << j << "): " << got(i, j) << " against "
                      << expected(i, j);
  EXPECT_EQ(differing, 0) << what;
}

void expectAsDgetrf(const LaGenMatDouble& A, const std::string& what) {
  const Dgetrf expected = lapack(A);
  ASSERT_EQ(expected.info, 0) << what;
  LaGenMatDouble lu = A;
  std::vector<int> piv;
  ASSERT_EQ(sparseDgetrf(lu, piv), 0) << what;
  EXPECT_EQ(piv, expected.piv) << what;
  expectSameBits(lu, expected.lu, what);
}

// n x n, each entry other than 0 with the given share: an integer from -3 to
// 3 (many ties of magnitude) or a uniform number, and a diagonal of rows that
// may not suffice to make the matrix regular.
LaGenMatDouble randomMatrix(std::mt19937& gen, int n, double share, bool integers) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_int_distribution<int> k(-3, 3);
  LaGenMatDouble A(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      if (i == j || u(gen) < share) A(i, j) = integers ? k(gen) : 2.0 * u(gen) - 1.0;
  for (int i = 0; i < n; ++i)
    if (A(i, i) == 0.0) A(i, i) = 1.0;
  return A;
}

TEST(SparseDgetrf, RandomMatricesAsDgetrf) {
  std::mt19937 gen(5);
  // Orders across dgetrf's block size (64), sparse to dense.
  for (int n : {1, 2, 7, 63, 64, 65, 150})
    for (double share : {0.02, 0.1, 0.5, 1.0})
      for (bool integers : {true, false}) {
        const LaGenMatDouble A = randomMatrix(gen, n, share, integers);
        expectAsDgetrf(A, "n " + std::to_string(n) + " share " + std::to_string(share) +
                              (integers ? " integers" : " uniform"));
      }
}

// Pivots below the smallest normal number divide instead of multiplying by
// their reciprocal; huge and tiny entries side by side.
TEST(SparseDgetrf, SubnormalPivotsAndWideRangesAsDgetrf) {
  std::mt19937 gen(9);
  const double tiny = std::numeric_limits<double>::denorm_min() * 3.0;
  for (int n : {3, 20, 90}) {
    LaGenMatDouble A = randomMatrix(gen, n, 0.2, false);
    for (int i = 0; i < n; ++i) A(i, i) = i % 3 == 0 ? tiny * (i + 1) : A(i, i) * 1e150;
    expectAsDgetrf(A, "n " + std::to_string(n));
    A(0, n - 1) = 1e-300;
    expectAsDgetrf(A, "n " + std::to_string(n) + " with 1e-300");
  }
}

TEST(SparseDgetrf, SingularMatricesGiveDgetrfsInfo) {
  std::mt19937 gen(13);
  for (int n : {2, 10, 80})
    for (int zeroColumn : {1, n - 1}) {
      LaGenMatDouble A = randomMatrix(gen, n, 0.1, false);
      for (int i = 0; i < n; ++i) A(i, zeroColumn) = 0.0;
      const int info = lapack(A).info;
      EXPECT_EQ(info, zeroColumn + 1);
      std::vector<int> piv;
      EXPECT_EQ(sparseDgetrf(A, piv), info) << n;
    }
}

// The equality systems of the networks the programs meet: generated ones of
// up to 600 reactions (1200 columns) and E. coli where it lies.
TEST(SparseDgetrf, EqualitySystemsOfNetworksAsDgetrf) {
  for (int reactions : {40, 200, 600}) {
    fluxtest::NetGenOptions o;
    o.reactions = reactions;
    o.seed = static_cast<std::uint32_t>(reactions);
    const auto model = numtest::buildModelFromText(fluxtest::generateNetwork(o).flx);
    expectAsDgetrf(LaGenMatDouble(model->fluxEqualConstrMatr()),
                   std::to_string(reactions) + " reactions");
  }
  const std::string file = fluxtest::ecoliFtbl();
  if (!fluxtest::fileExists(file)) GTEST_SKIP() << "no " << file;
  std::string error;
  const auto ecoli = fluxtest::modelOfFtbl(file, error);
  ASSERT_TRUE(ecoli) << error;
  expectAsDgetrf(LaGenMatDouble(ecoli->fluxEqualConstrMatr()), "E. coli");
}

// A value that is not finite stops the elimination, which names the column
// where it met it; dgetrf's factors are not finite either.
TEST(SparseDgetrf, ValuesThatAreNotFiniteStopTheEliminationAtTheirColumn) {
  std::vector<int> piv;
  int column = 0;
  LaGenMatDouble A(3, 3);
  A(0, 0) = 1.0;
  A(1, 1) = std::numeric_limits<double>::infinity();
  A(2, 2) = 1.0;
  EXPECT_EQ(sparseDgetrf(A, piv, &column), kSparseDgetrfNotFinite);
  EXPECT_EQ(column, 2);
  // An update that overflows, -1.5e308 - 0.5 * 1.5e308: the pivot of the
  // second column.
  LaGenMatDouble D(3, 3);
  D(0, 0) = 1.0;
  D(1, 0) = 0.5;
  D(0, 1) = 1.5e308;
  D(1, 1) = -1.5e308;
  D(2, 2) = 1.0;
  LaGenMatDouble C = D;
  column = 0;
  EXPECT_EQ(sparseDgetrf(C, piv, &column), kSparseDgetrfNotFinite);
  EXPECT_EQ(column, 2);
  const Dgetrf expected = lapack(D);
  EXPECT_EQ(expected.info, 0);
  EXPECT_EQ(expected.lu(1, 1), -std::numeric_limits<double>::infinity());
  // Without the column asked for, the same answer.
  C = D;
  EXPECT_EQ(sparseDgetrf(C, piv), kSparseDgetrfNotFinite);
}

// The claim of identical factors holds for inputs without -0: a -0 entry
// changes the sign of zeros in the factors (dgetrf's -0 - (-0) is +0, an
// update the elimination leaves out), and nothing else.
TEST(SparseDgetrf, ANegativeZeroChangesOnlyTheSignOfZeros) {
  LaGenMatDouble A(3, 3);
  A(0, 0) = 2.0;
  A(0, 1) = -0.0;
  A(1, 0) = 1.0;
  A(1, 1) = -0.0;
  A(1, 2) = 1.0;
  A(2, 1) = 1.0;
  const Dgetrf expected = lapack(A);
  ASSERT_EQ(expected.info, 0);
  LaGenMatDouble lu = A;
  std::vector<int> piv;
  ASSERT_EQ(sparseDgetrf(lu, piv), 0);
  EXPECT_EQ(piv, expected.piv);
  int signsOfZeros = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(lu(i, j), expected.lu(i, j)) << i << ", " << j;  // -0 == +0
      if (std::signbit(lu(i, j)) != std::signbit(expected.lu(i, j))) {
        EXPECT_EQ(lu(i, j), 0.0);
        ++signsOfZeros;
      }
    }
  EXPECT_GT(signsOfZeros, 0);
  // Without the -0 entries (as +0) the factors are dgetrf's to the last bit.
  A(0, 1) = 0.0;
  A(1, 1) = 0.0;
  expectAsDgetrf(A, "without -0");
}

}  // namespace
