/*
 * Tests incRankTest, which builds an upper-triangular matrix erg one candidate row at a time. It
 * keeps rank and a 1-based column permutation Perm as state across calls. Flag 'I' must come
 * first: from a 1×n row it sets rank to 0, erg to n×n zeros and Perm to 1..n. Later calls reduce
 * the candidate against the accepted rows and keep it only if its remainder is not negligible. A
 * fifth argument of 1 only tests the candidate and leaves the state alone.
 */
#include "lapack_addon/incRank.h"

#include "tests/lapack_addon/testmat.h"

namespace {

struct RankState {
  LaGenMatDouble erg, Perm;
  // Starting at -7 shows that 'I' really sets the rank to 0.
  long rank = -7;
};

TEST(IncRankTest, InitialiseAcceptDependentAndNearZeroRows) {
  RankState s;
  EXPECT_FALSE(incRankTest(LaGenMatDouble(1, 3), s.erg, s.rank, s.Perm, 0, 'I'));
  EXPECT_EQ(s.rank, 0);
  expectNear(s.erg, LaGenMatDouble(3, 3));
  expectNear(s.Perm, mat(1, 3, {1, 2, 3}));

  struct Step {
    LaGenMatDouble row;
    bool independent;
    long rankAfter;
  };
  const Step steps[] = {
      {mat(1, 3, {0, 0, 0}), false, 0},          // all zero
      {mat(1, 3, {0, 2, 1}), true, 1},           // first non-zero column moves to 0
      {mat(1, 3, {0, 4, 2}), false, 1},          // twice an accepted row
      {mat(1, 3, {0, 2, 1 + 4e-16}), false, 1},  // remainder below 1e-15
      {mat(1, 3, {1, 0, 0}), true, 2},          {mat(1, 3, {1, 2, 1}), false, 2},  // sum of the two
      {mat(1, 3, {0, 0, 5}), true, 3},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(incRankTest(st.row, s.erg, s.rank, s.Perm), st.independent);
    EXPECT_EQ(s.rank, st.rankAfter);
    if (st.rankAfter == 1) {
      EXPECT_EQ(s.Perm(0, 0), 2.0);
    }
  }
  // Rows 0 .. rank-1 are upper triangular with non-zero diagonal, the rest 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(s.erg(i, i), 0.0);
    for (int j = 0; j < i; ++j) EXPECT_EQ(s.erg(i, j), 0.0);
  }
  // With the rank equal to the column count, no further row fits, and the call ends the run.
  EXPECT_DEATH(incRankTest(mat(1, 3, {1, 1, 1}), s.erg, s.rank, s.Perm),
               "new row can't be added to matrix");
}

TEST(IncRankTest, TestOnlyFlagKeepsTheRank) {
  RankState s;
  incRankTest(LaGenMatDouble(1, 2), s.erg, s.rank, s.Perm, 0, 'I');
  EXPECT_TRUE(incRankTest(mat(1, 2, {1, 1}), s.erg, s.rank, s.Perm));
  const LaGenMatDouble candidate = mat(1, 2, {1, -1});
  EXPECT_TRUE(incRankTest(candidate, s.erg, s.rank, s.Perm, 1));
  EXPECT_EQ(s.rank, 1);
  // The tested row is not written into erg.
  EXPECT_EQ(s.erg(1, 0), 0.0);
  EXPECT_EQ(s.erg(1, 1), 0.0);
  EXPECT_TRUE(incRankTest(candidate, s.erg, s.rank, s.Perm, 1));  // again true
  EXPECT_FALSE(incRankTest(mat(1, 2, {2, 2}), s.erg, s.rank, s.Perm, 1));
  EXPECT_EQ(s.rank, 1);
}

TEST(IncRankTest, EliminatedColumnHoldsAnExactZero) {
  // -1000.1/7 * 7 + 1000.1 leaves a rounding residue of about 1e-13; it must
  // not become a pivot left of the diagonal.
  RankState s;
  incRankTest(LaGenMatDouble(1, 3), s.erg, s.rank, s.Perm, 0, 'I');
  EXPECT_TRUE(incRankTest(mat(1, 3, {7, 1, 0}), s.erg, s.rank, s.Perm));
  // The factor 1000.1/7 clears column 0, leaving 0 - 1000.1/7 × 1 ≈ -142.87 as the new pivot in
  // column 1. No swap is needed, so Perm stays 1, 2, 3.
  EXPECT_TRUE(incRankTest(mat(1, 3, {1000.1, 0, 1}), s.erg, s.rank, s.Perm));
  EXPECT_EQ(s.rank, 2);
  expectNear(s.Perm, mat(1, 3, {1, 2, 3}));
  EXPECT_EQ(s.erg(0, 0), 7.0);
  EXPECT_EQ(s.erg(1, 0), 0.0);
  EXPECT_NEAR(s.erg(1, 1), -1000.1 / 7, 1e-12);
}

TEST(IncRankTest, WrongFlagChangesNothing) {
  RankState s;
  incRankTest(LaGenMatDouble(1, 2), s.erg, s.rank, s.Perm, 0, 'I');
  testing::internal::CaptureStdout();
  EXPECT_FALSE(incRankTest(mat(1, 2, {1, 0}), s.erg, s.rank, s.Perm, 0, 'X'));
  // The message has no trailing newline, and nothing else is printed.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "INCRANKTEST: Wrong flag for incRankTest choosen. Should be 'I' or 'C'");
  EXPECT_EQ(s.rank, 0);
  expectNear(s.erg, LaGenMatDouble(2, 2));
}

}  // namespace
