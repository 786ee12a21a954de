/*
 * Tests isSimpleRow, which reports whether a row has exactly one non-zero entry and returns the
 * column and value of the last non-zero it met. Also tests rank, which counts the singular values
 * above a tolerance, either from a vector of them or from a matrix.
 */
#include "lapack_addon/isSimpleRow.h"
#include "lapack_addon/rank.h"
#include "tests/lapack_addon/testmat.h"

namespace {

TEST(IsSimpleRow, CountsNonZeroEntriesAndKeepsTheLast) {
  const LaGenMatDouble M = mat(3, 3, {0, 3, 0, 0, 3, -1, 0, 0, 0});
  struct Case {
    long row;
    bool simple;
    long col;
    double val;
  };
  // Row 1 holds 3 and -1, so it is not simple. Column and value still report the last non-zero, 2
  // and -1.
  for (const Case& c : {Case{0, true, 1, 3.0}, Case{1, false, 2, -1.0}, Case{2, false, -5, 42.0}}) {
    long col = -5;
    double val = 42.0;  // untouched for an all-zero row
    EXPECT_EQ(isSimpleRow(M, c.row, col, val), c.simple) << c.row;
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(val, c.val);
  }
  long col = 0;
  double val = 0;
  EXPECT_DEATH(isSimpleRow(M, 3, col, val), "row is out of bounds");
  EXPECT_DEATH(isSimpleRow(M, -1, col, val), "row is out of bounds");
}

TEST(Rank, CountsSingularValuesAboveTheTolerance) {
  LaVectorDouble s(3);
  s(0) = 2.0;
  s(1) = 1e-16;
  s(2) = 0.0;
  // A negative tolerance selects the default, which the comment gives as 2e-15 for a largest value
  // of 2. With that default, 1e-16 does not count.
  EXPECT_EQ(rank(s, -1.0), 1);  // tolerance 2e-15
  EXPECT_EQ(rank(s, 1e-17), 2);
  // The tolerance equal to 2.0 excludes 2.0 itself, so the comparison is strict.
  EXPECT_EQ(rank(s, 2.0), 0);
  EXPECT_EQ(rank(LaVectorDouble(0), -1.0), 0);
  // The second column is twice the first, so only one singular value is non-zero.
  EXPECT_EQ(rank(mat(3, 2, {1, 2, 2, 4, 3, 6}), -1.0), 1);
}

}  // namespace
