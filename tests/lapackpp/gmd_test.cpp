/*
 * Tests LaGenMatDouble against hand-computed results. It checks column-major, zero-filled storage,
 * resize that discards contents, deep copies and moves, and index-range views that are copies. It
 * also checks setBlock, the stream printer (including its fast path for large matrices),
 * arithmetic, and zero-sized shapes. Index and shape faults end the run through assertions. mat
 * builds matrices from row-major lists.
 */
#include "lapackpp/gmd.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>

#include "tests/lapackpp/testmat.h"

namespace {

std::string printed(const LaGenMatDouble& A) {
  std::ostringstream os;
  os << A;
  return os.str();
}

TEST(LaGenMatDouble, StorageIsColumnMajorAndZeroFilled) {
  LaGenMatDouble A(2, 3);
  EXPECT_EQ(A.size(0), 2);
  EXPECT_EQ(A.size(1), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(A.addr()[k], 0.0);
  A(1, 2) = 7.0;
  A(0, 1) = 3.0;
  // Element (i,j) sits at i + j·m, so (1,2) is at 1 + 2·2 = 5 and (0,1) is at 2.
  EXPECT_EQ(A.addr()[5], 7.0);
  EXPECT_EQ(A.addr()[2], 3.0);
}

TEST(LaGenMatDouble, ResizeKeepsNoContentsAndFillSetsAll) {
  LaGenMatDouble A = mat(2, 2, {1, 2, 3, 4});
  // Even a resize to the same shape clears the contents.
  A.resize(2, 2);
  expectEqual(A, LaGenMatDouble(2, 2));
  A.resize(3, 1);
  A = 2.5;
  expectEqual(A, mat(3, 1, {2.5, 2.5, 2.5}));
  LaGenMatDouble B;
  // Only A's shape is taken, not its 2.5 values.
  B.resize(A);
  EXPECT_EQ(B.size(0), 3);
  EXPECT_EQ(B.size(1), 1);
  EXPECT_EQ(B(2, 0), 0.0);
}

TEST(LaGenMatDouble, CopiesAreDeepAndAssignmentTakesTheShape) {
  LaGenMatDouble A = mat(2, 2, {1, 2, 3, 4});
  LaGenMatDouble B(A);
  LaGenMatDouble C(5, 1);
  C = A;
  A(0, 0) = 100.0;
  EXPECT_EQ(B(0, 0), 1.0);
  EXPECT_EQ(C(0, 0), 1.0);
  EXPECT_EQ(C.size(0), 2);
  EXPECT_EQ(C.size(1), 2);
  LaGenMatDouble D(std::move(B));
  EXPECT_EQ(D(1, 1), 4.0);
  EXPECT_EQ(B.size(0), 0);  // a moved-from matrix is empty
  EXPECT_EQ(B.size(1), 0);
}

TEST(LaGenMatDouble, ViewsCopyAndSetBlockWrites) {
  LaGenMatDouble A = mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  LaGenMatDouble V = A(LaIndex(1, 2), LaIndex(0, 1));
  expectEqual(V, mat(2, 2, {4, 5, 7, 8}));
  V(0, 0) = -1.0;
  EXPECT_EQ(A(1, 0), 4.0);  // the view is a copy
  // LaIndex(0,-1) is an empty range and yields zero rows.
  EXPECT_EQ(A(LaIndex(0, -1), LaIndex(0, 2)).size(0), 0);

  A.setBlock(LaIndex(0, 1), LaIndex(1, 2), mat(2, 2, {10, 11, 12, 13}));
  expectEqual(A, mat(3, 3, {1, 10, 11, 4, 12, 13, 7, 8, 9}));
  // An empty range such as LaIndex(3,2) is accepted, even though it starts past the last row.
  A.setBlock(LaIndex(3, 2), LaIndex(0, 2), LaGenMatDouble(0, 3));  // empty block
  EXPECT_EQ(A(2, 2), 9.0);
  // Writing into a view copy would be lost, so it does not compile.
  static_assert(!std::is_assignable<LaGenMatDouble&&, const LaGenMatDouble&>::value);
  // A scalar fill on a temporary is refused as well.
  static_assert(!std::is_assignable<LaGenMatDouble&&, double>::value);
}

// A matrix of many elements writes its zeros from one text: the same text as
// element by element, in every format of the stream, with a field width set
// before (it applies to the first element only), and with -0 kept apart.
TEST(LaGenMatDouble, PrinterOfLargeMatricesWritesTheTextOfEachElement) {
  const int m = 20, n = 17;
  LaGenMatDouble A(m, n);
  // Every 7th of the 340 elements gets ±k/3, negative when k is divisible by 3. All other elements
  // stay zero.
  for (int k = 0; k < m * n; k += 7) A.addr()[k] = (k % 3 == 0 ? -1.0 : 1.0) * k / 3.0;
  A(3, 4) = -0.0;
  // A tiny non-zero value must not be printed as zero.
  A(5, 0) = 1e-300;
  for (const LaGenMatDouble& M : {A, LaGenMatDouble(m, n)}) {
    for (int format = 0; format < 4; ++format) {
      std::ostringstream got, expected;
      for (std::ostringstream* os : {&got, &expected}) {
        if (format == 1) *os << std::fixed << std::setprecision(3);
        if (format == 2) *os << std::scientific << std::showpos;
        // The width and '*' fill pad only the first element in both streams.
        if (format == 3) *os << std::setw(9) << std::setfill('*');
      }
      got << M;
      for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) expected << M(i, j) << "  ";
        expected << "\n";
      }
      EXPECT_EQ(got.str(), expected.str()) << format;
    }
  }
}

TEST(LaGenMatDouble, PrinterWritesRowsWithTwoBlanksAfterEachElement) {
  // With the default six significant digits, 1234567 prints as 1.23457e+06.
  EXPECT_EQ(printed(mat(2, 3, {1, 2.5, -3, 1e-7, 1234567, 0})),
            "1  2.5  -3  \n1e-07  1.23457e+06  0  \n");
  // Shapes with no elements print nothing, not even a newline for each of the three rows.
  EXPECT_EQ(printed(LaGenMatDouble()), "");
  EXPECT_EQ(printed(LaGenMatDouble(3, 0)), "");
  EXPECT_EQ(printed(LaGenMatDouble(0, 2)), "");
  std::ostringstream os;
  os.precision(3);
  os << mat(1, 1, {3.14159});
  EXPECT_EQ(os.str(), "3.14  \n");  // the stream's current format
}

TEST(LaGenMatDouble, ArithmeticAgainstHandResults) {
  const LaGenMatDouble A = mat(2, 3, {1, 2, 3, 4, 5, 6});
  const LaGenMatDouble B = mat(3, 2, {7, 8, 9, 10, 11, 12});
  // For example, 1·7 + 2·9 + 3·11 = 58.
  expectEqual(A * B, mat(2, 2, {58, 64, 139, 154}));
  expectEqual(B * A, mat(3, 3, {39, 54, 69, 49, 68, 87, 59, 82, 105}));
  expectEqual(A * mat(3, 1, {1, 0, -1}), mat(2, 1, {-2, -2}));
  expectEqual(A + A, mat(2, 3, {2, 4, 6, 8, 10, 12}));
  expectEqual(A - mat(2, 3, {1, 1, 1, 1, 1, 1}), mat(2, 3, {0, 1, 2, 3, 4, 5}));
  expectEqual(-A, mat(2, 3, {-1, -2, -3, -4, -5, -6}));
  expectEqual(2.0 * A, A * 2.0);
  expectEqual(0.5 * A, mat(2, 3, {0.5, 1, 1.5, 2, 2.5, 3}));
  LaGenMatDouble C(A);
  C += A;
  C -= mat(2, 3, {1, 1, 1, 1, 1, 1});
  C *= 10.0;
  // Each entry becomes (2a - 1)·10, so 1 becomes 10 and 6 becomes 110.
  expectEqual(C, mat(2, 3, {10, 30, 50, 70, 90, 110}));
}

TEST(LaGenMatDouble, ZeroSizedShapesWorkEverywhere) {
  const LaGenMatDouble E(0, 0), M0(3, 0), Z0(0, 3);
  expectEqual(E * E, E);
  // An inner dimension of 0 gives a full 3×3 matrix of zeros.
  expectEqual(M0 * Z0, LaGenMatDouble(3, 3));  // inner dimension 0: zeros
  expectEqual(Z0 * LaGenMatDouble(3, 2), LaGenMatDouble(0, 2));
  expectEqual(LaGenMatDouble(2, 3) * M0, LaGenMatDouble(2, 0));
  expectEqual(M0 + M0, M0);
  expectEqual(-Z0, Z0);
  LaGenMatDouble C(M0);
  // Filling a 3×0 matrix changes nothing and keeps its shape.
  C = 1.0;
  expectEqual(C, M0);
}

TEST(LaGenMatDoubleDeath, IndexAndShapeFaultsStopTheRun) {
  LaGenMatDouble A(2, 2);
  EXPECT_DEATH(A(2, 0) = 1.0, "Assertion");
  EXPECT_DEATH(A(0, -1) = 1.0, "Assertion");
  EXPECT_DEATH(A * LaGenMatDouble(3, 1), "A.size\\(1\\) == B.size\\(0\\)");
  EXPECT_DEATH(A + LaGenMatDouble(2, 1), "Y.size\\(0\\) == X.size\\(0\\)");
  // The row range ends at 2, which is not below the 2 rows.
  EXPECT_DEATH(A(LaIndex(0, 2), LaIndex(0, 1)), "I.end\\(\\) < _m");
  EXPECT_DEATH(A.setBlock(LaIndex(0, 0), LaIndex(0, 1), LaGenMatDouble(2, 2)),
               "X._m == I.length\\(\\)");
}

}  // namespace
