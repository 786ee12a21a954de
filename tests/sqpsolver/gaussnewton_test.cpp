// The method for linear inequalities with the Gauss-Newton model of a
// least-squares objective (each part of it shown by what goes wrong
// without it): a fit whose residuals differ in weight by ten
// orders of magnitude reaches its optimum from every start, at every common
// scale of the weights (from 1e-150 to 1e150), with the same
// steps, and with the same points at a power of two of them; a Gauss-Newton
// matrix given at a power of two; kinks where the optimum lies on
// them and kinks that a side lowers f from; trial points whose values are not
// numbers; a variable the residuals see only by rounding; the damping that
// follows the ratio of decrease to prediction; the fresh start's trial that
// counts only beyond the tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sqpsolver/activeset.h"
#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/donlp2.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::LeastSquaresProblem;
using sqptest::Point;
using sqptest::Residuals;
using sqptest::Rows;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A flux b measured with deviation k, the sum of two small fluxes m1 + m2
// with deviation 1e-4 k and their ratio m1 / (m1 + m2) with deviation
// 1e-5 k: the measurements of b = 4.5, m1 = 0.002, m2 = 0.0006 (the
// residuals are 0 there). The curvature in m1 and m2 is 1e10 times that in
// b.
Residuals badlyScaled(double k) {
  Residuals r;
  r.value = [k](const Point& x) {
    const double s = x[1] + x[2];
    return Point{(x[0] - 4.5) / k, (s - 0.0026) / (1e-4 * k),
                 (x[1] / s - 0.002 / 0.0026) / (1e-5 * k)};
  };
  r.jacobian = [k](const Point& x, const std::vector<int>&) {
    const double s = x[1] + x[2];
    return Rows{{1 / k, 0, 0},
                {0, 1 / (1e-4 * k), 1 / (1e-4 * k)},
                {0, x[2] / (s * s) / (1e-5 * k), -x[1] / (s * s) / (1e-5 * k)}};
  };
  return r;
}

TEST(GaussNewtonModel, ABadlyScaledFitReachesItsOptimumFromEveryStartAtEveryScale) {
  const std::vector<Point> starts = {{1.35, 0.08, 0.003}, {8.1, 0.08, 0.003}, {1.35, 1e-4, 0.024},
                                     {8.1, 0.04, 1e-4},   {0.5, 0.05, 0.02},  {9, 0.001, 3e-4},
                                     {4.5, 0.08, 2e-5},   {2, 5e-4, 0.005}};
  const Rows rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Point bounds{0, 1e-9, 1e-9};
  for (const Point& start : starts) {
    int steps = -1;
    for (double k : {1.0, 100.0, 0.01, 1e-75, 1e75}) {
      SCOPED_TRACE(testing::Message() << "start " << start[0] << " " << start[1] << " " << start[2]
                                      << ", deviations times " << k);
      LeastSquaresProblem p(badlyScaled(k), start, rows, bounds);
      EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
      EXPECT_LE(p.fx * k * k, 1e-12);
      const Point x = p.solution();
      EXPECT_NEAR(x[0], 4.5, 1e-6);
      EXPECT_NEAR(x[1], 0.002, 1e-11);
      EXPECT_NEAR(x[2], 0.0006, 1e-11);
      EXPECT_GT(p.gaussNewtonCalls, 0);
      // A common factor of the weights changes f, not the steps.
      if (steps < 0) steps = p.gradientCalls;
      EXPECT_EQ(p.gradientCalls, steps);
    }
  }
}

TEST(GaussNewtonModel, APowerOfTwoOfTheWeightsChangesNoPointTheFitTakes) {
  // The badly scaled fit with its residuals times 2^450 and 2^-450 (f times
  // 2^900 and 2^-900, about 1e271 and 1e-271): the method works on f, its
  // gradient and H at a power of two of its own, so it meets the same
  // points as at weight 1 and ends at f times the same factor.
  const Rows rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Point bounds{0, 1e-9, 1e-9};
  for (const Point& start : {Point{1.35, 0.08, 0.003}, Point{8.1, 0.04, 1e-4}}) {
    LeastSquaresProblem unscaled(badlyScaled(1.0), start, rows, bounds);
    ASSERT_EQ(donlp2(unscaled), SqpStatus::Converged) << unscaled.statusLine();
    for (int power : {450, -450}) {
      SCOPED_TRACE(testing::Message() << "start " << start[0] << ", residuals times 2^" << power);
      LeastSquaresProblem p(badlyScaled(std::ldexp(1.0, -power)), start, rows, bounds);
      EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
      EXPECT_EQ(p.valuePoints, unscaled.valuePoints);
      EXPECT_EQ(p.gradientCalls, unscaled.gradientCalls);
      EXPECT_EQ(p.fx, std::ldexp(unscaled.fx, 2 * power));
      EXPECT_EQ(p.optimalityError, std::ldexp(unscaled.optimalityError, 2 * power));
    }
  }
}

TEST(GaussNewtonModel, ACurvatureBeyondTheLargestDoubleInTheVariablesSizesTakesTheSameSteps) {
  // r = (k (x0 - 5.5), k (x1 - 2 x0)) with k = 2^510 from (5, 9.5): f, the
  // gradient and H are finite (H's largest entry 10 k^2 = 1.1e308), but the
  // curvature in the variables scaled by their size (H_jj size_j^2, the
  // scale of the model's damping) is not, nor would the damped matrix be.
  // The method works at a power of two of its own and meets the same points
  // as with k = 1.
  const auto residuals = [](double k) {
    Residuals r;
    r.value = [k](const Point& x) { return Point{k * (x[0] - 5.5), k * (x[1] - 2 * x[0])}; };
    r.jacobian = [k](const Point&, const std::vector<int>&) { return Rows{{k, 0}, {-2 * k, k}}; };
    return r;
  };
  const Point start{5, 9.5};
  LeastSquaresProblem unscaled(residuals(1.0), start);
  ASSERT_EQ(donlp2(unscaled), SqpStatus::Converged) << unscaled.statusLine();
  EXPECT_NEAR(unscaled.solution()[0], 5.5, 1e-9);
  EXPECT_NEAR(unscaled.solution()[1], 11, 1e-9);
  const double k = std::ldexp(1.0, 510);
  LeastSquaresProblem p(residuals(k), start);
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_EQ(p.valuePoints, unscaled.valuePoints);
  EXPECT_EQ(p.solution(), unscaled.solution());
}

TEST(GaussNewtonModel, AMatrixBeyondTheLargestDoubleIsTakenAtThePowerOfTwoTheProblemGivesIt) {
  // r = (4 k (x0 - 1), k (x1 - x0^2)) with k = 2^510 from (1.01, 0.9): f is
  // 1.8e305 and the gradient 9e306, but H = 2 k^2 J'J is 40 k^2, beyond the
  // largest double. Given at 2^-16 it is finite, and the fit meets the same
  // points as with k = 1; without that the start point's H is not a number.
  const auto residuals = [](double k) {
    Residuals r;
    r.value = [k](const Point& x) { return Point{4 * k * (x[0] - 1), k * (x[1] - x[0] * x[0])}; };
    r.jacobian = [k](const Point& x, const std::vector<int>&) {
      return Rows{{4 * k, 0}, {-2 * k * x[0], k}};
    };
    return r;
  };
  const Point start{1.01, 0.9};
  LeastSquaresProblem unscaled(residuals(1.0), start);
  ASSERT_EQ(donlp2(unscaled), SqpStatus::Converged) << unscaled.statusLine();
  const double k = std::ldexp(1.0, 510);
  LeastSquaresProblem p(residuals(k), start);
  p.matrixExponent = 16;
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_EQ(p.valuePoints, unscaled.valuePoints);
  EXPECT_EQ(p.solution(), unscaled.solution());
  EXPECT_EQ(p.fx, unscaled.fx * k * k);

  LeastSquaresProblem overflowing(residuals(k), start);
  EXPECT_EQ(donlp2(overflowing), SqpStatus::NonFinite) << overflowing.statusLine();
  EXPECT_EQ(overflowing.solution(), start);
}

// p(t) = t for t >= 0 and -t / 2 below: a kink at t = 0, where J takes the
// mean of both sides unless a side is asked for.
double kinked(double t) { return t >= 0 ? t : -0.5 * t; }
double kinkedSlope(double t, int side) {
  if (side > 0 || (side == 0 && t > 0)) return 1.0;
  if (side < 0 || t < 0) return -0.5;
  return 0.25;
}

TEST(GaussNewtonModel, AKinkThatBothSidesRiseFromIsAnOptimumOnIt) {
  // f = (1 + p(x0))^2 + (x1 - x0 - 2)^2: f rises from x0 = 0 to both sides,
  // with the one-sided slopes 2 and -1. The optimum (0, 2), f = 1.
  Residuals r;
  r.value = [](const Point& x) { return Point{1 + kinked(x[0]), x[1] - x[0] - 2}; };
  r.jacobian = [](const Point& x, const std::vector<int>& side) {
    return Rows{{kinkedSlope(x[0], side[0]), 0}, {-1, 1}};
  };
  r.kinkRows = {{1, 0}};
  r.kinkValues = {0};
  for (const Point& start : {Point{0.7, 0}, Point{-1.3, 5}, Point{0, 2}}) {
    SCOPED_TRACE(testing::Message() << "start " << start[0] << " " << start[1]);
    LeastSquaresProblem p(r, start);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    // On the kink; x1 to what f = 1 + (x1 - 2)^2 tells within the tolerance
    // of the decrease, 1e-12 f.
    EXPECT_NEAR(p.solution()[0], 0.0, 1e-12);
    EXPECT_NEAR(p.solution()[1], 2.0, 1e-6);
    EXPECT_NEAR(p.fx, 1.0, 1e-12);
    EXPECT_LE(p.optimalityError, p.optimalityTolerance);
    EXPECT_GT(p.sideGradientCalls, 0);
  }
}

TEST(GaussNewtonModel, APointOnAKinkAsFarAsXResolvesJudgesItsSidesByTheirOwnGradients) {
  // f = (1 + p(x0))^2 + (x1 - 2)^2, the kink of the tests above, with a
  // gradient that takes its side from x0 - 1e-14, as an objective does whose
  // derivatives take the side of a kink from a net flux rounded otherwise
  // than the kink's row. At (1e-20, 2), on the kink's positive side, the
  // gradient is the negative side's: it promises a decrease for a rising x0,
  // along which f rises with slope 2. The kink joins the working set once
  // the search along that promise has failed, its sides are judged by their
  // own gradients, and the fit converges on it at (0, 2), f = 1. Without
  // that, the promise stands: the damping rises through all its values, each
  // with a failed search, and the fit stops on rounding errors.
  Residuals r;
  r.value = [](const Point& x) { return Point{1 + kinked(x[0]), x[1] - 2}; };
  r.jacobian = [](const Point& x, const std::vector<int>& side) {
    return Rows{{kinkedSlope(x[0] - 1e-14, side[0]), 0}, {0, 1}};
  };
  r.kinkRows = {{1, 0}};
  r.kinkValues = {0};
  LeastSquaresProblem p(r, {1e-20, 2});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_NEAR(p.solution()[0], 0.0, 1e-12);
  EXPECT_NEAR(p.solution()[1], 2.0, 1e-6);
  EXPECT_NEAR(p.fx, 1.0, 1e-12);
  EXPECT_LE(p.icf, 100) << p.statusLine();
}

TEST(GaussNewtonModel, APointOnAKinkThatASideLowersLeavesIt) {
  // f = (p(x0) - 1)^2 + (x1 - 2)^2 from (0, 0) on the kink: both sides lower
  // f, to 0 at x0 = 1 and at x0 = -2.
  Residuals r;
  r.value = [](const Point& x) { return Point{kinked(x[0]) - 1, x[1] - 2}; };
  r.jacobian = [](const Point& x, const std::vector<int>& side) {
    return Rows{{kinkedSlope(x[0], side[0]), 0}, {0, 1}};
  };
  r.kinkRows = {{1, 0}};
  r.kinkValues = {0};
  LeastSquaresProblem p(r, {0, 0});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_LT(p.fx, 1e-16);
  const double x0 = p.solution()[0];
  EXPECT_TRUE(std::fabs(x0 - 1) < 1e-9 || std::fabs(x0 + 2) < 1e-9) << x0;
}

TEST(GaussNewtonModel, ATrialWhoseValueIsNotANumberIsNeverAStep) {
  // r = x0 - 1, no value beyond 1.5, and a Jacobian four times too small:
  // the model's step from -1 goes to 7, and the line search shortens it.
  Residuals r;
  r.value = [](const Point& x) { return Point{x[0] < 1.5 ? x[0] - 1 : kNaN}; };
  r.jacobian = [](const Point&, const std::vector<int>&) { return Rows{{0.25}}; };
  LeastSquaresProblem p(r, {-1});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_NEAR(p.solution()[0], 1.0, 1e-9);
  int notANumber = 0;
  for (const Point& q : p.valuePoints) notANumber += q[0] >= 1.5;
  EXPECT_GT(notANumber, 0);
  for (const Point& q : p.gradientPoints) EXPECT_LT(q[0], 1.5);
}

TEST(GaussNewtonModel, DerivativesThatAreNeverFiniteEndTheSolveWithAWarningStatus) {
  // Finite at the start point only: no trial point can be taken.
  Residuals r;
  r.value = [](const Point& x) { return Point{x[0] - 1}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{x[0] == -1 ? 1.0 : kNaN}};
  };
  LeastSquaresProblem p(r, {-1});
  EXPECT_EQ(donlp2(p), SqpStatus::NonFinite) << p.statusLine();
  EXPECT_TRUE(sqpFailed(p.status));
  EXPECT_EQ(p.solution()[0], -1.0);
  EXPECT_EQ(p.fx, 4.0);
}

}  // namespace

namespace {

// The smallest slack over every point handed to ef: a feasible method never
// evaluates a point outside its rows beyond the rounding of a step.
double smallestSlackMet(const LeastSquaresProblem& p) {
  double s = 1e300;
  for (const Point& q : p.valuePoints) s = std::min(s, p.smallestSlack(q));
  return s;
}

TEST(GaussNewtonModel, AVariableTheResidualsDoNotSeeMovesOnlyAsItsRowsMakeIt) {
  // r = (x0 - 2, x1 - 3): x2 has no residual of its own, and the row
  // x2 - x0 - x1 >= -1 ties it to the others. From (0, 0, -1), on the row,
  // the optimum (2, 3) needs x2 to rise with x0 + x1: x2 moves as the row
  // makes it and no point ever leaves the row. Its column of J is 0, or of
  // the size of rounding (1e-12 of the others, as the chain of Jacobians
  // leaves it in a flux the measurements do not see), which gives x2 a
  // gradient that is rounding and f does not follow: without the row x2
  // keeps its value, where a model that took that gradient for one would
  // move it by its ratio to the tiny curvature.
  for (double rounding : {0.0, 1e-12}) {
    Residuals r;
    r.value = [](const Point& x) { return Point{x[0] - 2, x[1] - 3}; };
    r.jacobian = [rounding](const Point& x, const std::vector<int>&) {
      return Rows{{1, 0, rounding * std::sin(1e7 * (x[0] + 2 * x[1] + 3 * x[2]))},
                  {0, 1, rounding * std::cos(1e7 * (3 * x[0] + x[1] + 2 * x[2]))}};
    };
    SCOPED_TRACE(testing::Message() << "x2's column " << rounding);
    const Rows rows{{-1, -1, 1}};
    const Point bounds{-1};
    LeastSquaresProblem p(r, {0, 0, -1}, rows, bounds);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    EXPECT_LT(p.fx, 1e-20);
    EXPECT_GE(smallestSlackMet(p), -1e-12);
    EXPECT_NEAR(p.solution()[2] - p.solution()[0] - p.solution()[1], -1, 1e-12);

    LeastSquaresProblem free(r, {0, 0, -1});
    EXPECT_EQ(donlp2(free), SqpStatus::Converged) << free.statusLine();
    EXPECT_LT(free.fx, 1e-18);
    EXPECT_EQ(free.solution()[2], -1.0);
  }
}

TEST(GaussNewtonModel, AResidualOfGreatWeightIsFittedExactlyAndTheRestAfterIt) {
  // x0 measured with a deviation of 1e-80 or 1e-150 (a weight of 1e160 or
  // 1e300), x1 and x2 by four residuals of weight 1, one of them tied to
  // x0; at the optimum (2.4, 3, 2) f = 2e-12, x1 measured as 3 -+ 1e-6.
  // Beside the curvature of x0 that of x1 and x2 lies below the rounding of
  // the largest. From x0 = 2 the damped steps bring x0 within the resolution
  // of x of 2.4, where its residual still holds nearly all of f: the step
  // below that resolution is tried and lowers f by orders of magnitude. x0's
  // row of J is exact: once its residual is 0 it carries nothing of f or of
  // its gradient, and x1 and x2 are fitted after it; so too from x0 = 2.4
  // (a refit from the printed end point). The method's values, scaled down
  // at the start for the weight, are scaled up again as f falls (up to 310
  // orders of magnitude), so that f and its tolerance stay normal numbers.
  for (double deviation : {1e-80, 1e-150}) {
    Residuals r;
    r.value = [deviation](const Point& x) {
      return Point{(x[0] - 2.4) / deviation, x[1] - 2.999999, x[1] - 3.000001, x[1] * x[2] - 6,
                   x[2] + 0.1 * x[0] - 2.24};
    };
    r.jacobian = [deviation](const Point& x, const std::vector<int>&) {
      return Rows{{1 / deviation, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, x[2], x[1]}, {0.1, 0, 1}};
    };
    for (double x0 : {2.0, 2.4}) {
      SCOPED_TRACE(testing::Message() << "deviation " << deviation << ", x0 " << x0);
      LeastSquaresProblem p(r, {x0, 1, 1});
      EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
      EXPECT_NEAR(p.fx, 2e-12, 1e-20) << p.statusLine();
      EXPECT_EQ(p.solution()[0], 2.4);
      EXPECT_NEAR(p.solution()[1], 3.0, 1e-6);
      EXPECT_NEAR(p.solution()[2], 2.0, 1e-6);
      EXPECT_TRUE(std::isnormal(p.optimalityTolerance)) << p.statusLine();
    }
  }
}

TEST(GaussNewtonModel, TwoBoundsThatOnlyTogetherLowerTheObjectiveAreLeftTogether) {
  // f = (1 - x0 x1)^2 + (x0 - x1)^2 under x0 >= 0, x1 >= 0, from (0, 0):
  // the gradient is 0 there and f is flat along each bound alone (1), but
  // raising both lowers it (1 - t^2)^2: a saddle on two bounds whose
  // multipliers are 0. The fit leaves both and reaches (1, 1).
  Residuals r;
  r.value = [](const Point& x) { return Point{1 - x[0] * x[1], x[0] - x[1]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-x[1], -x[0]}, {1, -1}};
  };
  LeastSquaresProblem p(r, {0, 0}, {{1, 0}, {0, 1}}, {0, 0});
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_LT(p.fx, 1e-16);
  EXPECT_NEAR(p.solution()[0], 1.0, 1e-8);
  EXPECT_NEAR(p.solution()[1], 1.0, 1e-8);
}

// The saddle of the test above beside a third variable whose curvature is
// a known term of f, s (x2 - 1)^2 with s = 1e18, outside 2 J'J (as a
// smoothing's near a kink), which the problem names (egaussnewtonknown).
// Taken for a scale of the gradient's rounding, that curvature would hide
// the pair's curvature of f (-2) within a rounding of about 40, and the fit
// would end "converged" at (0, 0, 1) with f = 1. And a move off the pair that
// stopped at its first decrease (0.01 off both bounds, f = 0.9998) would
// leave the fit at rest there: beside the known curvature the model counts
// the gradient of x0 and x1 (0.02) as rounding, so none of its steps leaves
// the saddle's side.
class SaddleBesideAKnownCurvature : public LeastSquaresProblem {
 public:
  SaddleBesideAKnownCurvature(const Residuals& r, double s)
      : LeastSquaresProblem(r, {0, 0, 1}, {{1, 0, 0}, {0, 1, 0}}, {0, 0}), _s(s) {}
  void ef(const double xs[], double& f) override {
    LeastSquaresProblem::ef(xs, f);
    f += _s * (xs[3] - 1) * (xs[3] - 1);
  }
  void egradf(const double xs[], double grad[]) override {
    LeastSquaresProblem::egradf(xs, grad);
    grad[3] += 2 * _s * (xs[3] - 1);
  }
  bool egaussnewton(const double xs[], double H[]) override {
    LeastSquaresProblem::egaussnewton(xs, H);
    H[2 * n + 2] += 2 * _s;
    return true;
  }
  bool egaussnewtonknown(double d[]) override {
    d[0] = d[1] = 0.0;
    d[2] = 2 * _s;
    return true;
  }

 private:
  double _s;
};

TEST(GaussNewtonModel, ACurvatureTheProblemKnowsHidesNoSaddleOnTwoBounds) {
  Residuals r;
  r.value = [](const Point& x) { return Point{1 - x[0] * x[1], x[0] - x[1]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-x[1], -x[0], 0}, {1, -1, 0}};
  };
  SaddleBesideAKnownCurvature p(r, 1e18);
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_LT(p.fx, 1e-12) << p.statusLine();
  EXPECT_NEAR(p.solution()[0], 1.0, 1e-6);
  EXPECT_NEAR(p.solution()[1], 1.0, 1e-6);
  EXPECT_EQ(p.solution()[2], 1.0);
}

TEST(GaussNewtonModel, AMoveOffTwoBoundsStopsWhereTheGradientIsNoLongerFinite) {
  // The saddle beside a known curvature, its gradient not a number where
  // x0 + x1 > 0.1 (f there as it is): the move off the pair goes on past the
  // first decrease while f falls, and where its farthest point has no finite
  // gradient the first decrease stands; the fit goes on from there, never
  // takes a point whose gradient is not finite, and ends below the saddle.
  class NanBeyond : public SaddleBesideAKnownCurvature {
   public:
    using SaddleBesideAKnownCurvature::SaddleBesideAKnownCurvature;
    void egradf(const double xs[], double grad[]) override {
      SaddleBesideAKnownCurvature::egradf(xs, grad);
      if (xs[1] + xs[2] > 0.1) grad[1] = std::numeric_limits<double>::quiet_NaN();
    }
  };
  Residuals r;
  r.value = [](const Point& x) { return Point{1 - x[0] * x[1], x[0] - x[1]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-x[1], -x[0], 0}, {1, -1, 0}};
  };
  NanBeyond p(r, 1e18);
  const SqpStatus status = donlp2(p);
  EXPECT_FALSE(sqpFailed(status)) << p.statusLine();
  EXPECT_LT(p.fx, 1.0) << p.statusLine();
  EXPECT_LE(p.solution()[0] + p.solution()[1], 0.1);
}

TEST(GaussNewtonModel, WithoutTheTrialOfFlatRowsTheSaddleOnTwoBoundsEndsAsItsStart) {
  // The saddle of the test above with options that switch the trial of flat
  // rows off (none tried): the fit ends "converged" where it started, at
  // (0, 0) with f = 1, so the options handed in reach the method.
  Residuals r;
  r.value = [](const Point& x) { return Point{1 - x[0] * x[1], x[0] - x[1]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-x[1], -x[0]}, {1, -1}};
  };
  LeastSquaresProblem p(r, {0, 0}, {{1, 0}, {0, 1}}, {0, 0});
  activeset::ActiveSetOptions options;
  options.flatRowsTried = 0;
  EXPECT_EQ(activeSetSolve(p, options), SqpStatus::Converged) << p.statusLine();
  EXPECT_EQ(p.fx, 1.0);
  EXPECT_EQ(p.solution(), (Point{0, 0}));
}

TEST(GaussNewtonModel, TwoBoundsLeftTogetherAfterALongerMoveAmongFlatterOnes) {
  // Ten variables on their bounds x_j >= 0, f = 100^2 + (1 - 4 x0 x1)^2 +
  // (0.03 + x0)^2 + (0.03 + x1)^2 + sum_k (0.01 + z_k)^2 (z_k = x_{2+k}):
  // every bound has a multiplier of the right sign, small beside f, so
  // (0, ..., 0) is a first-order optimum; raising x0 or x1 alone raises f,
  // and so do the eight z_k, whose multipliers are the smallest. Raising x0
  // and x1 together by t changes f by 0.12 t - 6 t^2 + 16 t^4: up at 0.01,
  // down from 0.02 on. A trial of the flattest rows, or of a move of 0.01,
  // misses it; the curvature of f among the flat rows' moves shows it, and
  // the fit leaves the saddle for the optimum near x0 = x1 = 0.47.
  const int n = 10;
  Residuals r;
  r.value = [](const Point& x) {
    Point v{100.0, 1 - 4 * x[0] * x[1], 0.03 + x[0], 0.03 + x[1]};
    for (int k = 2; k < 10; ++k) v.push_back(0.01 + x[k]);
    return v;
  };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    Rows J(12, Point(10, 0.0));
    J[1][0] = -4 * x[1];
    J[1][1] = -4 * x[0];
    J[2][0] = J[3][1] = 1;
    for (int k = 2; k < 10; ++k) J[static_cast<std::size_t>(k) + 2][k] = 1;
    return J;
  };
  Rows bounds(n, Point(n, 0.0));
  for (int j = 0; j < n; ++j) bounds[j][j] = 1;
  LeastSquaresProblem p(r, Point(n, 0.0), bounds, Point(n, 0.0));
  EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  const double atStart = 1e4 + 1 + 2 * 0.03 * 0.03 + 8 * 0.01 * 0.01;
  EXPECT_LT(p.fx, atStart - 0.4);
  EXPECT_GT(p.solution()[0], 0.3);
  EXPECT_GT(p.solution()[1], 0.3);
  for (int k = 2; k < n; ++k) EXPECT_EQ(p.solution()[k], 0.0);
}

TEST(GaussNewtonModel, TheDampingFallsFastWhereTheModelPredictsWell) {
  // Rosenbrock's function as residuals, 10 (x1 - x0^2) and 1 - x0, from
  // four starts: a curved valley, then quadratic convergence once the
  // damping has fallen. The steps of the four fits together stay within a
  // bound that a damping falling by less per step exceeds (by 1.5 instead of
  // 10: 146 steps instead of 84).
  Residuals r;
  r.value = [](const Point& x) { return Point{10 * (x[1] - x[0] * x[0]), 1 - x[0]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-20 * x[0], 10}, {-1, 0}};
  };
  int steps = 0;
  for (const Point& start : {Point{-1.2, 1}, Point{-3, -4}, Point{2, 8}, Point{0.5, -2}}) {
    SCOPED_TRACE(testing::Message() << "start " << start[0] << " " << start[1]);
    LeastSquaresProblem p(r, start);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    EXPECT_NEAR(p.solution()[0], 1.0, 1e-9);
    EXPECT_NEAR(p.solution()[1], 1.0, 1e-9);
    steps += p.gradientCalls;
  }
  EXPECT_LE(steps, 110);
}

TEST(GaussNewtonModel, TheDampingFollowsTheDecreaseTheModelPredicted) {
  // Rosenbrock's valley a thousand times steeper across than along,
  // residuals 1000 (x1 - x0^2) and 1 - x0: steps taken whole that bring much
  // less than the model predicted keep the damping up, and it falls only as
  // the prediction comes true. A schedule blind to the prediction (down by
  // 10 after every step taken whole, up by 10 after a shortened one) swings
  // between steps too long and too short: 626 steps from (2, 8), and the
  // step limit from (0.5, -2).
  Residuals r;
  r.value = [](const Point& x) { return Point{1000 * (x[1] - x[0] * x[0]), 1 - x[0]}; };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    return Rows{{-2000 * x[0], 1000}, {-1, 0}};
  };
  for (const Point& start : {Point{0.5, -2}, Point{2, 8}}) {
    SCOPED_TRACE(testing::Message() << "start " << start[0] << " " << start[1]);
    LeastSquaresProblem p(r, start);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    EXPECT_NEAR(p.solution()[0], 1.0, 1e-9);
    EXPECT_NEAR(p.solution()[1], 1.0, 1e-9);
    EXPECT_LE(p.gradientCalls, 250);
  }
}

TEST(GaussNewtonModel, AtAPointThatSeemsOptimalOnlyADecreaseBeyondTheToleranceIsAStep) {
  // An exponential decay with an offset fitted to twelve values it does not
  // meet (f = 0.0140366 at the optimum): from three starts the fit ends
  // after the fresh start's trial at the point that seems optimal, 8, 7 and
  // 10 steps. Where the fresh start took any decrease for a step, the
  // decreases below the tolerance that rounding leaves near the optimum
  // would go on for five steps more each.
  Residuals r;
  r.value = [](const Point& x) {
    Point v;
    for (int i = 0; i < 12; ++i) {
      const double t = 0.5 * i;
      v.push_back(x[0] * std::exp(-x[1] * t) + x[2] -
                  (2 * std::exp(-0.7 * t) + 0.3 + 0.05 * std::cos(3.0 * i)));
    }
    return v;
  };
  r.jacobian = [](const Point& x, const std::vector<int>&) {
    Rows J;
    for (int i = 0; i < 12; ++i) {
      const double t = 0.5 * i;
      J.push_back({std::exp(-x[1] * t), -t * x[0] * std::exp(-x[1] * t), 1});
    }
    return J;
  };
  int steps = 0;
  for (const Point& start : {Point{1, 0.1, 0}, Point{5, 2, -1}, Point{0.5, 0.3, 1}}) {
    SCOPED_TRACE(testing::Message() << "start " << start[0] << " " << start[1] << " " << start[2]);
    LeastSquaresProblem p(r, start);
    EXPECT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
    EXPECT_NEAR(p.fx, 0.0140366, 1e-7);
    steps += p.gradientCalls;
  }
  EXPECT_LE(steps, 28);
}

TEST(GaussNewtonModel, ConvergedOnlyAfterAFreshStartAtThePointFindsNoStep) {
  // A "converged" end by the optimality error: the model's promise within
  // the tolerance, then a fresh start at the point whose step did not lower
  // f. So the last value asked for is at a point other than the end point.
  // r = (x0 - 1, x0 + 1, x1 - 2 x0): f = 2 at (0, 0) at best.
  Residuals r;
  r.value = [](const Point& x) { return Point{x[0] - 1, x[0] + 1, x[1] - 2 * x[0]}; };
  r.jacobian = [](const Point&, const std::vector<int>&) { return Rows{{1, 0}, {1, 0}, {-2, 1}}; };
  LeastSquaresProblem p(r, {3, -4});
  ASSERT_EQ(donlp2(p), SqpStatus::Converged) << p.statusLine();
  EXPECT_NEAR(p.fx, 2.0, 1e-12);
  EXPECT_EQ(p.convergence, SqpConvergence::OptimalityError);
  EXPECT_LE(p.optimalityError, p.optimalityTolerance);
  ASSERT_GE(p.valuePoints.size(), 2u);
  EXPECT_NE(p.valuePoints.back(), p.solution());
}

}  // namespace

namespace {}  // namespace
