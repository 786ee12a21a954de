// SparseRows: the compressed rows of a coordinate list (two- or
// three-dimensional, duplicate entries kept) or of a dense matrix; its
// products equal the coordinate lists' own products to the last bit, the
// transposed products those of the dense form.
#include "cumnumeric/sparserows.h"

#include <gtest/gtest.h>

#include <vector>

#include "lapackpp/lavd.h"
#include "tests/cumnumeric/numeric_test_util.h"

namespace {

LaVectorDouble vect(const std::vector<double>& v) {
  LaVectorDouble r(static_cast<int>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<int>(i)) = v[i];
  return r;
}

// 3 x 4 x 2, entries out of row order, a duplicate at (2, 1, 0), row 1 empty.
QNY_Sparse3DMatrix tensor() {
  QNY_Sparse3DMatrix T(3, 4, 2);
  T.addValue_At(0.3, 2, 1, 0);
  T.addValue_At(1.7, 0, 3, 1);
  T.addValue_At(-0.9, 2, 0, 1);
  T.addValue_At(0.1, 0, 0, 0);
  T.addValue_At(2.2, 2, 1, 0);
  return T;
}

TEST(SparseRows, ShapeAndRowsInListOrder) {
  const SparseRows A(tensor());
  EXPECT_EQ(A.rows(), 3);
  EXPECT_EQ(A.cols(), 4);
  EXPECT_EQ(A.planes(), 2);
  EXPECT_EQ(A.entries(), 5u);
  EXPECT_EQ(A.end(1) - A.begin(1), 0u);
  // Row 2: (1, 0) 0.3, (0, 1) -0.9, (1, 0) 2.2, in the list's order.
  ASSERT_EQ(A.end(2) - A.begin(2), 3u);
  const std::size_t k = A.begin(2);
  EXPECT_EQ(A.col(k), 1);
  EXPECT_EQ(A.plane(k + 1), 1);
  EXPECT_EQ(A.val(k + 2), 2.2);

  const SparseRows empty{LaGenMatDouble(0, 0)};
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(empty.entries(), 0u);
}

TEST(SparseRows, ProductsEqualTheCoordinateLists) {
  const QNY_Sparse3DMatrix T = tensor();
  const SparseRows A(T);
  const LaVectorDouble c = vect({0.37, 1.11, -0.23, 0.71});
  const LaVectorDouble s = vect({1.3, 0.7});

  // S(s) c and the scaled tensor's own product.
  LaVectorDouble y(3);
  A.multiplyScaled(s.addr(), c.addr(), y.addr());
  numtest::expectSame(y, T.product(s, c));

  // B(i, p) = sum_j S(i, j, p) c(j) against col_product.
  LaGenMatDouble B(3, 2);
  A.colProduct(c.addr(), B.addr());
  numtest::expectSame(B, LaGenMatDouble(T.col_product(c)));

  // A two-dimensional list: y = N c against its product.
  QNY_SparseMatrix N(3, 4);
  N.addValue_At(0.5, 1, 2);
  N.addValue_At(-1.25, 0, 1);
  N.addValue_At(0.75, 1, 2);
  N.addValue_At(3.0, 1, 0);
  const SparseRows R(N);
  EXPECT_EQ(R.planes(), 1);
  R.multiply(c.addr(), y.addr());
  numtest::expectSame(y, N.product(c));

  // u' N and u' S(s) added onto y, against the dense forms.
  const LaVectorDouble u = vect({0.9, -0.4, 1.6});
  const LaGenMatDouble Nd = N;
  const LaGenMatDouble Sd = LaGenMatDouble(T.product(s));
  std::vector<double> got(4, 1.0);
  R.addTransposedProduct(u.addr(), got.data());
  A.addTransposedScaledProduct(u.addr(), s.addr(), got.data());
  for (int j = 0; j < 4; ++j) {
    double expected = 1.0;
    for (int i = 0; i < 3; ++i) expected += u(i) * (Nd(i, j) + Sd(i, j));
    EXPECT_NEAR(got[static_cast<std::size_t>(j)], expected, 1e-14) << j;
  }
}

TEST(SparseRows, FromTheNonZeroElementsOfADenseMatrix) {
  LaGenMatDouble D(2, 3);
  D(0, 2) = 4.0;
  D(1, 0) = -2.0;
  D(1, 1) = 0.5;
  const SparseRows A(D);
  EXPECT_EQ(A.entries(), 3u);
  const LaVectorDouble x = vect({1.0, 2.0, 3.0});
  LaVectorDouble y(2);
  A.multiply(x.addr(), y.addr());
  EXPECT_EQ(y(0), 12.0);
  EXPECT_EQ(y(1), -1.0);
}

}  // namespace
