/*
 * Tests the BLAS wrappers against hand-computed products. It covers the dot product, products with
 * one operand transposed (with an alpha and beta scaling), and Blas_Mat_Mat_Mult into storage that
 * already has the result's shape.
 */
#include "lapackpp/blaspp.h"

#include <gtest/gtest.h>

#include "tests/lapackpp/testmat.h"

namespace {

TEST(Blas, DotProduct) {
  LaVectorDouble x(3), y(3);
  for (int i = 0; i < 3; ++i) {
    x(i) = i + 1.0;
    y(i) = 2.0 - i;
  }
  // The sum is 1·2 + 2·1 + 3·0 = 4.
  EXPECT_EQ(Blas_Dot_Prod(x, y), 2.0 + 2.0 + 0.0);
  EXPECT_EQ(Blas_Dot_Prod(LaVectorDouble(0), LaVectorDouble(0)), 0.0);
}

TEST(Blas, TransposedProducts) {
  const LaGenMatDouble A = mat(3, 2, {1, 2, 3, 4, 5, 6});
  const LaGenMatDouble B = mat(3, 1, {1, 0, -1});
  // The 7×7 shape is discarded, and C takes the 2×1 shape of A' B.
  LaGenMatDouble C(7, 7);
  Blas_Mat_Trans_Mat_Mult(A, B, C);  // A' B
  expectEqual(C, mat(2, 1, {-4, -4}));
  Blas_Mat_Trans_Mat_Mult(A, A, C);  // A' A
  expectEqual(C, mat(2, 2, {35, 44, 44, 56}));
  // C already holds A'A, so each entry becomes three times A'A, for example 3·35 = 105.
  Blas_Mat_Trans_Mat_Mult(A, A, C, 2.0, 1.0);  // 2 A' A + C
  expectEqual(C, mat(2, 2, {105, 132, 132, 168}));

  LaGenMatDouble D;
  Blas_Mat_Mat_Trans_Mult(A, A, D);  // A A'
  expectEqual(D, mat(3, 3, {5, 11, 17, 11, 25, 39, 17, 39, 61}));
  // Using D as both operands and as the result still works. For example, 5² + 11² + 17² = 435.
  Blas_Mat_Mat_Trans_Mult(D, D, D);  // the result may replace an argument
  expectEqual(D, mat(3, 3, {435, 993, 1551, 993, 2267, 3541, 1551, 3541, 5531}));

  LaGenMatDouble E;
  // With no inner dimension the product is a 2×3 matrix of zeros.
  Blas_Mat_Trans_Mat_Mult(LaGenMatDouble(0, 2), LaGenMatDouble(0, 3), E);
  expectEqual(E, LaGenMatDouble(2, 3));
  // A B' needs equal column counts, but A has 2 and B has 1.
  EXPECT_DEATH(Blas_Mat_Mat_Trans_Mult(A, B, E), "k == kb");
}

TEST(Blas, ProductIntoKeptStorage) {
  const LaGenMatDouble A = mat(2, 3, {1, 2, 3, 4, 5, 6});  // column-major: rows (1 3 5), (2 4 6)
  const LaGenMatDouble B = mat(3, 1, {1, 0, -1});
  LaGenMatDouble C(2, 1);
  const double* kept = C.addr();
  Blas_Mat_Mat_Mult(A, B, C);
  expectEqual(C, A * B);
  EXPECT_EQ(C.addr(), kept);  // written in place, nothing allocated
  LaGenMatDouble Z = mat(2, 2, {7, 7, 7, 7});
  // The old 7s are overwritten with zeros rather than kept.
  Blas_Mat_Mat_Mult(LaGenMatDouble(2, 0), LaGenMatDouble(0, 2), Z);  // no inner dimension: 0
  expectEqual(Z, LaGenMatDouble(2, 2));
  LaGenMatDouble wrong(3, 1);
  // Unlike the transposed products, this product does not reshape C; a wrong shape ends the run.
  EXPECT_DEATH(Blas_Mat_Mat_Mult(A, B, wrong), "C.size\\(0\\) == A.size\\(0\\)");
}

}  // namespace
