// The evolution strategy: seeding and uniform numbers, Box-Muller deviates
// and their cache, the ranking and tie rules with scripted objective values,
// the adaptation of the radius, the number of generations, and runs on a
// convex objective with and without bounds and a constraint.
#include "Evolution/evolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.1415926535;

Vector<double> vec(const std::vector<double>& x) {
  return Vector<double>(static_cast<int>(x.size()), x.data());
}

// Start models of one parameter each: 0, 1, 2, ... (so every parent is told
// apart by its parameter).
std::vector<Model<double>> numbered(int mu) {
  std::vector<Model<double>> m;
  for (int i = 0; i < mu; ++i) {
    m.emplace_back(1);
    m.back()[0] = i;
  }
  return m;
}

// Objective values given in the order of the evaluations (then 1e9); the
// first parameter of every evaluated model is recorded.
class Scripted : public ObjectiveFunction {
 public:
  explicit Scripted(std::vector<double> v) : ObjectiveFunction(1), values(std::move(v)) {}
  std::vector<double> seen;

 protected:
  double realPerformance(const Model<long>&) override { return 0; }
  double realPerformance(const Model<double>& m) override {
    const std::size_t k = seen.size();
    seen.push_back(m[0]);
    return k < values.size() ? values[k] : 1e9;
  }

 private:
  std::vector<double> values;
};

// The squared distance to a centre.
class Sphere : public ObjectiveFunction {
 public:
  explicit Sphere(std::vector<double> c)
      : ObjectiveFunction(static_cast<int>(c.size())), centre(c) {}
  // Every evaluated point, for the checks of the bounded runs.
  std::vector<std::vector<double>> points;

 protected:
  double realPerformance(const Model<long>&) override { return 0; }
  double realPerformance(const Model<double>& m) override {
    double s = 0;
    std::vector<double> p;
    for (int i = 0; i < m.modSize(); ++i) {
      s += (m[i] - centre[static_cast<std::size_t>(i)]) *
           (m[i] - centre[static_cast<std::size_t>(i)]);
      p.push_back(m[i]);
    }
    points.push_back(p);
    return s;
  }

 private:
  std::vector<double> centre;
};

// The strategy with uniform numbers from a list instead of random().
class FedUniforms : public Evolution {
 public:
  FedUniforms(ObjectiveFunction* f, const Model<double>* models, std::vector<double> u,
              std::ostream& trace)
      : Evolution(f, models, 1, 1, 1, 1.0, 1, 1, trace), uniforms(std::move(u)) {}
  double rand01() override {
    EXPECT_LT(draws, uniforms.size());
    return draws < uniforms.size() ? uniforms[draws++] : 0.5;
  }
  std::size_t draws = 0;

 private:
  std::vector<double> uniforms;
};

TEST(Evolution, SeedLinesAndUniformNumbersOfRandom) {
  Scripted f({});
  const std::vector<Model<double>> m = numbered(1);
  std::ostringstream seededTrace;
  Evolution seeded(&f, m.data(), 1, 1, 1, 0.1, 17, 1, seededTrace);
  EXPECT_EQ(seededTrace.str(), "srand seed (by calling function): 17\n");
  const double u1 = seeded.rand01();
  const double u2 = seeded.rand01();
  srandom(17);
  const long r1 = random();
  EXPECT_EQ(u1, static_cast<double>(r1) / 2147483647.0);
  EXPECT_EQ(u2, static_cast<double>(random()) / 2147483647.0);

  const long before = static_cast<long>(std::time(nullptr));
  std::ostringstream timedTrace;
  Evolution timed(&f, m.data(), 1, 1, 1, 0.1, 1L, timedTrace);
  const std::string out = timedTrace.str();
  const long after = static_cast<long>(std::time(nullptr));
  const std::string prefix = "srand seed: ";
  ASSERT_EQ(out.substr(0, prefix.size()), prefix);
  ASSERT_EQ(out.back(), '\n');
  const std::string digits = out.substr(prefix.size(), out.size() - prefix.size() - 1);
  ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
  const long t = std::stol(digits);
  EXPECT_GE(t, before);
  EXPECT_LE(t, after);
  srandom(static_cast<unsigned>(t));
  const long first = random();
  srandom(static_cast<unsigned>(t));
  EXPECT_EQ(timed.rand01(), static_cast<double>(first) / 2147483647.0);
}

// Deviates in pairs from (u1 radius, u2 angle); with an odd count the second
// of the last pair opens the next call, scaled by the radius of its own call.
TEST(Evolution, BoxMullerPairsAndTheirCacheAcrossCalls) {
  Scripted f({});
  std::vector<Model<double>> m(1, Model<double>(3));
  std::ostringstream trace;
  FedUniforms es(&f, m.data(), {0.25, 0.125, 0.5, 0.75, 0.9, 0.3}, trace);
  const double r1 = std::sqrt(-2.0 * std::log(0.25));
  const double r2 = std::sqrt(-2.0 * std::log(0.5));
  const double r3 = std::sqrt(-2.0 * std::log(0.9));
  const Vector<double> a = es.createRndVar(2.0);
  ASSERT_EQ(a.size(), 3);
  EXPECT_EQ(a[0], (2.0 * r1) * std::cos((kPi + kPi) * 0.125));
  EXPECT_EQ(a[1], (2.0 * r1) * std::sin((kPi + kPi) * 0.125));
  EXPECT_EQ(a[2], (2.0 * r2) * std::cos((kPi + kPi) * 0.75));
  EXPECT_NE(a[0], (2.0 * r1) * std::cos(M_PI / 4));
  EXPECT_EQ(es.draws, 4u);
  const Vector<double> b = es.createRndVar(3.0);
  EXPECT_EQ(b[0], (2.0 * r2) * std::sin((kPi + kPi) * 0.75));
  EXPECT_EQ(b[1], (3.0 * r3) * std::cos((kPi + kPi) * 0.3));
  EXPECT_EQ(b[2], (3.0 * r3) * std::sin((kPi + kPi) * 0.3));
  EXPECT_EQ(es.draws, 6u);
}

// A uniform 0 for the radius (ln 0) is drawn again; the angle may be 0.
TEST(Evolution, ZeroDrawForTheRadiusIsDrawnAgain) {
  Scripted f({});
  std::vector<Model<double>> m(1, Model<double>(2));
  std::ostringstream trace;
  FedUniforms es(&f, m.data(), {0, 0, 0.25, 0}, trace);
  const Vector<double> a = es.createRndVar(1.0);
  EXPECT_EQ(es.draws, 4u);
  EXPECT_EQ(a[0], std::sqrt(-2.0 * std::log(0.25)));
  EXPECT_EQ(a[1], 0.0);
}

// Children of the strategy are their parent moved by update along the
// deviates of the current radius: with fed uniforms the step is known.
TEST(Evolution, ChildrenAreTheirParentMovedByTheDeviates) {
  Scripted f({5, 4});
  std::vector<Model<double>> m(1, Model<double>(vec({10, 20}), vec({-10, -20}), nullptr));
  m[0][0] = 1;
  m[0][1] = 2;
  std::ostringstream trace;
  FedUniforms es(&f, m.data(), {0.25, 0.125}, trace);
  const Model<double> best = es.optimizer(1e-8);
  const double r = std::sqrt(-2.0 * std::log(0.25));
  EXPECT_EQ(best[0], 1 + r * std::cos((kPi + kPi) * 0.125));
  EXPECT_EQ(best[1], 2 + r * std::sin((kPi + kPi) * 0.125));
  EXPECT_EQ(f.seen, (std::vector<double>{1, best[0]}));
  EXPECT_EQ(es.bestValue(), 4);
}

// One generation, values scripted in the order of the evaluations (parents
// first, then the children in order). The ranking is given as the indices of
// the evaluations whose models end as the parents, best first.
TEST(Evolution, RankingAndTieRules) {
  struct Case {
    const char* name;
    int mu, lambda;
    std::vector<double> values;
    std::vector<int> ranking;
    std::vector<double> bestValues;
    std::string inserted;
  };
  const std::vector<Case> cases = {
      {"equal child loses", 1, 1, {5, 5}, {0}, {5}, "inserted in 1 with value 5\n"},
      {"smaller child wins", 1, 1, {5, 4}, {1}, {4}, "inserted in 0 with value 4\n"},
      {"larger child loses", 1, 1, {5, 6}, {0}, {5}, "inserted in 1 with value 6\n"},
      {"equal parents: the later ahead", 2, 0, {3, 3}, {1, 0}, {3, 3}, ""},
      {"three parents", 3, 0, {2, 1, 2}, {1, 2, 0}, {1, 2, 2}, ""},
      {"equal children: the earlier ahead",
       2,
       1,
       {5, 6, 2, 2},
       {2, 3},
       {2, 2},
       "inserted in 0 with value 2\ninserted in 1 with value 2\n"},
      {"child equal to a parent goes after it",
       2,
       1,
       {5, 6, 5, 9},
       {0, 2},
       {5, 5},
       "inserted in 1 with value 5\ninserted in 3 with value 9\n"},
      {"NaN child ranks below every number",
       2,
       1,
       {1, 2, kNaN, 0.5},
       {3, 0},
       {0.5, 1},
       "inserted in 2 with value nan\ninserted in 0 with value 0.5\n"},
      {"NaN parent ranks below every number", 2, 0, {kNaN, 1}, {1, 0}, {1, kNaN}, ""},
      {"NaN after NaN",
       1,
       2,
       {kNaN, kNaN, 7},
       {2},
       {7},
       "inserted in 1 with value nan\ninserted in 0 with value 7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted f(c.values);
    const std::vector<Model<double>> m = numbered(c.mu);
    std::ostringstream trace;
    Evolution es(&f, m.data(), 1, c.mu, c.lambda, 0.1, 3, 1, trace);
    const Model<double> best = es.optimizer(1e-8);
    EXPECT_EQ(trace.str(), "srand seed (by calling function): 3\n" + c.inserted);
    ASSERT_EQ(f.seen.size(), c.values.size());
    for (int i = 0; i < c.mu; ++i) {
      EXPECT_EQ(es.bestModels()[i][0], f.seen[static_cast<std::size_t>(c.ranking[i])]) << i;
      const double v = es.bestValues()[i];
      if (std::isnan(c.bestValues[static_cast<std::size_t>(i)])) {
        EXPECT_TRUE(std::isnan(v)) << i;
      } else {
        EXPECT_EQ(v, c.bestValues[static_cast<std::size_t>(i)]) << i;
      }
    }
    EXPECT_EQ(best[0], es.bestModels()[0][0]);
    EXPECT_EQ(es.bestValue(), es.bestValues()[0]);
  }
}

// Scripted values that give the wanted number of successes (0, 1 or 2) in
// each generation of a run with mu = 2 and lambda = 2: a success is a child
// below both parents.
std::vector<double> successScript(const std::vector<int>& successes) {
  std::vector<double> v = {1000, 1000};
  double best = 1000;
  for (int s : successes) {
    for (int c = 0; c < 4; ++c) {
      if (c < s) {
        best -= 1;
        v.push_back(best);
      } else {
        v.push_back(1e6);
      }
    }
  }
  return v;
}

std::string scaledLines(const std::string& out) {
  std::string lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Scaled", 0) == 0) lines += line + "\n";
  }
  return lines;
}

// mu = 2, lambda = 2, radius 0.1: at generation 10, more than 4 successes
// widen the radius to 0.1/0.85, 4 or fewer narrow it to 0.085; the count
// starts again after each adaptation. Without adaptation the radius stays and
// the lines still appear.
TEST(Evolution, RadiusAdaptationEveryTenGenerations) {
  struct Case {
    std::vector<int> successes;
    long scaleFlg;
    std::string lines;
  };
  const std::vector<int> five = {2, 2, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<int> four = {2, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  std::vector<int> fiveThenNone = five;
  fiveThenNone.resize(20, 0);
  std::vector<int> oneEach(10, 1);
  const std::vector<Case> cases = {
      {five, 1, "Scaled up 5 0.117647\n"},
      {four, 1, "Scaled down 4 0.085\n"},
      {oneEach, 1, "Scaled up 10 0.117647\n"},
      {fiveThenNone, 1, "Scaled up 5 0.117647\nScaled down 0 0.1\n"},
      {five, 0, "Scaled up 5 0.1\n"},
      {four, 2, "Scaled down 4 0.1\n"},
  };
  for (const Case& c : cases) {
    Scripted f(successScript(c.successes));
    const std::vector<Model<double>> m = numbered(2);
    std::ostringstream trace;
    Evolution es(&f, m.data(), static_cast<int>(c.successes.size()), 2, 2, 0.1, 5, c.scaleFlg,
                 trace);
    es.optimizer(1e-8);
    const std::string out = trace.str();
    EXPECT_EQ(scaledLines(out), c.lines);
    EXPECT_NE(out.find("\n\n" + c.lines.substr(0, c.lines.find('\n') + 1)), std::string::npos);
    EXPECT_EQ(es.evaluations(), 2 + 4 * static_cast<int>(c.successes.size()));
  }
}

// The run makes iterMax generations, and one when iterMax is 0 or 1:
// mu + G·mu·lambda evaluations.
TEST(Evolution, NumberOfGenerations) {
  struct Case {
    int iterMax, mu, lambda, evaluations;
  };
  const std::vector<Case> cases = {
      {0, 2, 3, 8}, {1, 2, 3, 8}, {-4, 1, 1, 2}, {3, 2, 3, 20}, {2, 3, 0, 3},
  };
  for (const Case& c : cases) {
    Scripted f({});
    const std::vector<Model<double>> m = numbered(c.mu);
    std::ostringstream trace;
    Evolution es(&f, m.data(), c.iterMax, c.mu, c.lambda, 0.1, 1, 1, trace);
    es.optimizer(1e-8);
    EXPECT_EQ(es.evaluations(), c.evaluations) << c.iterMax;
    EXPECT_EQ(static_cast<int>(f.seen.size()), c.evaluations);
  }
}

TEST(Evolution, ValuesBeforeARunAndTheModelSlots) {
  Scripted f({});
  const std::vector<Model<double>> m = numbered(2);
  std::ostringstream trace;
  Evolution es(&f, m.data(), 1, 2, 1, 0.1, 1, 1, trace);
  EXPECT_TRUE(std::isnan(es.bestValue()));
  EXPECT_TRUE(std::isnan(es.bestValues()[1]));
  EXPECT_EQ(es.bestModels()[1][0], 1);
  Model<double> d(3);
  Model<long> l(3);
  EXPECT_EQ(es.optimizer(d).modSize(), 0);
  EXPECT_EQ(es.optimizer(l).modSize(), 0);
  EXPECT_EQ(std::string(es.optName()), "Abstract Optima");
  EXPECT_EQ(es.finalError().size(), 0);
  EXPECT_EQ(es.evaluations(), 0);
}

// x0 + x1 >= 0.
int halfPlane(Vector<double>& v) { return v[0] + v[1] >= 0 ? 1 : -1; }

// On the squared distance to (1, -2, 3) the strategy closes in on the centre
// from a start far away; with bounds and the constraint x0 + x1 >= 0 it stays
// feasible at every evaluation and closes in on the constrained minimum
// (1.5, -1.5, 3) of value 0.5.
TEST(Evolution, ConvexObjectiveImproves) {
  struct Case {
    const char* name;
    bool constrained;
    double minimum;
  };
  for (const Case& c : {Case{"free", false, 0.0}, Case{"bounded and constrained", true, 0.5}}) {
    SCOPED_TRACE(c.name);
    Sphere f({1, -2, 3});
    const Model<double> start = c.constrained
                                    ? Model<double>(vec({5, 5, 5}), vec({-5, -5, -5}), halfPlane)
                                    : Model<double>(3);
    std::vector<Model<double>> m(4, start);
    for (Model<double>& x : m) x = x.update(0.0, 1.0, vec({4, 4, 4}));
    std::ostringstream trace;
    // The steps that the constraint rejects are announced by Model::update on
    // standard output.
    testing::internal::CaptureStdout();
    Evolution es(&f, m.data(), 300, 4, 3, 0.5, 11, 1, trace);
    const Model<double> best = es.optimizer(1e-8);
    testing::internal::GetCapturedStdout();
    // The start (4, 4, 4) has the value 9 + 36 + 1.
    ASSERT_FALSE(f.points.empty());
    EXPECT_EQ(f.points[0], (std::vector<double>{4, 4, 4}));
    EXPECT_LT(es.bestValue() - c.minimum, 1e-4 * 46);
    EXPECT_EQ(es.evaluations(), 4 + 300 * 12);
    for (int i = 1; i < 4; ++i) EXPECT_LE(es.bestValues()[i - 1], es.bestValues()[i]);
    double v = 0;
    const double centre[] = {1, -2, 3};
    for (int i = 0; i < 3; ++i) v += (best[i] - centre[i]) * (best[i] - centre[i]);
    EXPECT_EQ(v, es.bestValue());
    if (c.constrained) {
      for (const std::vector<double>& p : f.points) {
        ASSERT_GE(p[0] + p[1], 0.0);
        for (double x : p) ASSERT_LE(std::fabs(x), 5.0);
      }
      EXPECT_NEAR(best[0], 1.5, 0.05);
      EXPECT_NEAR(best[1], -1.5, 0.05);
    }
  }
}

}  // namespace
