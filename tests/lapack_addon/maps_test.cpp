/*
 * Tests the dense-matrix helpers la_abs, la_negate, la_scale and la_transpose on small and empty
 * matrices. It also covers la_diag in both directions, la_printDiag against printing the formed
 * diagonal matrix, and la_max, including its NaN rules and its refusal of an empty matrix.
 */
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

#include "lapack_addon/abs.h"
#include "lapack_addon/diag.h"
#include "lapack_addon/max.h"
#include "lapack_addon/negate.h"
#include "lapack_addon/scale.h"
#include "lapack_addon/transpose.h"
#include "tests/lapack_addon/testmat.h"

namespace {

TEST(LaMaps, ElementWiseMapsAndTranspose) {
  const LaGenMatDouble M = mat(2, 3, {1, -2, 3, -4, 0, 6.5});
  expectNear(la_abs(M), mat(2, 3, {1, 2, 3, 4, 0, 6.5}));
  expectNear(la_negate(M), mat(2, 3, {-1, 2, -3, 4, 0, -6.5}));
  expectNear(la_scale(M, 0.5), mat(2, 3, {0.5, -1, 1.5, -2, 0, 3.25}));
  expectNear(la_transpose(M), mat(3, 2, {1, -4, -2, 0, 3, 6.5}));
  LaVectorDouble v(3);
  v(0) = 1.0;
  v(2) = 2.0;
  expectNear(la_transpose(v), mat(1, 3, {1, 0, 2}));  // a vector gives a row
  // Empty shapes keep their dimensions, and transposing swaps them, so 4×0 becomes 0×4.
  for (const LaGenMatDouble& E : {LaGenMatDouble(), LaGenMatDouble(4, 0)}) {
    EXPECT_EQ(la_abs(E).size(0), E.size(0));
    EXPECT_EQ(la_transpose(E).size(1), E.size(0));
  }
}

TEST(LaMaps, DiagonalConversions) {
  // A 2×3 matrix has min(2,3) = 2 diagonal entries, (0,0) = 1 and (1,1) = 5.
  const LaVectorDouble d = la_diag(mat(2, 3, {1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(d.size(), 2);
  EXPECT_EQ(d(0), 1.0);
  EXPECT_EQ(d(1), 5.0);
  EXPECT_EQ(la_diag(mat(3, 1, {7, 8, 9})).size(), 1);
  LaVectorDouble v(2);
  v(0) = 3.0;
  v(1) = -1.0;
  expectNear(la_diag(v), mat(2, 2, {3, 0, 0, -1}));
  EXPECT_EQ(la_diag(LaVectorDouble(0)).size(0), 0);
}

// The diagonal matrix written without forming it: the text of the formed
// matrix in every format of the stream, a field width set before included.
TEST(LaMaps, DiagonalWrittenAsTheMatrix) {
  for (int n : {0, 1, 3, 40}) {
    LaVectorDouble v(n);
    for (int i = 0; i < n; ++i)
      v(i) = i % 4 == 0 ? 1.0 : i % 4 == 1 ? 0.0 : i % 4 == 2 ? -0.0 : -2.5 * i;
    for (int format = 0; format < 3; ++format) {
      std::ostringstream got, expected;
      for (std::ostringstream* os : {&got, &expected}) {
        if (format == 1) *os << std::fixed << std::setprecision(2) << std::showpos;
        // setw affects only the next value written, so both streams start from the same pending
        // width.
        if (format == 2) *os << std::setw(7);
      }
      la_printDiag(got, v);
      const LaGenMatDouble D = la_diag(v);
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) expected << D(i, j) << "  ";
        expected << "\n";
      }
      EXPECT_EQ(got.str(), expected.str()) << n << " " << format;
    }
  }
}

TEST(LaMaps, MaxOfAllNegativeAndNaNRules) {
  // All entries are negative, yet the result is -3, not 0.
  EXPECT_EQ(la_max(mat(2, 2, {-5, -3, -7, -4})), -3.0);
  EXPECT_EQ(la_max(mat(1, 3, {2, 9, 9})), 9.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A comparison with NaN is false, so a NaN found later never wins.
  EXPECT_EQ(la_max(mat(1, 3, {1, nan, 0.5})), 1.0);      // NaN never replaces
  EXPECT_TRUE(std::isnan(la_max(mat(1, 2, {nan, 4}))));  // a NaN at (0,0) stays
  EXPECT_DEATH(la_max(LaGenMatDouble(0, 3)), "M.size\\(0\\) > 0");
}

}  // namespace
