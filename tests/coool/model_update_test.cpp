// Model<double>::update: the linear combination, the clipping to the bounds,
// the step-length search steered by the constraint function, and the
// direction of the wrong length; the constructor with bounds and function.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "coool/model.h"
#include "tests/coool/coool_test_access.h"

namespace {

using Access = CooolTestAccess;

const std::string kProjection = "\nModel::update:simpleProjection\n";

Vector<double> vec(const std::vector<double>& x) {
  return Vector<double>(static_cast<int>(x.size()), x.data());
}

std::vector<double> params(const Model<double>& m) {
  std::vector<double> x;
  for (int i = 0; i < m.modSize(); ++i) x.push_back(m[i]);
  return x;
}

// The constraint function of the tests: records the first parameter of every
// candidate and answers from a script (then with a fixed answer).
struct Script {
  std::vector<int> answers;
  int afterwards = 1;
  std::vector<double> seen;
};
Script script;

int scripted(Vector<double>& v) {
  const std::size_t k = script.seen.size();
  script.seen.push_back(v[0]);
  return k < script.answers.size() ? script.answers[k] : script.afterwards;
}

// The update of m with its standard output and standard error.
struct Outcome {
  Model<double> result;
  std::string out, err;
};
Outcome runUpdate(const Model<double>& m, double alpha, double beta, const Vector<double>& d) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Model<double> r = m.update(alpha, beta, d);
  std::string out = testing::internal::GetCapturedStdout();
  return {r, out, testing::internal::GetCapturedStderr()};
}

Model<double> withParams(Model<double> m, const std::vector<double>& p) {
  for (int i = 0; i < m.modSize(); ++i) m[i] = p[static_cast<std::size_t>(i)];
  return m;
}

TEST(CooolModelUpdate, BoundsAndFunctionConstructor) {
  const Model<double> m(vec({5, 6}), vec({-5, -6}), scripted);
  EXPECT_EQ(m.modSize(), 2);
  EXPECT_EQ(params(m), (std::vector<double>{0, 0}));
  EXPECT_EQ(Access::deltmod(m), 0.0);
  EXPECT_EQ(Access::tp(m), &scripted);
  ASSERT_NE(Access::maxParam(m), nullptr);
  EXPECT_EQ((*Access::maxParam(m))[1], 6);
  EXPECT_EQ((*Access::minParam(m))[0], -5);
  EXPECT_EQ(Access::tp(Model<double>(vec({1}), vec({0}), nullptr)), nullptr);
}

// Without a constraint function (or one that accepts every point): alpha·p +
// beta·d, clipped to the bounds where there are bounds, and nothing written.
TEST(CooolModelUpdate, LinearCombinationClippedToTheBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    bool bounded;
    std::vector<double> max, min, p, d;
    double alpha, beta;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"no bounds",
       false,
       {},
       {},
       {1, -2, 0.1},
       {10, 20, 0.2},
       2,
       0.5,
       {7, 6, 0.30000000000000004}},
      {"inside",
       true,
       {100, 100, 100},
       {-100, -100, -100},
       {1, -2, 3},
       {1, 1, 1},
       1,
       1,
       {2, -1, 4}},
      {"above and below", true, {1, 5, 5}, {-1, 0, 0}, {0, 0, 0}, {2, -3, 4}, 1, 1, {1, 0, 4}},
      {"on a bound stays", true, {2, 5, 5}, {-1, -3, 0}, {1, 0, 0}, {1, -3, 0}, 1, 1, {2, -3, 0}},
      {"lower above upper", true, {0, 0, 0}, {1, 1, 1}, {-5, 0.5, 5}, {0, 0, 0}, 1, 1, {1, 1, 1}},
      {"NaN passes", true, {1, 1, 1}, {0, 0, 0}, {nan, 0, 0}, {0, 0, 0}, 1, 1, {nan, 0, 0}},
  };
  for (const Case& c : cases) {
    for (const bool withFunction : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (withFunction ? ", accepting function" : ""));
      Model<double> m = c.bounded ? Model<double>(vec(c.max), vec(c.min), nullptr)
                                  : Model<double>(static_cast<int>(c.p.size()));
      if (withFunction) Access::setTp(m, scripted);
      m = withParams(m, c.p);
      script = Script();
      const Outcome o = runUpdate(m, c.alpha, c.beta, vec(c.d));
      const std::vector<double> got = params(o.result);
      ASSERT_EQ(got.size(), c.expected.size());
      for (std::size_t j = 0; j < got.size(); ++j) {
        if (std::isnan(c.expected[j])) {
          EXPECT_TRUE(std::isnan(got[j])) << j;
        } else {
          EXPECT_EQ(got[j], c.expected[j]) << j;
        }
      }
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err, "");
      EXPECT_EQ(script.seen.size(), withFunction ? 1u : 0u);
      EXPECT_EQ(params(m)[1], c.p[1]);
      EXPECT_EQ(Access::maxParam(o.result) != nullptr, c.bounded);
      EXPECT_EQ(Access::tp(o.result), Access::tp(m));
    }
  }
}

// The step search: p = 0 and d = 1, so each candidate is the step length.
// The answers of the function steer the step (step + r·step/2); the search
// ends at the first accepted candidate from the sixth search step on, or
// gives up after the eleventh with the model itself.
TEST(CooolModelUpdate, StepSequenceOfTheConstraintSearch) {
  struct Case {
    const char* name;
    std::vector<int> answers;
    int afterwards;
    std::vector<double> steps;  // every candidate the function saw
    bool givesUp;
  };
  const std::vector<Case> cases = {
      {"rejects the first only", {-1}, 1, {1, 0.5, 0.75, 1.125, 1.6875, 2.53125, 3.796875}, false},
      {"accepted, rejected, accepted",
       {-1, 1, 1, -1},
       1,
       {1, 0.5, 0.75, 1.125, 0.5625, 0.84375, 1.265625},
       false},
      {"rejects until the eleventh step",
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       1,
       {1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125, 0.00390625, 0.001953125,
        0.0009765625, 0.00048828125},
       false},
      {"rejects every point",
       {},
       -1,
       {1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125, 0.00390625, 0.001953125,
        0.0009765625, 0.00048828125},
       true},
      {"answer 0 keeps the step", {0}, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {"answer 2 doubles the step",
       {2, 1, 1, 1, 1, 1},
       1,
       {1, 2, 3, 4.5, 6.75, 10.125, 15.1875},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model<double> m(vec({100, 100}), vec({-100, -100}), scripted);
    script = Script{c.answers, c.afterwards, {}};
    const Outcome o = runUpdate(m, 1.0, 1.0, vec({1, 2}));
    EXPECT_EQ(script.seen, c.steps);
    EXPECT_EQ(o.out, kProjection);
    EXPECT_EQ(o.err, "");
    if (c.givesUp) {
      EXPECT_EQ(params(o.result), (std::vector<double>{0, 0}));
    } else {
      const double step = c.steps.back();
      EXPECT_EQ(params(o.result), (std::vector<double>{step, 2 * step}));
    }
    EXPECT_EQ(Access::tp(o.result), &scripted);
  }
}

// The search forms every candidate from the model's own parameters and clips
// it; the result of a rejected first trial with bounds and alpha != 1.
TEST(CooolModelUpdate, SearchCandidatesAreClippedAndGiveUpKeepsTheModel) {
  Model<double> m(vec({3, 100}), vec({-100, -100}), scripted);
  m = withParams(m, {1, 4});
  script = Script{{-1}, 1, {}};
  const Outcome o = runUpdate(m, 0.5, 1.0, vec({2, 1}));
  // Candidates: 0.5 + s·2, clipped to 3; the last step is 3.796875.
  EXPECT_EQ(script.seen, (std::vector<double>{2.5, 1.5, 2.0, 2.75, 3, 3, 3}));
  EXPECT_EQ(params(o.result), (std::vector<double>{3, 2 + 3.796875}));

  script = Script{{}, -1, {}};
  const Outcome none = runUpdate(m, 0.5, 1.0, vec({2, 1}));
  EXPECT_EQ(script.seen.size(), 12u);
  EXPECT_EQ(params(none.result), (std::vector<double>{1, 4}));
  EXPECT_EQ((*Access::maxParam(none.result))[0], 3);
  EXPECT_EQ(none.out, kProjection);
}

TEST(CooolModelUpdate, DirectionOfAnotherLengthIsPaddedOrCut) {
  const std::string warning =
      "WARNING: the length of the direction is different from dimensions.\n";
  Model<double> m(vec({100, 100, 4}), vec({-100, -100, -100}), nullptr);
  m = withParams(m, {1, 2, 3});
  const Outcome shorter = runUpdate(m, 2.0, 1.0, vec({10, 20}));
  EXPECT_EQ(shorter.err, warning);
  EXPECT_EQ(shorter.out, "");
  EXPECT_EQ(params(shorter.result), (std::vector<double>{12, 24, 4}));

  const Outcome longer = runUpdate(m, 1.0, 1.0, vec({1, 1, 1, 1}));
  EXPECT_EQ(longer.err, warning);
  EXPECT_EQ(params(longer.result), (std::vector<double>{2, 3, 4}));
}

TEST(CooolModelUpdateDeathTest, BoundsOfTwoSizesStop) {
  EXPECT_DEATH(Model<double>(vec({1, 2}), vec({0}), nullptr), "minp.size\\(\\) == ndim");
}

}  // namespace
