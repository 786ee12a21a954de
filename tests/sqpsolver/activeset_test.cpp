// The solver's method for linear inequalities (linearConstraints, no
// equalities): known optima with active and inactive rows, an ill-conditioned
// objective under many rows with duplicates and redundant rows, a degenerate
// start vertex, a start outside the rows, contradictory rows, no rows, the
// step limit, a value that is not a number, repeated solves; bounds the
// objective falls inward from, which must be released; line searches that
// fail and the restarts that overcome them, and the end when none does.
// Every point it hands to ef and egradf satisfies the rows up to rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sqpsolver/donlp2.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::LinearProblem;
using sqptest::Point;
using sqptest::Rows;

LinearProblem linear(LinearProblem p) {
  p.linearConstraints = true;
  return p;
}

// (x1-3)^2 + 4 (x2-2)^2 + (x3+1)^2 under x1 + x2 <= 4 and x3 >= 0 (active at
// the optimum (2.2, 1.8, 0), value 1.8) and x1 >= 0, x2 - x3 <= 10.
LinearProblem quadraticWithRows(const Point& start) {
  return linear(LinearProblem(sqptest::weightedSquares({1, 4, 1}, {3, 2, -1}), start,
                              Rows{{-1, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 1}},
                              Point{-4, 0, 0, -10}));
}

void expectNear(const Point& got, const Point& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(got[j], want[j], tol) << "entry " << j;
}

// Every point of an ef or egradf call satisfies the rows up to rounding.
void expectEveryPointInside(const LinearProblem& p, double tol) {
  for (const Point& q : p.valuePoints) EXPECT_GE(p.smallestSlack(q), -tol);
  for (const Point& q : p.gradientPoints) EXPECT_GE(p.smallestSlack(q), -tol);
}

TEST(ActiveSetSolver, QuadraticWithActiveAndInactiveRowsReachesTheOptimum) {
  for (const Point& start :
       {Point{0.5, 0.5, 3}, Point{0, 0, 0}, Point{0, 4, 0}, Point{1, -20, 5}}) {
    LinearProblem p = quadraticWithRows(start);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    expectNear(p.solution(), {2.2, 1.8, 0.0}, 1e-8);
    EXPECT_NEAR(p.fx, 1.8, 1e-12);
    EXPECT_EQ(p.fx, p.objectiveAt(p.solution()));
    EXPECT_LE(p.constraintViolation, 1e-14);
    expectEveryPointInside(p, 1e-14);
    // The counters: a step per gradient, the callbacks' own counts; solchk last.
    EXPECT_EQ(p.icgf, p.gradientCalls);
    EXPECT_GE(p.icf, p.icgf);
    EXPECT_LT(p.gradientCalls, 30);
    EXPECT_EQ(p.valuePoints.front(), start);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"setup0", "setup", "solchk"}));
    EXPECT_EQ(p.statusAtSolchk, SqpStatus::Converged);
  }
}

// Bounds lo <= x <= hi, each bound written twice, a redundant general row and
// a separable quadratic with weights over four orders of magnitude: the
// optimum is the target clipped to the box. SLSQP's subproblem solves leave
// such rows by far more than rounding.
TEST(ActiveSetSolver, IllConditionedObjectiveUnderManyRowsReachesTheClippedTarget) {
  constexpr int n = 12;
  Point w, c, lo, hi, start;
  Rows rows;
  Point b;
  for (int j = 0; j < n; ++j) {
    w.push_back(std::pow(10.0, 4.0 * j / (n - 1)));
    c.push_back(j % 3 == 0 ? -5.0 + j : (j % 3 == 1 ? 50.0 + j : 0.5 * j));
    lo.push_back(j % 2 == 0 ? 0.0 : -1.0);
    hi.push_back(j % 2 == 0 ? 1.0 : 100.0);
    start.push_back(0.5 * (lo[j] + hi[j]));
    for (int twice = 0; twice < 2; ++twice) {
      Point up(n, 0.0), down(n, 0.0);
      up[j] = 1.0;
      down[j] = -1.0;
      rows.push_back(up);
      b.push_back(lo[j]);
      rows.push_back(down);
      b.push_back(-hi[j]);
    }
  }
  // sum x_j >= -n (never active).
  rows.push_back(Point(n, 1.0));
  b.push_back(-n);
  LinearProblem p = linear(LinearProblem(sqptest::weightedSquares(w, c), start, rows, b));
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  Point clipped;
  for (int j = 0; j < n; ++j) clipped.push_back(std::min(std::max(c[j], lo[j]), hi[j]));
  // The end test weighs the predicted decrease against |f|, which the
  // clipped coordinates make large: the free ones end within 1e-5.
  expectNear(p.solution(), clipped, 1e-5);
  EXPECT_NEAR(p.fx, p.objectiveAt(clipped), 1e-9 * p.fx);
  expectEveryPointInside(p, 1e-12);
}

TEST(ActiveSetSolver, DegenerateStartVertexAndRowsOfOneDirection) {
  // At the start (0, 0) four rows meet: x1 >= 0, x2 >= 0, x1 + x2 >= 0 and
  // 2 x1 + 2 x2 >= 0. The minimiser (1, -2) of the objective lies outside;
  // the optimum is (1, 0), where x1 + x2 >= 0 is inactive.
  LinearProblem p = linear(LinearProblem(sqptest::weightedSquares({1, 1}, {1, -2}), {0, 0},
                                         Rows{{1, 0}, {0, 1}, {1, 1}, {2, 2}}, Point{0, 0, 0, 0}));
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  expectNear(p.solution(), {1.0, 0.0}, 1e-9);
  expectEveryPointInside(p, 1e-14);
}

TEST(ActiveSetSolver, StartOutsideTheRowsIsMovedInsideFirst) {
  // x1 + x2 >= 2 from (0, 0): the first point evaluated is inside.
  LinearProblem p = linear(
      LinearProblem(sqptest::weightedSquares({1, 1}, {-1, 2}), {0, 0}, Rows{{1, 1}}, Point{2}));
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  // The moved start lies inside the row by 1e-9 (|2| + |1| + |1|), and the
  // row keeps that slack as it joins the working set.
  expectNear(p.solution(), {-0.5, 2.5}, 1e-8);
  ASSERT_FALSE(p.valuePoints.empty());
  EXPECT_GT(p.smallestSlack(p.valuePoints.front()), 0.0);
  expectEveryPointInside(p, 1e-14);
}

TEST(ActiveSetSolver, ContradictoryRowsEndInfeasible) {
  // x1 >= 1 and x1 <= 0.
  LinearProblem p = linear(LinearProblem(sqptest::weightedSquares({1, 1}, {0, 0}), {0, 0},
                                         Rows{{1, 0}, {-1, 0}}, Point{1, 0}));
  EXPECT_EQ(donlp2(p), SqpStatus::Infeasible);
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_EQ(p.solution(), (Point{0, 0}));
  EXPECT_EQ(p.constraintViolation, 1.0);
  EXPECT_EQ(p.valuePoints.size(), 1u);  // the start point, for fx
  EXPECT_EQ(p.gradientCalls, 0);
}

TEST(ActiveSetSolver, WithoutRowsFindsTheRosenbrockMinimum) {
  LinearProblem p = linear(LinearProblem(sqptest::rosenbrock(), {-1.2, 1.0}));
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  expectNear(p.solution(), {1.0, 1.0}, 1e-6);
  EXPECT_LT(p.fx, 1e-12);
}

TEST(ActiveSetSolver, StepLimitStopsAtTheLastPointAccepted) {
  LinearProblem p = linear(LinearProblem(sqptest::rosenbrock(), {-1.2, 1.0}));
  p.stepLimit = 5;
  EXPECT_EQ(donlp2(p), SqpStatus::IterationLimit);
  EXPECT_EQ(p.gradientCalls, 5);
  EXPECT_EQ(p.icgf, 5);
  EXPECT_EQ(p.fx, p.objectiveAt(p.solution()));
  EXPECT_LT(p.fx, p.objectiveAt({-1.2, 1.0}));
  for (const Point& q : p.gradientPoints) EXPECT_GE(p.objectiveAt(q), p.fx);
}

TEST(ActiveSetSolver, ValueThatIsNotANumberStopsTheSolve) {
  sqptest::Objective f = sqptest::weightedSquares({1, 1}, {5, 0});
  sqptest::Objective broken{[f](const Point& x) {
                              return x[0] > 2 ? std::numeric_limits<double>::quiet_NaN()
                                              : f.value(x);
                            },
                            f.gradient};
  LinearProblem p = linear(LinearProblem(broken, {0, 1}, Rows{{0, 1}}, Point{-10}));
  EXPECT_EQ(donlp2(p), SqpStatus::NonFinite);
  EXPECT_TRUE(std::isfinite(p.fx));
  EXPECT_EQ(p.fx, p.objectiveAt(p.solution()));
  EXPECT_LE(p.solution()[0], 2.0);
}

// Bounds (rows over one variable) that the start point lies on while the
// objective falls inward from them: the method must release them to reach
// the optimum, and keep the others.
TEST(ActiveSetSolver, ReleasesTheBoundsTheObjectiveFallsInwardFrom) {
  struct Case {
    const char* name;
    sqptest::Objective f;
    Point start;
    Rows a;
    Point b;
    Point optimum;
  };
  // 1e6 (x1 + x2 - 1)^2 + 1e-3 (x2 - 0.5)^2: a steep valley along which the
  // pull off the bound x2 >= 0 is a thousandth.
  const sqptest::Objective valley{[](const Point& x) {
                                    const double v = x[0] + x[1] - 1.0, w = x[1] - 0.5;
                                    return 1e6 * v * v + 1e-3 * w * w;
                                  },
                                  [](const Point& x) {
                                    const double v = x[0] + x[1] - 1.0, w = x[1] - 0.5;
                                    return Point{2e6 * v, 2e6 * v + 2e-3 * w};
                                  }};
  const Case cases[] = {
      {"one bound, the objective falling inward",
       sqptest::weightedSquares({1, 10}, {2, 1}),
       {0, 0.5},
       {{1, 0}, {0, 1}, {-1, -1}},
       {0, 0, -10},
       {2, 1}},
      {"a vertex of four bounds, one to release",
       sqptest::weightedSquares({1, 3, 0.5, 2}, {-1, 0.3, -2, -0.5}),
       {0, 0, 0, 0},
       {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {-1, -1, -1, -1}},
       {0, 0, 0, 0, -4},
       {0, 0.3, 0, 0}},
      {"a weak pull beside a steep face", valley, {1, 0}, {{0, 1}, {1, 0}}, {0, 0}, {0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinearProblem p = linear(LinearProblem(c.f, c.start, c.a, c.b));
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    expectNear(p.solution(), c.optimum, 1e-6);
    EXPECT_NEAR(p.fx, p.objectiveAt(c.optimum), 1e-9);
    expectEveryPointInside(p, 1e-14);
  }
}

// From the point o of its at-th gradient on, the first `rays` rays out of o
// (each fixed by the first point met on it, with the directions within 1e-6
// of its cosine) get a kink: f rises along them, f + 2 |g(o)| |x - o|. Every
// other point keeps its value.
class KinkedRays : public LinearProblem {
 public:
  KinkedRays(LinearProblem p, std::size_t at, std::size_t rays)
      : LinearProblem(std::move(p)), _at(at), _rays(rays) {}

  std::vector<Point> directions;  // the rays out of o met, unit vectors, in order
  Point origin;

  void ef(const double xs[], double& f) override {
    LinearProblem::ef(xs, f);
    if (gradientPoints.size() != _at) return;
    origin = gradientPoints.back();
    Point u(static_cast<std::size_t>(n));
    double length = 0.0;
    for (int j = 0; j < n; ++j) {
      u[j] = xs[j + 1] - origin[j];
      length += u[j] * u[j];
    }
    length = std::sqrt(length);
    if (length == 0.0) return;
    for (double& e : u) e /= length;
    std::size_t ray = 0;
    while (ray < directions.size()) {
      double cosine = 0.0;
      for (int j = 0; j < n; ++j) cosine += u[j] * directions[ray][j];
      if (cosine >= 1.0 - 1e-6) break;
      ++ray;
    }
    if (ray == directions.size()) directions.push_back(u);
    if (ray < _rays) {
      double g2 = 0.0;
      for (double e : gradientAt(origin)) g2 += e * e;
      f += 2.0 * std::sqrt(g2) * length;
    }
  }

 private:
  std::size_t _at;
  std::size_t _rays;
};

// The Rosenbrock function from (-3, 4) (variables of size 3 and 4, so that
// the scaled identity and the steepest descent differ), with a row that the
// path does not reach.
KinkedRays kinkedRosenbrock(std::size_t rays) {
  return KinkedRays(linear(LinearProblem(sqptest::rosenbrock(), {-3, 4}, Rows{{1, 1}}, Point{-50})),
                    3, rays);
}

TEST(ActiveSetSolver, AFailedLineSearchIsOvercomeByAFreshMatrixThenBySteepestDescent) {
  // The quasi-Newton step after the third gradient finds no decrease; then
  // (rays 2) neither does the step of the fresh matrix. The next kind of
  // step does, from the same point, and the solve goes on to the optimum.
  for (std::size_t rays : {1u, 2u}) {
    SCOPED_TRACE(rays);
    KinkedRays p = kinkedRosenbrock(rays);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    ASSERT_GE(p.gradientPoints.size(), 4u);
    // One ray per kind of step tried from that point, the last one kept.
    EXPECT_EQ(p.directions.size(), rays + 1);
    expectNear(p.solution(), {1.0, 1.0}, 1e-6);
    EXPECT_LT(p.fx, 1e-12);
  }
}

TEST(ActiveSetSolver, WhenNoKindOfStepDecreasesTheObjectiveItStopsWithItsOptimalityError) {
  // Every ray out of the point of the third gradient rises: the quasi-Newton
  // step, the fresh matrix's and the steepest descent fail there, and no
  // row can be released.
  KinkedRays p = kinkedRosenbrock(1000);
  EXPECT_EQ(donlp2(p), SqpStatus::Roundoff);
  // Not shown to be an optimum: a status that warns.
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_EQ(p.directions.size(), 3u);
  EXPECT_EQ(p.solution(), p.origin);
  EXPECT_EQ(p.fx, p.objectiveAt(p.origin));
  // The gradient there is far from 0: its error (a change of f for a move of
  // the variables by their size) is far above the tolerance, and the status
  // line says both.
  EXPECT_GT(p.optimalityError, 1.0);
  EXPECT_EQ(p.optimalityTolerance, 1e-12 * std::max(p.fx, 1.0));
  std::ostringstream tail;
  tail << ", f = " << p.fx << ", optimality error " << p.optimalityError << " (tolerance "
       << p.optimalityTolerance << ")";
  const std::string line = p.statusLine();
  EXPECT_EQ(line.substr(0, 57), "SQP status: stopped, rounding errors limit the progress; ");
  EXPECT_EQ(line.substr(line.size() - tail.str().size()), tail.str());
}

TEST(ActiveSetSolver, RepeatedSolvesAreIndependent) {
  LinearProblem first = quadraticWithRows({0.5, 0.5, 3});
  donlp2(first);
  LinearProblem again = quadraticWithRows({0, 0, 0});
  donlp2(again);
  again.setStart({0.5, 0.5, 3});
  again.valuePoints.clear();
  donlp2(again);
  EXPECT_EQ(again.solution(), first.solution());
  EXPECT_EQ(again.fx, first.fx);
  EXPECT_EQ(again.gradientCalls, first.gradientCalls);
  EXPECT_EQ(again.icf, first.icf);
  EXPECT_EQ(again.valuePoints, first.valuePoints);
}

}  // namespace
