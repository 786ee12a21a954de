// NumericAlpha on the branch network (fluxes upt v w g out side; free: upt
// net, v net, v exchange; w = upt - v can run backwards; upt is an input, out
// and side are outputs): the smoothed maximum, also where a square leaves the
// range of doubles, forward and backward fluxes, the input and output fluxes
// unsmoothed at every alpha, their Jacobian against central differences, the
// value at alpha = 0 and net 0, an alpha below the resolution of the fluxes
// as alpha 0, the counters of alpha, and the derivative chain D by the free
// fluxes against the dense product.
#include "cumnumeric/numalpha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cumnumeric/numeric_test_access.h"
#include "tests/cumnumeric/numeric_test_util.h"

namespace {

using Access = NumericTestAccess;
using numtest::vec;

// The fluxes of the input and output classes in branch.flx: upt, out, side.
bool oneWay(int i) { return i == 0 || i == 4 || i == 5; }

class NumericAlphaTest : public numtest::NumericTest {
 protected:
  void SetUp() override {
    numtest::NumericTest::SetUp();
    model = numtest::buildModel("branch.flx");
  }
  // The chain at the given free fluxes (upt, v, x01 of v) and alpha.
  void set(NumericAlpha& num, double upt, double v, double vx01, double alpha) {
    FLXError err;
    num.changeTheta(vec({upt, v, vx01}), err);
    ASSERT_TRUE(!err);
    num.changeAlpha(alpha);
  }
  std::unique_ptr<MMFdbData> model;
};

TEST_F(NumericAlphaTest, SmoothedMaximum) {
  const NumericAlpha num(*model, std::cout);
  struct Case {
    double x, y, a, expected;
  };
  const std::vector<Case> cases = {{3, 0, 0, 3},     {-3, 0, 0, 0}, {0, 0, 1, 1},
                                   {0, 0, 0.5, 0.5}, {2, 5, 0, 5},  {0, 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Access::max_a(num, c.x, c.y, c.a), c.expected) << c.x << " " << c.y << " " << c.a;
  // Smooth above the maximum by at most a.
  const double m = Access::max_a(num, 1.0, 0.0, 0.25);
  EXPECT_GT(m, 1.0);
  EXPECT_LE(m, 1.25);
}

// Net fluxes whose square underflows or overflows, and alphas whose square
// overflows: forward max_a(net, 0, a) and backward max_a(-net, 0, a) are the
// rounded values of the formula, never negative, never NaN.
TEST_F(NumericAlphaTest, SmoothedMaximumOutsideTheRangeOfSquares) {
  const NumericAlpha num(*model, std::cout);
  const double golden = 0.5 * (1.0 + std::sqrt(5.0));  // (1 + sqrt(1 + 4)) / 2
  struct Case {
    double net, a, forward, backward;
  };
  const std::vector<Case> cases = {
      {1e-200, 0, 1e-200, 0},
      {1e-310, 0, 1e-310, 0},
      {1e200, 0, 1e200, 0},
      {1e-200, 1e-3, 1e-3, 1e-3},
      {1e-310, 1e-3, 1e-3, 1e-3},
      {1e200, 1e-3, 1e200, 0},
      {1e-200, 1e200, 1e200, 1e200},
      {1e-310, 1e200, 1e200, 1e200},
      {1e200, 1e200, golden * 1e200, (golden - 1.0) * 1e200},
  };
  for (const Case& c : cases) {
    for (int sign : {1, -1}) {
      const double f = Access::max_a(num, sign * c.net, 0.0, c.a);
      const double b = Access::max_a(num, -sign * c.net, 0.0, c.a);
      const double expectedF = sign > 0 ? c.forward : c.backward;
      const double expectedB = sign > 0 ? c.backward : c.forward;
      EXPECT_NEAR(f, expectedF, 1e-15 * expectedF) << sign * c.net << " " << c.a;
      EXPECT_NEAR(b, expectedB, 1e-15 * expectedB) << sign * c.net << " " << c.a;
      EXPECT_GE(f, 0.0);
      EXPECT_GE(b, 0.0);
    }
  }
}

// The fluxes of the input and output classes keep forward = max(net, 0) and
// backward = max(-net, 0) (their exchange flux is 0) and the derivatives of
// the plain maximum at every alpha; the others are smoothed.
TEST_F(NumericAlphaTest, InputAndOutputFluxesAreNotSmoothed) {
  NumericAlpha num(*model, std::cout);
  for (double alpha : {0.0, 0.01, 0.5, 1.0}) {
    // Net fluxes of upt and out: 2 and 1.5; 0.5 and 0 (w and g 0 too); 0 and
    // -0.5 (outside the inequalities, but computed all the same).
    for (double upt : {2.0, 0.5, 0.0}) {
      set(num, upt, upt == 2.0 ? 1.5 : upt, 0.5, alpha);
      const LaVectorDouble& v = num.fluxNetXchVect();
      const LaVectorDouble& fb = num.fluxForwBackVect();
      const LaGenMatDouble& J = num.fluxForwBackJMatr();
      for (int i = 0; i < 6; ++i) {
        const double net = v(i);
        if (oneWay(i)) {
          EXPECT_EQ(v(6 + i), 0.0) << i;
          EXPECT_EQ(fb(i), std::max(net, 0.0)) << alpha << " " << i;
          EXPECT_EQ(fb(6 + i), std::max(-net, 0.0)) << alpha << " " << i;
          const double dForw = net > 0 ? 1.0 : net < 0 ? 0.0 : 0.5;
          EXPECT_EQ(J(i, i), dForw) << alpha << " " << i;
          EXPECT_EQ(J(6 + i, i), dForw - 1.0) << alpha << " " << i;
        } else {
          EXPECT_EQ(fb(i), Access::max_a(num, net, 0, alpha) + v(6 + i)) << alpha << " " << i;
          EXPECT_EQ(fb(6 + i), Access::max_a(num, -net, 0, alpha) + v(6 + i)) << alpha << " " << i;
          if (alpha > 0) {
            EXPECT_GT(fb(6 + i), std::max(-net, 0.0) + v(6 + i)) << i;
          }
        }
      }
    }
  }
}

TEST_F(NumericAlphaTest, ForwardAndBackwardFluxes) {
  NumericAlpha num(*model, std::cout);
  EXPECT_EQ(num.alpha(), 0.0);
  // v: net 2, xch 0.5; w: net -1, xch 0.25.
  set(num, 1, 2, 1.0 / 3.0, 0.0);
  const LaVectorDouble& fb = num.fluxForwBackVect();
  ASSERT_EQ(fb.size(), 12);
  EXPECT_DOUBLE_EQ(fb(1), 2.5);
  EXPECT_DOUBLE_EQ(fb(2), 0.25);
  EXPECT_DOUBLE_EQ(fb(6 + 1), 0.5);
  EXPECT_DOUBLE_EQ(fb(6 + 2), 1.25);

  // alpha 1, net 0 and xch 0 (v): forward and backward 1, net derivatives
  // 0.5 and -0.5.
  set(num, 0, 0, 0, 1.0);
  EXPECT_EQ(num.alpha(), 1.0);
  EXPECT_EQ(num.fluxForwBackVect()(1), 1.0);
  EXPECT_EQ(num.fluxForwBackVect()(7), 1.0);
  EXPECT_EQ(num.fluxForwBackJMatr()(1, 1), 0.5);
  EXPECT_EQ(num.fluxForwBackJMatr()(7, 1), -0.5);
}

TEST_F(NumericAlphaTest, ForwardMinusBackwardIsNet) {
  NumericAlpha num(*model, std::cout);
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> net(-3.0, 6.0), x01(0.0, 0.95), alpha(0.0, 2.0);
  for (int run = 0; run < 20; ++run) {
    set(num, net(gen), net(gen), x01(gen), run == 0 ? 0.0 : alpha(gen));
    const LaVectorDouble& v = num.fluxNetXchVect();
    const LaVectorDouble& fb = num.fluxForwBackVect();
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(fb(i) - fb(6 + i), v(i), 1e-14 * std::max(1.0, std::abs(fb(i))))
          << run << " " << i;
      EXPECT_GE(fb(i), v(6 + i));
      EXPECT_GE(fb(6 + i), v(6 + i));
    }
  }
}

TEST_F(NumericAlphaTest, JacobianStructureAndCentralDifferences) {
  NumericAlpha num(*model, std::cout);
  const double h = 1e-6;
  std::mt19937 gen(23);
  std::uniform_real_distribution<double> net(-3.0, 6.0), x01(0.0, 0.9), alpha(0.01, 1.0);
  for (int run = 0; run < 10; ++run) {
    const double a = alpha(gen);
    set(num, net(gen), net(gen), x01(gen), a);
    const LaVectorDouble& v = num.fluxNetXchVect();
    const LaGenMatDouble& J = num.fluxForwBackJMatr();
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c) {
        const int i = r % 6;
        if (c == 6 + i) {
          EXPECT_EQ(J(r, c), 1.0);  // the exchange columns
        } else if (c != i) {
          EXPECT_EQ(J(r, c), 0.0) << r << " " << c;
        }
      }
    for (int i = 0; i < 6; ++i) {
      const double x = v(i);
      const double ai = oneWay(i) ? 0.0 : a;  // input and output fluxes are not smoothed
      const double dForw =
          (Access::max_a(num, x + h, 0, ai) - Access::max_a(num, x - h, 0, ai)) / (2 * h);
      const double dBack =
          (Access::max_a(num, -(x + h), 0, ai) - Access::max_a(num, -(x - h), 0, ai)) / (2 * h);
      EXPECT_NEAR(J(i, i), dForw, 1e-6) << run << " " << i;
      EXPECT_NEAR(J(6 + i, i), dBack, 1e-6) << run << " " << i;
    }
  }
}

// With alpha = 0 the root inside max_a is 0 at a net flux of 0: the net
// derivatives are then 0.5 and -0.5, never 0/0. (Free fluxes of +-1e-200 give
// net fluxes of exactly 0 too: the equality solve adds rounding errors of the
// other fluxes' size.)
TEST_F(NumericAlphaTest, NetZeroAtAlphaZeroGivesFiniteDerivatives) {
  NumericAlpha num(*model, std::cout);
  for (double v : {0.0, 1e-200, -1e-200}) {
    set(num, v, v, 0.5, 0.0);
    const LaGenMatDouble& J = num.fluxForwBackJMatr();
    for (int i : {0, 1, 2}) {  // upt, v, w: net 0
      EXPECT_EQ(num.fluxNetXchVect()(i), 0.0) << v << " " << i;
      EXPECT_EQ(J(i, i), 0.5) << v << " " << i;
      EXPECT_EQ(J(6 + i, i), -0.5) << v << " " << i;
    }
    const LaGenMatDouble& D = num.fluxForwBackJMatr_theta();
    for (double d : numtest::elems(D)) EXPECT_TRUE(std::isfinite(d));
  }
  // A positive net flux at alpha = 0: the plain derivatives 1 and 0.
  set(num, 2, 1, 0.5, 0.0);
  EXPECT_EQ(num.fluxForwBackJMatr()(1, 1), 1.0);
  EXPECT_EQ(num.fluxForwBackJMatr()(7, 1), 0.0);
}

// A side of the kink asked for replaces the mean at a net flux of 0 by that
// side's derivatives (1 and 0 for the positive side, 0 and -1 for the
// negative one), wherever the net flux lies; side 0 gives back the
// derivatives by the sign. At alpha > 0 only the unsmoothed fluxes (upt, out,
// side) have a kink, and a side asked for changes no other flux.
TEST_F(NumericAlphaTest, AKinkSideGivesThatSidesDerivatives) {
  NumericAlpha num(*model, std::cout);
  set(num, 0, 0, 0.5, 0.0);  // upt, v and w at net 0
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(num.hasKink(i)) << i;
  const struct {
    int side;
    double forward, backward;
  } sides[] = {{1, 1.0, 0.0}, {-1, 0.0, -1.0}, {0, 0.5, -0.5}};
  for (const auto& c : sides) {
    num.setKinkSide(1, c.side);
    const LaGenMatDouble& J = num.fluxForwBackJMatr();
    EXPECT_EQ(J(1, 1), c.forward) << c.side;
    EXPECT_EQ(J(7, 1), c.backward) << c.side;
    for (int i : {0, 2}) {
      EXPECT_EQ(J(i, i), 0.5) << c.side;
      EXPECT_EQ(J(6 + i, i), -0.5) << c.side;
    }
  }
  // v's net flux 1: the side asked for holds there too.
  set(num, 2, 1, 0.5, 0.0);
  num.setKinkSide(1, -1);
  EXPECT_EQ(num.fluxForwBackJMatr()(1, 1), 0.0);
  EXPECT_EQ(num.fluxForwBackJMatr()(7, 1), -1.0);
  num.setKinkSide(1, 0);
  EXPECT_EQ(num.fluxForwBackJMatr()(1, 1), 1.0);
  EXPECT_EQ(num.fluxForwBackJMatr()(7, 1), 0.0);
  // Smoothed: no kink of v, the side changes nothing.
  set(num, 0, 0, 0.5, 0.1);
  EXPECT_FALSE(num.hasKink(1));
  EXPECT_TRUE(num.hasKink(0));
  num.setKinkSide(1, 1);
  EXPECT_EQ(num.fluxForwBackJMatr()(1, 1), 0.5);
}

// The smoothing's curvature, d2 forward / d net2 (the same for the backward
// flux): against second differences of the forward and backward fluxes of
// v at net fluxes inside and outside the smoothed band; 0 for a flux with a
// kink (alpha 0, or the unsmoothed input flux upt).
TEST_F(NumericAlphaTest, TheSmoothingsCurvatureIsTheSecondDerivativeOfTheFluxes) {
  NumericAlpha num(*model, std::cout);
  const double h = 1e-4;
  for (double alpha : {0.01, 0.5}) {
    for (double v : {0.0, 0.004, -0.3, 2.0}) {
      SCOPED_TRACE(testing::Message() << "alpha " << alpha << ", v " << v);
      double second[2] = {0.0, 0.0};
      for (int side = 0; side < 2; ++side) {
        double value[3];
        for (int k = 0; k < 3; ++k) {
          set(num, 2, v + (k - 1) * h, 0.5, alpha);
          value[k] = num.fluxForwBackVect()(side == 0 ? 1 : 7);
        }
        second[side] = (value[0] - 2 * value[1] + value[2]) / (h * h);
      }
      set(num, 2, v, 0.5, alpha);
      const double m2 = num.smoothingCurvature(1);
      EXPECT_NEAR(m2, second[0], 1e-4 * std::max(1.0, m2));
      EXPECT_NEAR(m2, second[1], 1e-4 * std::max(1.0, m2));
      EXPECT_EQ(num.smoothingCurvature(0), 0.0);  // upt, an input flux
    }
  }
  set(num, 2, 0, 0.5, 0.0);
  EXPECT_EQ(num.smoothingCurvature(1), 0.0);
}

// The size of a model's net fluxes: the largest magnitude of its free and
// constrained net values and of its measured fluxes, in the units of the
// model. alpha smooths from kAlphaResolution times that size on, whatever
// its sign.
TEST_F(NumericAlphaTest, TheFluxScaleIsTheLargestNetValueOrMeasuredFlux) {
  const std::string text = numtest::fixtureText("branch.flx");
  auto replaced = [](std::string t, const std::string& what, const std::string& by) {
    const std::size_t at = t.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? t : t.replace(at, what.size(), by);
  };
  const struct {
    std::string text;
    double scale;
  } cases[] = {
      {text, 2.0},  // upt 2, v 1.5, side 0.5 (exchange values 0.2 to 0.5)
      {replaced(replaced(replaced(text, "upt = 2 ", "upt = 2000 "), "v = 1.5", "v = 1500"),
                "side = 0.5", "side = 500"),
       2000.0},
      {replaced(text, "FLUXMEASUREMENT := { };", "FLUXMEASUREMENT := { mw := w = -7 +- 0.1 ; };"),
       7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    auto m = numtest::buildModelFromText(c.text);
    NumericAlpha num(*m, std::cout);
    EXPECT_EQ(num.fluxScale(), c.scale);
    const double limit = NumericAlpha::kAlphaResolution * c.scale;
    for (double a : {0.0, 1e-320, limit, -limit}) {
      num.changeAlpha(a);
      EXPECT_FALSE(num.smooths()) << a;
      EXPECT_EQ(num.alpha(), a);
    }
    for (double a : {1.01 * limit, -1.01 * limit, 1e-3}) {
      num.changeAlpha(a);
      EXPECT_TRUE(num.smooths()) << a;
    }
  }
}

// An alpha of at most kAlphaResolution times the flux scale (2 here) smooths
// nothing: at w's net flux 0 and within such an alpha of it, the forward and
// backward fluxes, their derivatives (on either side of the kink too), the
// chain to the free fluxes, the kinks and the smoothing's curvature are
// those of alpha 0. Above it w is smoothed, at once.
TEST_F(NumericAlphaTest, AnAlphaBelowTheResolutionOfTheFluxesIsAlphaZero) {
  NumericAlpha plain(*model, std::cout), num(*model, std::cout);
  const double limit = NumericAlpha::kAlphaResolution * num.fluxScale();
  EXPECT_DOUBLE_EQ(limit, 2e-10);
  for (double v : {2.0, 2.0 - 1e-11, 1.5}) {  // w = upt - v: 0, 1e-11, 0.5
    for (int side : {0, 1, -1}) {
      set(plain, 2, v, 0.5, 0.0);
      plain.setKinkSide(2, side);
      for (double alpha : {1e-320, 1e-16, 1e-11, limit, -limit}) {
        SCOPED_TRACE(testing::Message() << "v " << v << ", side " << side << ", alpha " << alpha);
        set(num, 2, v, 0.5, alpha);
        num.setKinkSide(2, side);
        numtest::expectSame(num.fluxForwBackVect(), plain.fluxForwBackVect());
        numtest::expectSame(num.fluxForwBackJNet(), plain.fluxForwBackJNet());
        numtest::expectSame(num.fluxForwBackJMatr_theta(), plain.fluxForwBackJMatr_theta());
        for (int i = 0; i < 6; ++i) {
          EXPECT_TRUE(num.hasKink(i)) << i;
          EXPECT_EQ(num.smoothingCurvature(i), 0.0) << i;
        }
      }
    }
  }
  set(plain, 2, 2, 0.5, 0.0);
  for (double alpha : {1.01 * limit, 1e-6}) {
    SCOPED_TRACE(alpha);
    set(num, 2, 2, 0.5, alpha);
    EXPECT_FALSE(num.hasKink(2));
    EXPECT_TRUE(num.hasKink(0));  // upt, an input flux
    EXPECT_GT(num.fluxForwBackVect()(2), plain.fluxForwBackVect()(2));
    EXPECT_GT(num.smoothingCurvature(2), 0.0);
    num.setKinkSide(2, 1);
    EXPECT_EQ(num.fluxForwBackJNet()(2), 0.5);
    num.setKinkSide(2, 0);
  }
}

TEST_F(NumericAlphaTest, AlphaAndThetaCountersDecideTheRecomputation) {
  std::ostringstream trace;
  NumericAlpha num(*model, trace);
  num.fluxForwBackVect();
  num.fluxForwBackJMatr();
  num.fluxForwBackVect();
  auto c = Access::counters(num);
  EXPECT_EQ(c["_alpha_res_counter"], 1u);
  EXPECT_EQ(c["_fluxForwBackVect_res_counter"], 1u);
  EXPECT_EQ(c["_fluxForwBackJMatr_res_counter"], 1u);
  // The same values again: both stay cached.
  FLXError err;
  num.changeTheta(vec({2, 1.5, 0.5}), err);
  num.fluxForwBackVect();
  num.fluxForwBackJMatr();
  EXPECT_EQ(Access::counters(num)["_fluxForwBackVect_res_counter"], 1u);
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_res_counter"], 1u);
  // changeAlpha with a new value, then with the same one: each recomputes.
  for (double a : {0.5, 0.5}) {
    num.changeAlpha(a);
    num.fluxForwBackVect();
    num.fluxForwBackJMatr();
  }
  c = Access::counters(num);
  EXPECT_EQ(c["_alpha_res_counter"], 3u);
  EXPECT_EQ(c["_fluxForwBackVect_res_counter"], 3u);
  EXPECT_EQ(c["_fluxForwBackJMatr_res_counter"], 3u);
  EXPECT_EQ(c["_fluxForwBackVect_inp_alpha_counter"], 3u);
  // A real change of theta: recomputed once, solved once.
  num.changeTheta(vec({2, 1, 0.5}), err);
  num.fluxForwBackVect();
  num.fluxForwBackJMatr();
  num.fluxForwBackVect();
  EXPECT_EQ(Access::counters(num)["_fluxForwBackVect_res_counter"], 4u);
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_res_counter"], 4u);
  EXPECT_EQ(Access::counters(num)["_fluxNetXch01Vect_res_counter"], 2u);
  EXPECT_TRUE(!err);
}

TEST_F(NumericAlphaTest, CopyOfAThetaLayerTakesTheGivenAlpha) {
  NumericTheta theta(*model, std::cout);
  FLXError err;
  theta.changeTheta(vec({3, 1, 0.25}), err);
  theta.fluxNetXch01Vect();
  NumericAlpha num(theta, 0.7);
  EXPECT_EQ(num.alpha(), 0.7);
  EXPECT_EQ(&num.fdbdata(), model.get());
  EXPECT_EQ(numtest::elems(num.theta()), (std::vector<double>{3, 1, 0.25}));
  auto c = Access::counters(num);
  EXPECT_EQ(c["_alpha_res_counter"], 1u);
  EXPECT_EQ(c["_fluxForwBackVect_res_counter"], 0u);
  EXPECT_EQ(c["_theta_res_counter"], 2u);
  const LaVectorDouble& fb = num.fluxForwBackVect();
  EXPECT_NEAR(fb(2) - fb(8), 2.0, 1e-14);  // w = upt - v
  EXPECT_GT(fb(2), 2.0 + 1.0 / 3.0);       // smoothed: above max(net, 0) + xch
  EXPECT_TRUE(!err);
}

// D = (FB X) J01 from the four entries per flux of FB and the diagonal X
// equals the dense product to the last bit, at random points, at an exchange
// value of 1 and at net 0 with alpha 0.
TEST_F(NumericAlphaTest, ChainToTheFreeFluxesEqualsTheDenseProduct) {
  NumericAlpha num(*model, std::cout);
  struct Point {
    double upt, v, vx01, alpha;
  };
  std::vector<Point> points = {{2, 1.5, 0.5, 0}, {0, 0, 0.5, 0}, {2, 3, 1.0, 0.1}};
  std::mt19937 gen(29);
  std::uniform_real_distribution<double> net(-3.0, 6.0), x01(0.0, 0.95), alpha(0.0, 1.0);
  for (int k = 0; k < 6; ++k) points.push_back({net(gen), net(gen), x01(gen), alpha(gen)});
  for (const Point& p : points) {
    set(num, p.upt, p.v, p.vx01, p.alpha);
    const LaGenMatDouble dense =
        (num.fluxForwBackJMatr() * num.fluxNetXchJMatr()) * num.fluxNetXch01JMatr();
    numtest::expectSame(num.fluxForwBackJMatr_theta(), dense,
                        "at " + std::to_string(p.upt) + " " + std::to_string(p.v));
  }
}

// The chain to the free fluxes forms neither dense factor; asked for, they
// hold the entries the chain was taken from.
TEST_F(NumericAlphaTest, ChainToTheFreeFluxesFormsNoDenseFactor) {
  NumericAlpha num(*model, std::cout);
  set(num, 2, 1.5, 0.5, 0.2);
  const LaGenMatDouble D = num.fluxForwBackJMatr_theta();
  EXPECT_EQ(Access::denseJacobianElements(num), 0);
  const int n = 6;
  const LaGenMatDouble& FB = num.fluxForwBackJMatr();
  const LaGenMatDouble& X = num.fluxNetXchJMatr();
  EXPECT_EQ(Access::denseJacobianElements(num), 2L * (2 * n) * (2 * n));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(FB(i, i), num.fluxForwBackJNet()(i));
    EXPECT_EQ(FB(n + i, i), num.fluxForwBackJNet()(n + i));
    EXPECT_EQ(FB(i, n + i), 1.0);
    EXPECT_EQ(FB(n + i, n + i), 1.0);
  }
  for (int i = 0; i < 2 * n; ++i) EXPECT_EQ(X(i, i), num.fluxNetXchJDiag()(i));
  // A later change of the fluxes reaches the dense forms when they are asked
  // for again.
  set(num, 3, 1, 0.25, 0.2);
  numtest::expectSame(num.fluxForwBackJMatr_theta(),
                      (num.fluxForwBackJMatr() * num.fluxNetXchJMatr()) * num.fluxNetXch01JMatr());
}

TEST_F(NumericAlphaTest, ChainToTheFreeFluxesAgainstCentralDifferences) {
  NumericAlpha num(*model, std::cout);
  const std::vector<double> theta = {2.0, 1.2, 0.4};
  const double h = 1e-6;
  set(num, theta[0], theta[1], theta[2], 0.3);
  const LaGenMatDouble D = num.fluxForwBackJMatr_theta();
  ASSERT_EQ(D.size(0), 12);
  ASSERT_EQ(D.size(1), 3);
  for (int j = 0; j < 3; ++j) {
    std::vector<double> up = theta, down = theta;
    up[static_cast<std::size_t>(j)] += h;
    down[static_cast<std::size_t>(j)] -= h;
    set(num, up[0], up[1], up[2], 0.3);
    const LaVectorDouble fbUp = num.fluxForwBackVect();
    set(num, down[0], down[1], down[2], 0.3);
    const LaVectorDouble fbDown = num.fluxForwBackVect();
    for (int r = 0; r < 12; ++r)
      EXPECT_NEAR(D(r, j), (fbUp(r) - fbDown(r)) / (2 * h), 1e-6) << r << " " << j;
  }
}

TEST_F(NumericAlphaTest, ChainToTheFreeFluxesFollowsItsInputs) {
  NumericAlpha num(*model, std::cout);
  const LaGenMatDouble& D = num.fluxForwBackJMatr_theta();
  EXPECT_EQ(&num.fluxForwBackJMatr_theta(), &D);
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_theta_res_counter"], 1u);
  FLXError err;
  num.changeTheta(vec({2, 1.5, 0.5}), err);  // unchanged
  num.fluxForwBackJMatr_theta();
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_theta_res_counter"], 1u);
  num.changeAlpha(0.2);
  num.fluxForwBackJMatr_theta();
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_theta_res_counter"], 2u);
  num.changeTheta(vec({2, 1.5, 0.25}), err);
  num.fluxForwBackJMatr_theta();
  num.fluxForwBackJMatr_theta();
  EXPECT_EQ(Access::counters(num)["_fluxForwBackJMatr_theta_res_counter"], 3u);
  EXPECT_TRUE(!err);
}

}  // namespace
