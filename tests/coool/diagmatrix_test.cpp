// DiagMatrix<T> of the optimisation framework: assignment (with the warning
// for another row count), rows, products and sums of a diagonal.
#include "coool/diagmatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a `Vector<double>` of `x.size()` elements from x's buffer.
Vector<double> vec(const std::vector<double>& x) {
  return Vector<double>(static_cast<int>(x.size()), x.data());
}

std::vector<double> elems(const Vector<double>& v) {
  std::vector<double> x;
  for (int i = 0; i < v.size(); ++i) x.push_back(v[i]);
  return x;
}

// Assigning a three-entry diagonal to a two-entry one warns but still takes the source's size and
// values.
TEST(CooolDiagMatrix, AssignmentWarnsForAnotherRowCountAndTakesTheSource) {
  DiagMatrix<double> d(vec({1, 2}));
  const DiagMatrix<double> same(vec({5, 6}));
  testing::internal::CaptureStderr();
  d = same;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(d(1, ""), 6);

  const DiagMatrix<double> larger(vec({7, 8, 9}));
  testing::internal::CaptureStderr();
  d = larger;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: incompatible sizes!\n");
  EXPECT_EQ(d.numOfRows(), 3);
  // A row expands the diagonal with zeros off it, so row 2 is (0, 0, 9).
  EXPECT_EQ(elems(d.rowVector(2)), (std::vector<double>{0, 0, 9}));
  // The type text is the base class's, unlike DensMatrix's.
  EXPECT_EQ(std::string(d.matrixType()), "base matrix class");
}

TEST(CooolDiagMatrix, RowsProductsSumsAndExtremes) {
  const DiagMatrix<double> d(vec({2, -3, 4}));
  EXPECT_EQ(elems(d.colVector(1)), (std::vector<double>{0, -3, 0}));
  // The product is elementwise on the diagonal: 2·1, -3·1, 4·0.5 = 2.
  EXPECT_EQ(elems(d.adotx(vec({1, 1, 0.5}))), (std::vector<double>{2, -3, 2}));
  EXPECT_EQ(elems(d.atdotx(vec({1, 2, 3}))), (std::vector<double>{2, -6, 12}));
  EXPECT_EQ(d("", 2), 4);
  EXPECT_EQ(d(0, ""), 2);
  // Row 1 is (0, -3, 0), so its maximum is an off-diagonal zero.
  EXPECT_EQ(d.rowMax(1), 0);
  EXPECT_EQ(d.rowMin(1), -3);
  EXPECT_EQ(d.colMax(2), 4);
  EXPECT_EQ(d.colMin(2), 0);
  testing::internal::CaptureStderr();
  // A shorter vector warns, and the third result is 0 because it has no third entry to multiply.
  EXPECT_EQ(elems(d.adotx(vec({1, 1}))), (std::vector<double>{2, -3, 0}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: incompatible sizes!\n");
}

}  // namespace
