// The SQP solver on toy problems: known optima with active and inactive
// inequalities, without constraints, with equalities; the order of the
// callbacks; one evaluation per point; independent repeated solves; the end
// states of a step limit, a value that is not a number and contradictory rows.
#include "sqpsolver/donlp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::LinearProblem;
using sqptest::Point;
using sqptest::Rows;

// (x1-3)^2 + 4 (x2-2)^2 + (x3+1)^2 under x1 + x2 <= 4 and x3 >= 0 (both
// active at the optimum) and x1 >= 0, x2 - x3 <= 10 (inactive). The
// multiplier of x1 + x2 <= 4 is 8/5, so the optimum is (2.2, 1.8, 0) with
// value 0.64 + 4 * 0.04 + 1 = 1.8.
LinearProblem quadraticWithRows(const Point& start) {
  return LinearProblem(sqptest::weightedSquares({1, 4, 1}, {3, 2, -1}), start,
                       Rows{{-1, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 1}}, Point{-4, 0, 0, -10});
}

void expectNear(const Point& got, const Point& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(got[j], want[j], tol) << "entry " << j;
}

TEST(SqpSolver, QuadraticWithActiveAndInactiveRowsReachesTheOptimum) {
  LinearProblem p = quadraticWithRows({0.5, 0.5, 3});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged);
  EXPECT_EQ(p.status, SqpStatus::Converged);
  expectNear(p.solution(), {2.2, 1.8, 0.0}, 1e-8);
  EXPECT_NEAR(p.fx, 1.8, 1e-10);
  EXPECT_EQ(p.fx, p.objectiveAt(p.solution()));
  EXPECT_GE(p.smallestSlack(p.solution()), -1e-12);
  EXPECT_LE(p.constraintViolation, p.tau0);
  EXPECT_FALSE(sqpFailed(p.status));
  // The counters: one step per gradient, the callbacks' own counts.
  EXPECT_GT(p.gradientCalls, 0);
  EXPECT_LT(p.gradientCalls, 30);
  EXPECT_EQ(p.icgf, p.gradientCalls);
  EXPECT_EQ(p.icf, static_cast<long>(p.valuePoints.size()));
  EXPECT_EQ(p.x[0], 0.0);
}

TEST(SqpSolver, CallbacksComeInOrderAndEveryPointIsEvaluatedOnce) {
  LinearProblem p = quadraticWithRows({0.5, 0.5, 3});
  donlp2(p);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"setup0", "setup", "solchk"}));
  EXPECT_EQ(p.statusAtSolchk, SqpStatus::Converged);
  ASSERT_FALSE(p.valuePoints.empty());
  EXPECT_EQ(p.valuePoints.front(), (Point{0.5, 0.5, 3}));
  for (std::size_t k = 1; k < p.valuePoints.size(); ++k)
    EXPECT_NE(p.valuePoints[k], p.valuePoints[k - 1]) << "value call " << k;
  for (std::size_t k = 1; k < p.gradientPoints.size(); ++k)
    EXPECT_NE(p.gradientPoints[k], p.gradientPoints[k - 1]) << "gradient call " << k;
}

TEST(SqpSolver, WithoutConstraintsFindsTheRosenbrockMinimum) {
  LinearProblem p(sqptest::rosenbrock(), {-1.2, 1.0});
  ASSERT_EQ(p.ng, 0);
  EXPECT_EQ(donlp2(p), SqpStatus::Converged);
  expectNear(p.solution(), {1.0, 1.0}, 1e-6);
  EXPECT_LT(p.fx, 1e-12);
  EXPECT_EQ(p.constraintViolation, 0.0);
}

TEST(SqpSolver, EqualityRowsAreKept) {
  // x1^2 + x2^2 + x3^2 with x1 + x2 = 2 and x2 - x3 = 2: both multipliers are
  // 4/3, the optimum is (2/3, 4/3, -2/3).
  LinearProblem p(sqptest::weightedSquares({1, 1, 1}, {0, 0, 0}), {5, -3, 4}, {}, {},
                  Rows{{1, 1, 0}, {0, 1, -1}}, Point{2, 2});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged);
  expectNear(p.solution(), {2.0 / 3, 4.0 / 3, -2.0 / 3}, 1e-8);
  EXPECT_LE(p.constraintViolation, 1e-10);
}

TEST(SqpSolver, RepeatedSolvesAreIndependent) {
  LinearProblem first = quadraticWithRows({0.5, 0.5, 3});
  donlp2(first);

  // Another problem in between, one that changes the step limit in setup.
  LinearProblem other(sqptest::rosenbrock(), {-1.2, 1.0});
  other.stepLimit = 3;
  EXPECT_EQ(donlp2(other), SqpStatus::IterationLimit);

  // The same problem object again from the same start: the same run.
  LinearProblem again = quadraticWithRows({0.5, 0.5, 3});
  donlp2(again);
  again.setStart({0.5, 0.5, 3});
  again.valuePoints.clear();
  donlp2(again);
  EXPECT_EQ(again.solution(), first.solution());
  EXPECT_EQ(again.fx, first.fx);
  EXPECT_EQ(again.gradientCalls, first.gradientCalls);
  EXPECT_EQ(again.icf, first.icf);
  EXPECT_EQ(again.icgf, first.icgf);
  EXPECT_EQ(again.valuePoints, first.valuePoints);
  EXPECT_EQ(again.status, SqpStatus::Converged);

  // The step limit of the earlier solve does not stay: the default is back.
  other.stepLimit = 0;
  other.setStart({-1.2, 1.0});
  EXPECT_EQ(donlp2(other), SqpStatus::Converged);
  EXPECT_EQ(other.iterma, SqpProblem::defaultIterma);
}

TEST(SqpSolver, StepLimitStopsWithTheBestPointMet) {
  LinearProblem p(sqptest::rosenbrock(), {-1.2, 1.0});
  p.stepLimit = 5;
  EXPECT_EQ(donlp2(p), SqpStatus::IterationLimit);
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_EQ(p.gradientCalls, 5);
  EXPECT_EQ(p.icgf, 5);
  EXPECT_EQ(p.statusAtSolchk, SqpStatus::IterationLimit);
  // Not yet at the minimum, but the best point met, with its own value.
  EXPECT_GT(p.fx, 1e-6);
  EXPECT_LT(p.fx, p.objectiveAt({-1.2, 1.0}));
  EXPECT_EQ(p.fx, p.objectiveAt(p.solution()));
  for (const Point& q : p.valuePoints) EXPECT_GE(p.objectiveAt(q), p.fx);
}

TEST(SqpSolver, ValueThatIsNotANumberStopsTheSolve) {
  // The quadratic's minimum (5, 0) lies where the value is not a number.
  sqptest::Objective f = sqptest::weightedSquares({1, 1}, {5, 0});
  sqptest::Objective broken{[f](const Point& x) {
                              return x[0] > 2 ? std::numeric_limits<double>::quiet_NaN()
                                              : f.value(x);
                            },
                            f.gradient};
  LinearProblem p(broken, {0, 1});
  EXPECT_EQ(donlp2(p), SqpStatus::NonFinite);
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_TRUE(std::isfinite(p.fx));
  EXPECT_LE(p.solution()[0], 2.0);
}

TEST(SqpSolver, ContradictoryRowsEndInfeasibleWithoutHanging) {
  // x1 >= 1 and x1 <= 0.
  LinearProblem p(sqptest::weightedSquares({1, 1}, {0, 0}), {0, 0}, Rows{{1, 0}, {-1, 0}},
                  Point{1, 0});
  EXPECT_EQ(donlp2(p), SqpStatus::Infeasible);
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_GE(p.constraintViolation, 0.5 - 1e-9);
}

TEST(SqpSolver, MoreEqualitiesThanVariablesFail) {
  // x1 = 1 and x1 = 2 on one variable: refused before any step.
  LinearProblem p(sqptest::weightedSquares({1}, {0}), {0}, {}, {}, Rows{{1}, {1}}, Point{1, 2});
  EXPECT_EQ(donlp2(p), SqpStatus::Failure);
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_EQ(p.gradientCalls, 0);
  EXPECT_EQ(p.solution(), Point{0});
  EXPECT_EQ(p.constraintViolation, 2.0);
}

TEST(SqpSolverDeathTest, OnlyGeneralFunctionsAreTaken) {
  LinearProblem p = quadraticWithRows({0.5, 0.5, 3});
  p.gunit[1][2] = 1;
  EXPECT_DEATH(donlp2(p), "p.gunit\\[1\\]\\[j\\] == -1");
  LinearProblem unsized = quadraticWithRows({0.5, 0.5, 3});
  unsized.x.resize(3);
  EXPECT_DEATH(donlp2(unsized), "p.x.size\\(\\) ==");
}

}  // namespace
