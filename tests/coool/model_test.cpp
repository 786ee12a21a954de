// Model<T> of the optimisation framework: constructors, deep copy and
// assignment with and without bounds, the long-to-double conversion, printing.
#include "coool/model.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/coool/coool_test_access.h"

namespace {

using Access = CooolTestAccess;

template <class T>
Vector<T> vec(const std::vector<T>& x) {
  return Vector<T>(static_cast<int>(x.size()), x.data());
}

template <class T>
std::vector<T> elems(const Vector<T>& v) {
  std::vector<T> x;
  for (int i = 0; i < v.size(); ++i) x.push_back(v[i]);
  return x;
}

template <class T>
std::vector<T> params(const Model<T>& m) {
  std::vector<T> x;
  for (int i = 0; i < m.modSize(); ++i) x.push_back(m[i]);
  return x;
}

// Constraint function that accepts every vector; comparing its address shows whether tp was
// carried over.
int acceptAll(Vector<double>&) { return 1; }

// The constructor takes max (10, 20), min (-1, -2), parameters (3, 4) and step 0.25, in that
// order.
Model<double> bounded() {
  return Model<double>(vec<double>({10, 20}), vec<double>({-1, -2}), vec<double>({3, 4}), 0.25);
}

TEST(CooolModel, ConstructorsSetDimensionParametersStepAndBounds) {
  // A model built from its size has zero parameters, step 0 and no bounds or function.
  const Model<double> zeros(3);
  EXPECT_EQ(zeros.modSize(), 3);
  EXPECT_EQ(params(zeros), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(Access::deltmod(zeros), 0.0);
  EXPECT_EQ(Access::maxParam(zeros), nullptr);
  EXPECT_EQ(Access::minParam(zeros), nullptr);
  EXPECT_EQ(Access::tp(zeros), nullptr);

  const Model<double> fromVector(vec<double>({1.5, 2.5}));
  EXPECT_EQ(fromVector.modSize(), 2);
  EXPECT_EQ(params(fromVector), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(Access::maxParam(fromVector), nullptr);

  const Model<double> b = bounded();
  EXPECT_EQ(b.modSize(), 2);
  EXPECT_EQ(params(b), (std::vector<double>{3, 4}));
  EXPECT_EQ(Access::deltmod(b), 0.25);
  ASSERT_NE(Access::maxParam(b), nullptr);
  ASSERT_NE(Access::minParam(b), nullptr);
  EXPECT_EQ(elems(*Access::maxParam(b)), (std::vector<double>{10, 20}));
  EXPECT_EQ(elems(*Access::minParam(b)), (std::vector<double>{-1, -2}));
  EXPECT_EQ(Access::tp(b), nullptr);

  // Size 0 is accepted.
  EXPECT_EQ(Model<double>(0).modSize(), 0);
}

TEST(CooolModel, ParametersAreWritable) {
  Model<double> m(2);
  m[1] = 7.5;
  EXPECT_EQ(params(m), (std::vector<double>{0, 7.5}));
}

TEST(CooolModel, CopyIsDeepAndKeepsWhatTheSourceHas) {
  Model<double> b = bounded();
  Access::setTp(b, acceptAll);
  // The copy owns its own bound vectors (other pointers, same values) and keeps the function and
  // the step.
  Model<double> copy(b);
  copy[0] = 99;
  EXPECT_EQ(params(b), (std::vector<double>{3, 4}));
  EXPECT_EQ(Access::deltmod(copy), 0.25);
  EXPECT_EQ(Access::tp(copy), &acceptAll);
  ASSERT_NE(Access::maxParam(copy), nullptr);
  EXPECT_NE(Access::maxParam(copy), Access::maxParam(b));
  EXPECT_EQ(elems(*Access::minParam(copy)), (std::vector<double>{-1, -2}));

  // Copying a model that has no bounds leaves both bound pointers null.
  const Model<double> plainCopy(Model<double>(vec<double>({5})));
  EXPECT_EQ(Access::maxParam(plainCopy), nullptr);
  EXPECT_EQ(Access::minParam(plainCopy), nullptr);
}

TEST(CooolModel, AssignmentCreatesOrDropsTheBoundVectors) {
  // A model without bounds over one with bounds: no bounds afterwards.
  Model<double> target = bounded();
  const Model<double> plain(vec<double>({1, 2, 3}));
  target = plain;
  EXPECT_EQ(target.modSize(), 3);
  EXPECT_EQ(params(target), (std::vector<double>{1, 2, 3}));
  // The step also comes from the source, so 0.25 becomes 0.
  EXPECT_EQ(Access::deltmod(target), 0.0);
  EXPECT_EQ(Access::maxParam(target), nullptr);
  EXPECT_EQ(Access::minParam(target), nullptr);

  // The reverse creates both bound vectors in the target.
  Model<double> source = bounded();
  Access::setTp(source, acceptAll);
  Model<double> other(5);
  other = source;
  EXPECT_EQ(other.modSize(), 2);
  EXPECT_EQ(params(other), (std::vector<double>{3, 4}));
  EXPECT_EQ(Access::deltmod(other), 0.25);
  EXPECT_EQ(Access::tp(other), &acceptAll);
  ASSERT_NE(Access::maxParam(other), nullptr);
  ASSERT_NE(Access::minParam(other), nullptr);
  EXPECT_EQ(elems(*Access::maxParam(other)), (std::vector<double>{10, 20}));
  EXPECT_EQ(elems(*Access::minParam(other)), (std::vector<double>{-1, -2}));

  // Bounds over bounds are assigned in place; self-assignment changes nothing.
  Model<double> again =
      Model<double>(vec<double>({7, 8}), vec<double>({0, 1}), vec<double>({2, 3}), 1.0);
  // Both sides have bounds here, so the source's values are written into the target's existing
  // vectors.
  again = source;
  EXPECT_EQ(elems(*Access::maxParam(again)), (std::vector<double>{10, 20}));
  Model<double>& self = again;
  again = self;
  EXPECT_EQ(params(again), (std::vector<double>{3, 4}));
  EXPECT_EQ(elems(*Access::minParam(again)), (std::vector<double>{-1, -2}));
}

TEST(CooolModel, LongModelsConvertWithTheirBoundsAndStepOrWithout) {
  const Model<long> plain(vec<long>({4, -5}));
  EXPECT_EQ(plain.modSize(), 2);
  // Converting from `Model<long>` takes the parameters, step and bounds as doubles but never the
  // constraint function, whose type takes a `Vector<long>`.
  const Model<double> d = plain;
  EXPECT_EQ(params(d), (std::vector<double>{4, -5}));
  EXPECT_EQ(Access::deltmod(d), 0.0);
  EXPECT_EQ(Access::maxParam(d), nullptr);
  EXPECT_EQ(Access::minParam(d), nullptr);

  Model<long> withBounds(vec<long>({9, 9}), vec<long>({-9, 0}), vec<long>({1, 2}), 3L);
  Access::setTp(withBounds, [](Vector<long>&) { return 0; });
  const Model<double> db = withBounds;
  EXPECT_EQ(params(db), (std::vector<double>{1, 2}));
  EXPECT_EQ(Access::deltmod(db), 3.0);
  ASSERT_NE(Access::maxParam(db), nullptr);
  EXPECT_EQ(elems(*Access::maxParam(db)), (std::vector<double>{9, 9}));
  EXPECT_EQ(elems(*Access::minParam(db)), (std::vector<double>{-9, 0}));
  EXPECT_EQ(Access::tp(db), nullptr);
}

TEST(CooolModel, PrintedModelEndsWithAnEmptyLine) {
  // Each value is printed with a trailing space, five per line, then a newline and an empty line;
  // an empty model prints just the two newlines.
  const std::vector<std::pair<std::vector<double>, std::string>> cases = {
      {{}, "\n\n"},
      {{1, 2.5}, "1 2.5 \n\n"},
      {{1, 2, 3, 4, 5, 6}, "1 2 3 4 5 \n6 \n\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream os;
    os << Model<double>(vec<double>(c.first));
    EXPECT_EQ(os.str(), c.second);
  }
}

// The bounds must match the dimension set by the parameter vector, so one parameter with
// two-element bounds fails the assertion.
TEST(CooolModelDeathTest, BoundsOfAnotherSizeStop) {
  EXPECT_DEATH(Model<double>(vec<double>({1}), vec<double>({0, 0}), vec<double>({0, 0}), 0.0),
               "maxp.size\\(\\) == ndim && minp.size\\(\\) == ndim");
}

}  // namespace
