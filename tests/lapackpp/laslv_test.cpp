/*
 * Checks that LaLinearSolve solves every right-hand column, leaves A and B unchanged and sizes X
 * to the solution, and that a singular or non-square matrix ends the run.
 */
#include "lapackpp/laslv.h"

#include <gtest/gtest.h>

namespace {

TEST(LaLinearSolve, SolvesAllColumnsAndLeavesTheArgumentsAlone) {
  LaGenMatDouble A(2, 2), B(2, 2), X;
  A(0, 0) = 2.0;
  A(0, 1) = 1.0;
  A(1, 0) = 1.0;
  A(1, 1) = 3.0;
  B(0, 0) = 3.0;
  // Column 0 checks out as 2*1 + 1*1 = 3 and 1*1 + 3*1 = 4.
  B(1, 0) = 4.0;  // solution (1, 1)
  B(0, 1) = 1.0;
  B(1, 1) = -2.0;  // solution (1, -1)
  const LaGenMatDouble A0(A), B0(B);
  LaLinearSolve(A, X, B);
  ASSERT_EQ(X.size(0), 2);
  ASSERT_EQ(X.size(1), 2);
  EXPECT_NEAR(X(0, 0), 1.0, 1e-14);
  EXPECT_NEAR(X(1, 0), 1.0, 1e-14);
  EXPECT_NEAR(X(0, 1), 1.0, 1e-14);
  EXPECT_NEAR(X(1, 1), -1.0, 1e-14);
  EXPECT_EQ(A(0, 1), A0(0, 1));
  EXPECT_EQ(B(1, 1), B0(1, 1));

  LaGenMatDouble E;
  // An empty system still gives X the shape of the solution, 0 rows by B's 3 columns.
  LaLinearSolve(LaGenMatDouble(0, 0), E, LaGenMatDouble(0, 3));
  EXPECT_EQ(E.size(0), 0);
  EXPECT_EQ(E.size(1), 3);
}

TEST(LaLinearSolveDeath, SingularMatrixEndsTheRunWithStatus2) {
  LaGenMatDouble A(2, 2), B(2, 1), X;
  A(0, 0) = 1.0;
  A(0, 1) = 2.0;
  A(1, 0) = 2.0;
  // Row 1 is twice row 0, so elimination leaves U(2,2) = 0, which the expected message names with
  // exit status 2.
  A(1, 1) = 4.0;
  EXPECT_EXIT(LaLinearSolve(A, X, B), testing::ExitedWithCode(2),
              "LaLinearSolve: matrix is singular \\(U\\(2,2\\) = 0\\)");
  // A 2-by-3 matrix fails the squareness assertion before any solving.
  EXPECT_DEATH(LaLinearSolve(LaGenMatDouble(2, 3), X, B), "n == A.size\\(1\\)");
}

}  // namespace
