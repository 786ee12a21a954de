/*
 * Checks LaVectorDouble as a LaGenMatDouble of one column or one row with linear indexing: sizes,
 * element access, printing, resizing, scalar fill, deep copies, copies of an index range,
 * arithmetic that passes through matrix results, and the assertions that reject shapes that are
 * not vectors or indices out of range.
 */
#include "lapackpp/lavd.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(LaVectorDouble, IsAColumnMatrixWithLinearAccess) {
  LaVectorDouble v(3);
  EXPECT_EQ(v.size(), 3);
  EXPECT_EQ(v.size(0), 3);
  EXPECT_EQ(v.size(1), 1);
  v(0) = 1.5;
  v[1] = -2.0;
  v(2, 0) = 4.0;
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v(1), -2.0);
  EXPECT_EQ(v(2), 4.0);
  const LaGenMatDouble& M = v;  // usable wherever a matrix is expected
  EXPECT_EQ(M(1, 0), -2.0);

  std::ostringstream os;
  os << v;
  EXPECT_EQ(os.str(), "1.5  \n-2  \n4  \n");  // one value per line

  // A 1-by-3 vector is a row, and linear index 2 reaches element (0,2).
  LaVectorDouble row(1, 3);
  row(2) = 9.0;
  EXPECT_EQ(row.size(0), 1);
  EXPECT_EQ(row.size(), 3);
  EXPECT_EQ(row(0, 2), 9.0);

  LaVectorDouble e;
  EXPECT_EQ(e.size(), 0);
  std::ostringstream os2;
  os2 << e;
  EXPECT_EQ(os2.str(), "");
}

TEST(LaVectorDouble, ResizeFillCopyAndViews) {
  LaVectorDouble v(4);
  v = 3.0;
  LaVectorDouble w(v);
  // The resized vector reads 0, not the 3 it was filled with, while w keeps all four values.
  v.resize(2);
  EXPECT_EQ(v.size(), 2);
  EXPECT_EQ(v(1), 0.0);
  EXPECT_EQ(w(3), 3.0);  // deep copy
  w(1) = 5.0;
  // LaIndex(1, 2) selects elements 1 through 2, and the result is its own storage.
  LaVectorDouble part = w(LaIndex(1, 2));
  EXPECT_EQ(part.size(), 2);
  EXPECT_EQ(part(0), 5.0);
  part(0) = 0.0;
  EXPECT_EQ(w(1), 5.0);  // the view is a copy
  // A range whose start lies past its end gives an empty vector.
  EXPECT_EQ(w(LaIndex(4, 3)).size(), 0);
  v.resize(1, 5);
  EXPECT_EQ(v.size(0), 1);
  EXPECT_EQ(v.size(1), 5);
}

TEST(LaVectorDouble, ProductsAndConversionsFromMatrices) {
  LaGenMatDouble A(2, 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) A(i, j) = i * 3 + j + 1;  // 1 2 3 / 4 5 6
  LaVectorDouble x(3);
  x(0) = 1.0;
  x(1) = 2.0;
  x(2) = 3.0;
  LaVectorDouble y = A * x;
  EXPECT_EQ(y.size(), 2);
  // Each entry is a row times x: 1*1 + 2*2 + 3*3 = 14 and 4*1 + 5*2 + 6*3 = 32.
  EXPECT_EQ(y(0), 14.0);
  EXPECT_EQ(y(1), 32.0);

  LaVectorDouble d = y - A * x;  // matrix results convert back to vectors
  EXPECT_EQ(d(0), 0.0);
  LaVectorDouble s;
  s = x + x;
  EXPECT_EQ(s(2), 6.0);
  EXPECT_EQ((2.0 * x)(1), 4.0);
  EXPECT_EQ((x * -1.0)(0), -1.0);
  EXPECT_EQ((-x)(2), -3.0);

  LaVectorDouble r = LaGenMatDouble(1, 3);  // a row vector
  r(1) = 1.0;
  LaGenMatDouble rA = r * LaGenMatDouble(3, 3);
  EXPECT_EQ(rA.size(0), 1);

  // A 2-by-0 matrix times an empty vector gives two empty sums, both 0.
  LaVectorDouble z = LaGenMatDouble(2, 0) * LaVectorDouble(0);
  EXPECT_EQ(z.size(), 2);
  EXPECT_EQ(z(1), 0.0);
}

TEST(LaVectorDoubleDeath, NonVectorShapesAndBadIndicesStop) {
  LaVectorDouble v(2);
  EXPECT_DEATH(v(2) = 0.0, "Assertion");
  // Assigning a 2-by-2 matrix to a vector is expected to fail the isVectorShape check, as is
  // constructing a 2-by-3 one.
  EXPECT_DEATH(v = LaGenMatDouble(2, 2), "isVectorShape");
  EXPECT_DEATH(LaVectorDouble(2, 3), "isVectorShape");
}

}  // namespace
