// List<T> of the optimisation framework: appending, copies, normalising, and
// the List<int> that grows when written past its end.
#include "coool/list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the list into a std::vector through indexing, for comparison.
template <class T>
std::vector<T> elems(const List<T>& l) {
  std::vector<T> x;
  for (int i = 0; i < l.size(); ++i) x.push_back(l[i]);
  return x;
}

TEST(CooolList, AppendsAndCopies) {
  List<double> l;
  EXPECT_EQ(l.size(), 0);
  const double p[] = {2, 4, 8};
  // `addvals` appends count values read from the pointer; a zero count with nullptr leaves the
  // list as it is, as checked below.
  l.addvals(3, p);
  // `+=` returns the list itself, so appends can be chained.
  List<double>& same = (l += 16);
  EXPECT_EQ(&same, &l);
  EXPECT_EQ(elems(l), (std::vector<double>{2, 4, 8, 16}));
  EXPECT_EQ(l.first(), 2);
  EXPECT_EQ(l.last(), 16);
  // The copy is independent: appending to it leaves l at four values.
  List<double> copy(l);
  copy += 1;
  EXPECT_EQ(l.size(), 4);
  EXPECT_EQ(copy.last(), 1);
  l.addvals(0, nullptr);
  EXPECT_EQ(l.size(), 4);
}

TEST(CooolList, NormalizeDividesByTheFirstValueUnlessItIsZero) {
  List<double> l;
  const double p[] = {4, 2, -8};
  l.addvals(3, p);
  testing::internal::CaptureStderr();
  // `normalize` returns a new list divided by the first value (4 gives 1, 0.5, -2) and leaves the
  // source as it was.
  EXPECT_EQ(elems(l.normalize()), (std::vector<double>{1, 0.5, -2}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(elems(l), (std::vector<double>{4, 2, -8}));

  List<double> z;
  const double q[] = {0, 3};
  z.addvals(2, q);
  testing::internal::CaptureStderr();
  // With 0 first, the values come back undivided and the message goes to stderr.
  EXPECT_EQ(elems(z.normalize()), (std::vector<double>{0, 3}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zero first element, cannot be normed! \n");
}

TEST(CooolList, IntListGrowsWhenWrittenPastItsEnd) {
  List<int> l;
  // Writing index 5 of an empty `List<int>` grows it to six entries, with zeros before the written
  // one.
  l[5] = 7;
  EXPECT_EQ(elems(l), (std::vector<int>{0, 0, 0, 0, 0, 7}));
  l[2] = 1;
  EXPECT_EQ(l.size(), 6);
  // `ensureSubs(n)` makes index n valid: 3 already is, and 7 grows the list to eight entries, the
  // new ones 0.
  l.ensureSubs(3);
  EXPECT_EQ(l.size(), 6);
  l.ensureSubs(7);
  EXPECT_EQ(elems(l), (std::vector<int>{0, 0, 1, 0, 0, 7, 0, 0}));
  l += 9;
  EXPECT_EQ(l.last(), 9);
}

TEST(CooolListDeathTest, EmptyListHasNoFirstValue) {
  const List<double> l;
  // first and last on an empty list fail the index assertion, since index 0 is not below size 0.
  EXPECT_DEATH(l.first(), "i >= 0 && i < size\\(\\)");
  EXPECT_DEATH(l.last(), "i >= 0 && i < size\\(\\)");
}

}  // namespace
