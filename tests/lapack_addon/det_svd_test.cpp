/*
 * Tests la_determinante, la_isFinite and la_svd on small matrices with hand-known results.
 * la_determinante returns the absolute determinant and prints "Det:" followed by a column of
 * values. For the matrix with det -2, those values are 2 and 1, the matrix's singular values, and
 * their product is the result. Empty, non-square and non-finite input ends the run through
 * assertions. la_svd with flag 0 fills U and V as full factors. With flag 1 it returns only the
 * singular values.
 */
#include <cmath>

#include "lapack_addon/det.h"
#include "lapack_addon/finite.h"
#include "lapack_addon/svd.h"
#include "lapack_addon/transpose.h"
#include "tests/lapack_addon/testmat.h"

namespace {

TEST(LaDeterminante, AbsoluteValueAndTrace) {
  testing::internal::CaptureStdout();
  const double det = la_determinante(mat(2, 2, {0, 1, 2, 0}));  // det = -2
  const std::string out = testing::internal::GetCapturedStdout();
  // The sign is lost: -2 comes back as 2.
  EXPECT_NEAR(det, 2.0, 1e-14);
  EXPECT_EQ(out, "Det:\n2  \n1  \n\n");
  testing::internal::CaptureStdout();
  // The diagonal entries 2, 3 and 0.5 multiply to 3.
  EXPECT_NEAR(la_determinante(mat(3, 3, {2, 0, 0, 0, 3, 0, 0, 0, 0.5})), 3.0, 1e-14);
  testing::internal::GetCapturedStdout();
}

TEST(LaDeterminanteDeath, Preconditions) {
  EXPECT_DEATH(la_determinante(LaGenMatDouble(0, 0)), "M.size\\(0\\) > 0");
  // The patterns are regular expressions, so parentheses in the assertion text are escaped.
  EXPECT_DEATH(la_determinante(LaGenMatDouble(2, 3)), "M.size\\(0\\) == M.size\\(1\\)");
  // LAPACK's SVD need not end on such input: it is stopped before.
  EXPECT_DEATH(la_determinante(mat(2, 2, {1, 0, 0, INFINITY})), "la_isFinite");
}

TEST(LaIsFinite, FindsTheFirstElementColumnByColumn) {
  int row = -1, col = -1;
  // 1e308 is still finite, so the result is true and row keeps its -1.
  EXPECT_TRUE(la_isFinite(mat(2, 2, {1, -2, 1e308, 0}), row, col));
  EXPECT_EQ(row, -1);  // left as it was
  // A matrix with no rows has nothing to reject.
  EXPECT_TRUE(la_isFinite(LaGenMatDouble(0, 3), row, col));
  // Row-major literal: (0,1) is NaN, (1,0) infinite; column 0 comes first.
  EXPECT_FALSE(la_isFinite(mat(2, 2, {1, NAN, -INFINITY, 0}), row, col));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  // In a single row the scan reaches column 2 last and reports (0,2).
  EXPECT_FALSE(la_isFinite(mat(1, 3, {0, 0, NAN}), row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 2);
}

TEST(LaSvdDeath, ANonFiniteMatrixIsRefused) {
  LaGenMatDouble U, V;
  EXPECT_DEATH(la_svd(mat(2, 2, {1, NAN, 0, 1}), U, V, 0), "la_isFinite");
  EXPECT_DEATH(la_svd(mat(1, 2, {-INFINITY, 1}), U, V, 1), "la_isFinite");
}

TEST(LaSvd, FullDecompositionOfATallMatrix) {
  const LaGenMatDouble A = mat(3, 2, {3, 0, 0, -2, 0, 0});
  const LaGenMatDouble A0(A);
  LaGenMatDouble U, V;
  // The -2 in A comes out as singular value 2, because the sign goes into a singular vector. The
  // values arrive in descending order, 3 then 2.
  const LaVectorDouble s = la_svd(A, U, V, 0);
  ASSERT_EQ(s.size(), 2);
  EXPECT_NEAR(s(0), 3.0, 1e-14);
  EXPECT_NEAR(s(1), 2.0, 1e-14);
  ASSERT_EQ(U.size(0), 3);
  ASSERT_EQ(U.size(1), 3);
  ASSERT_EQ(V.size(0), 2);
  ASSERT_EQ(V.size(1), 2);
  expectNear(A, A0);  // A is not changed
  // The columns of V are right singular vectors: A v_i = s_i u_i.
  for (int i = 0; i < 2; ++i) {
    // The index ranges pick column i of V and, on the next line, column i of U.
    const LaGenMatDouble Av = A * V(LaIndex(0, 1), LaIndex(i, i));
    expectNear(Av, s(i) * U(LaIndex(0, 2), LaIndex(i, i)), 1e-14);
  }
  // U is a full 3×3 orthogonal matrix, not just its first two columns.
  expectNear(la_transpose(U) * U, mat(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 1e-14);

  // A general matrix: U S V' gives A back.
  const LaGenMatDouble B = mat(3, 2, {1, 2, 3, 4, 5, 6});
  const LaVectorDouble t = la_svd(B, U, V, 0);
  EXPECT_GE(t(0), t(1));
  // The matrix starts zero-filled, so only the two diagonal entries need to be set.
  LaGenMatDouble S(3, 2);
  S(0, 0) = t(0);
  S(1, 1) = t(1);
  // The tolerance is wider than the per-vector checks because three products accumulate rounding.
  expectNear(U * S * la_transpose(V), B, 1e-13);
}

TEST(LaSvd, SigmaOnlyLeavesTheFactorsAloneAndEmptyShapesWork) {
  // These sentinel values show that flag 1 leaves both factors untouched.
  LaGenMatDouble U = mat(1, 2, {7, 8}), V = mat(1, 1, {9});
  // The rows are [0 4 0] and [0 0 1], giving min(2,3) = 2 singular values, 4 and 1.
  const LaVectorDouble s = la_svd(mat(2, 3, {0, 4, 0, 0, 0, 1}), U, V, 1);
  ASSERT_EQ(s.size(), 2);
  EXPECT_NEAR(s(0), 4.0, 1e-14);
  EXPECT_NEAR(s(1), 1.0, 1e-14);
  expectNear(U, mat(1, 2, {7, 8}));
  expectNear(V, mat(1, 1, {9}));

  // With flag 0, a 3×0 matrix still gets a 3×3 identity U and a V with no rows.
  EXPECT_EQ(la_svd(LaGenMatDouble(3, 0), U, V, 0).size(), 0);
  expectNear(U, mat(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(V.size(0), 0);
  EXPECT_EQ(la_svd(LaGenMatDouble(), U, V, 1).size(), 0);
}

}  // namespace
