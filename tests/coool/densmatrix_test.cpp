// DensMatrix<T> of the optimisation framework: rows inserted and removed
// anywhere (the ranking tables of the evolution strategy), resizing, the
// transpose, products with their size warnings, sums and extremes.
#include "coool/densmatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The exact stderr text expected once for each call whose sizes do not match.
const std::string kWarning = "Warning: incompatible sizes!\n";

// Builds a Vector of `x.size()` elements from x's buffer.
template <class T>
Vector<T> vec(const std::vector<T>& x) {
  return Vector<T>(static_cast<int>(x.size()), x.data());
}

// Reads the matrix back row by row through `rowVector`, so the tests compare plain nested vectors.
template <class T>
std::vector<std::vector<T>> rows(const DensMatrix<T>& m) {
  std::vector<std::vector<T>> r;
  for (int i = 0; i < m.numOfRows(); ++i) {
    std::vector<T> x;
    const Vector<T> row = m.rowVector(i);
    for (int j = 0; j < row.size(); ++j) x.push_back(row[j]);
    r.push_back(x);
  }
  return r;
}

template <class T>
std::vector<T> elems(const Vector<T>& v) {
  std::vector<T> x;
  for (int i = 0; i < v.size(); ++i) x.push_back(v[i]);
  return x;
}

// The 3 x 2 matrix with rows (1, 2), (3, 4), (5, 6).
DensMatrix<double> m32() {
  // Row i holds 2i+1 and 2i+2; for i = 2 that is (5, 6).
  DensMatrix<double> m(3, 2);
  for (int i = 0; i < 3; ++i) m[i] = vec<double>({2.0 * i + 1, 2.0 * i + 2});
  return m;
}

TEST(CooolDensMatrix, ConstructionCopyAndType) {
  // A matrix built from its sizes starts zero-filled.
  const DensMatrix<int> z(2, 3);
  EXPECT_EQ(rows(z), (std::vector<std::vector<int>>{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(std::string(z.matrixType()), "dense matrix class");
  DensMatrix<double> a = m32();
  // b is separate from a: writing `b[0][0]` must leave a unchanged, and `b = a` restores the
  // value.
  DensMatrix<double> b(a);
  b[0][0] = 9;
  EXPECT_EQ(a[0][0], 1);
  EXPECT_EQ(elems(a.colVector(1)), (std::vector<double>{2, 4, 6}));
  b = a;
  EXPECT_EQ(b[0][0], 1);
}

// Inserting row v at i (with the warning when v is not as long as a row; the
// row then holds v's leading values padded with zeros) and removing row i (an
// index outside the matrix: the warning and no change).
TEST(CooolDensMatrix, AddValAndDelValMoveTheRows) {
  using Rows = std::vector<std::vector<int>>;
  struct Case {
    const char* name;
    bool add;
    int i;
    std::vector<int> v;
    Rows expected;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"append", true, 3, {7, 8}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, ""},
      {"insert at 0", true, 0, {7, 8}, {{7, 8}, {1, 2}, {3, 4}, {5, 6}}, ""},
      {"insert inside", true, 1, {7, 8}, {{1, 2}, {7, 8}, {3, 4}, {5, 6}}, ""},
      {"short row", true, 1, {7}, {{1, 2}, {7, 0}, {3, 4}, {5, 6}}, kWarning},
      {"long row", true, 3, {7, 8, 9}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, kWarning},
      {"delete last", false, 2, {}, {{1, 2}, {3, 4}}, ""},
      {"delete first", false, 0, {}, {{3, 4}, {5, 6}}, ""},
      {"delete past the end", false, 3, {}, {{1, 2}, {3, 4}, {5, 6}}, kWarning},
      {"delete before the start", false, -1, {}, {{1, 2}, {3, 4}, {5, 6}}, kWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DensMatrix<int> m(3, 2);
    for (int i = 0; i < 3; ++i) m[i] = vec<int>({2 * i + 1, 2 * i + 2});
    // Stderr is captured around the single call, so each case sees only its own warning.
    testing::internal::CaptureStderr();
    if (c.add) {
      m.addVal(c.i, vec<int>(c.v));
    } else {
      m.delVal(c.i);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(rows(m), c.expected);
    EXPECT_EQ(m.numOfRows(), static_cast<int>(c.expected.size()));
  }
}

// Growing to 4 x 3 zero-fills the new cells, and shrinking to 2 x 1 keeps the top-left corner.
// After shrinking to zero rows, an insert at index 0 still works.
TEST(CooolDensMatrix, ChaSizeKeepsTheOldCorner) {
  DensMatrix<double> m = m32();
  m.chaSize(4, 3);
  EXPECT_EQ(rows(m),
            (std::vector<std::vector<double>>{{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {0, 0, 0}}));
  m = m32();
  m.chaSize(2, 1);
  EXPECT_EQ(rows(m), (std::vector<std::vector<double>>{{1}, {3}}));
  m.chaSize(0, 1);
  EXPECT_EQ(m.numOfRows(), 0);
  m.addVal(0, vec<double>({5}));
  EXPECT_EQ(rows(m), (std::vector<std::vector<double>>{{5}}));
}

TEST(CooolDensMatrix, TransposeProductsSumsAndExtremes) {
  const DensMatrix<double> m = m32();
  EXPECT_EQ(rows(m.adjoint()), (std::vector<std::vector<double>>{{1, 3, 5}, {2, 4, 6}}));
  testing::internal::CaptureStderr();
  // Times (1, -1), each row gives its first value minus its second, 1 - 2 = -1 for every row.
  EXPECT_EQ(elems(m * vec<double>({1, -1})), (std::vector<double>{-1, -1, -1}));
  // With (2, 1): 2·1+2 = 4, 2·3+4 = 10, 2·5+6 = 16.
  EXPECT_EQ(elems(m.adotx(vec<double>({2, 1}))), (std::vector<double>{4, 10, 16}));
  // The transpose product sums the columns weighted by (1, 0, 2): 1+2·5 = 11, 2+2·6 = 14.
  EXPECT_EQ(elems(m.atdotx(vec<double>({1, 0, 2}))), (std::vector<double>{11, 14}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A vector of another length: one warning, sums over the common length.
  testing::internal::CaptureStderr();
  // Only the first column is used: 2·(1, 3, 5) = (2, 6, 10).
  EXPECT_EQ(elems(m * vec<double>({2})), (std::vector<double>{2, 6, 10}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kWarning);
  testing::internal::CaptureStderr();
  // Only the three rows count, so the result is the column sums 9 and 12.
  EXPECT_EQ(elems(m.atdotx(vec<double>({1, 1, 1, 1}))), (std::vector<double>{9, 12}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kWarning);

  // A column sum is 2+4+6 = 12, and a row sum is 5+6 = 11.
  EXPECT_EQ(m("", 1), 12);
  EXPECT_EQ(m(2, ""), 11);
  EXPECT_EQ(m.rowMax(1), 4);
  EXPECT_EQ(m.rowMin(1), 3);
  EXPECT_EQ(m.colMax(0), 5);
  EXPECT_EQ(m.colMin(1), 2);

  DensMatrix<int> im(2, 2);
  im[0] = vec<int>({3, -1});
  im[1] = vec<int>({2, 7});
  // 3·1 - 1·2 = 1 and 2·1 + 7·2 = 16.
  EXPECT_EQ(elems(im * vec<int>({1, 2})), (std::vector<int>{1, 16}));
  EXPECT_EQ(im("", 0), 5);
  EXPECT_EQ(im.colMin(1), -1);
}

// Column 2, row 3 and insert index 4 all lie beyond the 3 x 2 matrix, where 3 would still be a
// valid append; each death message names the failed assertion.
TEST(CooolDensMatrixDeathTest, SumsOutsideTheMatrixStop) {
  const DensMatrix<double> m = m32();
  EXPECT_DEATH(m("", 2), "j < ncol");
  EXPECT_DEATH(m(3, ""), "i < nrow");
  DensMatrix<double> n = m32();
  EXPECT_DEATH(n.addVal(4, vec<double>({1, 2})), "i >= 0 && i <= nrow");
}

}  // namespace
