// Vector<T> of the optimisation framework: sizes, assignment, resizing, the
// long-to-double conversion, the printer, the element-wise operators with
// their size warnings, the dot product and the extremes.
#include "coool/vector.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a Vector through the (size, pointer) constructor; elems copies the elements back into a
// std::vector so that whole contents can be compared with EXPECT_EQ.
Vector<double> vec(const std::vector<double>& x) {
  return Vector<double>(static_cast<int>(x.size()), x.data());
}

std::vector<double> elems(const Vector<double>& v) {
  std::vector<double> x;
  for (int i = 0; i < v.size(); ++i) x.push_back(v[i]);
  return x;
}

std::string printed(const Vector<double>& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

TEST(CooolVector, ConstructorsGiveTheirSizesAndElements) {
  EXPECT_EQ(Vector<double>().size(), 0);
  EXPECT_EQ(elems(Vector<double>(3)), (std::vector<double>{0, 0, 0}));
  const double p[] = {1.5, -2, 3};
  const Vector<double> v(3, p);
  EXPECT_EQ(elems(v), (std::vector<double>{1.5, -2, 3}));
  // The copy has its own storage: writing copy[0] = 9 leaves v[0] at 1.5.
  Vector<double> copy(v);
  copy[0] = 9;
  EXPECT_EQ(elems(copy), (std::vector<double>{9, -2, 3}));
  EXPECT_EQ(v[0], 1.5);
}

TEST(CooolVector, AssignmentTakesTheSourcesSize) {
  Vector<double> five = vec({1, 2, 3, 4, 5});
  const Vector<double> three = vec({7, 8, 9});
  // Assignment takes the source's size both when shrinking (5 to 3) and when growing from an empty
  // vector.
  five = three;
  EXPECT_EQ(elems(five), (std::vector<double>{7, 8, 9}));
  Vector<double> empty;
  empty = three;
  EXPECT_EQ(elems(empty), (std::vector<double>{7, 8, 9}));
  five = Vector<double>();
  EXPECT_EQ(five.size(), 0);
}

TEST(CooolVector, ChaSizePadsWithZerosOrKeepsTheLeadingElements) {
  struct Case {
    int size;
    std::vector<double> expected;
  };
  // Growing pads with zeros, shrinking keeps the leading elements, the same size changes nothing
  // and 0 empties the vector; each time chaSize returns the vector itself.
  const std::vector<Case> cases = {{5, {1, 2, 3, 0, 0}}, {2, {1, 2}}, {3, {1, 2, 3}}, {0, {}}};
  for (const Case& c : cases) {
    Vector<double> v = vec({1, 2, 3});
    Vector<double>& same = v.chaSize(c.size);
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(elems(v), c.expected) << c.size;
  }
  Vector<double> grown;
  grown.chaSize(2);
  EXPECT_EQ(elems(grown), (std::vector<double>{0, 0}));
}

TEST(CooolVector, LongConvertsElementWiseToDouble) {
  // 2000000000 converts to double exactly, so the result compares equal to 2e9.
  const long p[] = {3, -4, 2000000000L};
  const Vector<long> l(3, p);
  const Vector<double> d = l;
  EXPECT_EQ(elems(d), (std::vector<double>{3, -4, 2e9}));
  const Vector<double> none = Vector<long>();
  EXPECT_EQ(none.size(), 0);
}

TEST(CooolVector, PrinterWritesFiveValuesPerLine) {
  struct Case {
    std::vector<double> v;
    std::string text;
  };
  // Each element is followed by a space, with a newline after every fifth element and at the end,
  // so an empty vector prints only the newline; the default six significant digits turn 123456789
  // into 1.23457e+08.
  const std::vector<Case> cases = {
      {{}, "\n"},
      {{1.5}, "1.5 \n"},
      {{1, 2, 3, 4, 5}, "1 2 3 4 5 \n"},
      {{1, 2, 3, 4, 5, 6, 7}, "1 2 3 4 5 \n6 7 \n"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.125}, "1 2 3 4 5 \n6 7 8 9 10 \n0.125 \n"},
      {{1e-7, 123456789}, "1e-07 1.23457e+08 \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(vec(c.v)), c.text);
}

TEST(CooolVector, ScalarAssignmentAndScalingKeepTheSize) {
  Vector<double> v = vec({1, -2, 4});
  // *= scales in place and returns the same vector, while 2 * v builds a new vector and leaves v
  // unchanged.
  Vector<double>& same = (v *= 0.5);
  EXPECT_EQ(&same, &v);
  EXPECT_EQ(elems(v), (std::vector<double>{0.5, -1, 2}));
  EXPECT_EQ(elems(2 * v), (std::vector<double>{1, -2, 4}));
  EXPECT_EQ(elems(v), (std::vector<double>{0.5, -1, 2}));
  // A scalar assignment fills every element and keeps the size, so an empty vector stays empty.
  v = 7.0;
  EXPECT_EQ(elems(v), (std::vector<double>{7, 7, 7}));
  Vector<double> empty;
  empty = 3.0;
  EXPECT_EQ(empty.size(), 0);
}

// Sums and dot products of operands of different sizes: the warning line on
// the standard error stream, and the arithmetic over the common length; the
// left operand of a sum keeps its size.
TEST(CooolVector, SumsAndDotProductsWarnAndUseTheCommonLength) {
  struct Case {
    std::vector<double> v, w;
    std::vector<double> sum;
    double dot;
    std::string err;
  };
  const std::string warning = "Warning: incompatible sizes!\n";
  // The second case keeps the left operand's third element (3) in the sum, and its dot product is
  // 1*10 + 2*20 = 50; the third case gives a sum with the left operand's two elements; an empty
  // left operand gives an empty sum and a dot product of 0.
  const std::vector<Case> cases = {
      {{1, 2, 3}, {10, 20, 30}, {11, 22, 33}, 140, ""},
      {{1, 2, 3}, {10, 20}, {11, 22, 3}, 50, warning},
      {{1, 2}, {10, 20, 30}, {11, 22}, 50, warning},
      {{}, {1}, {}, 0, warning},
  };
  for (const Case& c : cases) {
    Vector<double> v = vec(c.v);
    // Capturing just before each operation means that only that operation's warning is compared.
    testing::internal::CaptureStderr();
    v += vec(c.w);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(elems(v), c.sum);

    testing::internal::CaptureStderr();
    EXPECT_EQ(elems(vec(c.v) + vec(c.w)), c.sum);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);

    testing::internal::CaptureStderr();
    EXPECT_EQ(vec(c.v) * vec(c.w), c.dot);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
  }
}

TEST(CooolVector, ExtremesTakeTheLastIndexOfTheirValue) {
  struct Case {
    std::vector<double> v;
    int indexMax, indexMin;
    double max, min;
  };
  // Ties go to the last index: 7 at indices 1 and 2 gives 2; -1 at indices 0 and 1 gives 1 for
  // both extremes.
  const std::vector<Case> cases = {
      {{3, 7, 7, 1}, 2, 3, 7, 1},
      {{2, 1, 1}, 0, 2, 2, 1},
      {{5}, 0, 0, 5, 5},
      {{-1, -1}, 1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    const Vector<double> v = vec(c.v);
    EXPECT_EQ(v.indexMax(), c.indexMax);
    EXPECT_EQ(v.indexMin(), c.indexMin);
    EXPECT_EQ(v.max(), c.max);
    EXPECT_EQ(v.min(), c.min);
  }
  const int p[] = {4, 9, 9, 2, 2};
  // The int vector follows the same rule: 9 at indices 1 and 2 gives 2, and 2 at indices 3 and 4
  // gives 4.
  const Vector<int> iv(5, p);
  EXPECT_EQ(iv.indexMax(), 2);
  EXPECT_EQ(iv.indexMin(), 4);
  EXPECT_EQ(iv.max(), 9);
}

TEST(CooolVector, IntAndLongVectorsHoldTheirElements) {
  Vector<int> v(3);
  v[1] = 5;
  // chaSize on an int vector keeps v[1] = 5 and zero-fills the new fourth element.
  v.chaSize(4);
  EXPECT_EQ(v.size(), 4);
  EXPECT_EQ(v[1], 5);
  EXPECT_EQ(v[3], 0);
  Vector<int> w;
  w = v;
  EXPECT_EQ(w.size(), 4);
  EXPECT_EQ(w[1], 5);
  Vector<long> l(2);
  // A value above 2^31 - 1 must survive the copy unchanged.
  l[0] = 3000000000L;
  const Vector<long> lc(l);
  EXPECT_EQ(lc[0], 3000000000L);
  EXPECT_EQ(lc[1], 0);
}

TEST(CooolVector, ResetSizeDiscardsTheContents) {
  Vector<double> v = vec({1, 2});
  // Unlike chaSize, resetSize zeroes every element whatever the new size.
  v.resetSize(3);
  EXPECT_EQ(elems(v), (std::vector<double>{0, 0, 0}));
  v.resetSize(1);
  EXPECT_EQ(elems(v), (std::vector<double>{0}));
}

TEST(CooolVectorDeathTest, IndexOutsideTheVectorStops) {
  Vector<double> v(2);
  // The expected messages are the assertion texts, with their parentheses escaped for the regex:
  // index 2 of a two-element vector, a negative size and indexMax of an empty vector each stop the
  // run.
  EXPECT_DEATH(v[2] = 1, "static_cast<unsigned>\\(i\\) < a.size\\(\\)");
  EXPECT_DEATH(Vector<double>(-1), "n >= 0");
  EXPECT_DEATH(Vector<double>().indexMax(), "!a.empty\\(\\)");
}

}  // namespace
