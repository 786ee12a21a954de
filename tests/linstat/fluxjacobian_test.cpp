#include "linstat/fluxjacobian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether a and b have one shape and the same bits in every element (a NaN
// equals only the same NaN, 0 and -0 differ).
::testing::AssertionResult sameBits(const LaGenMatDouble& a, const LaGenMatDouble& b) {
  if (a.size(0) != b.size(0) || a.size(1) != b.size(1))
    return ::testing::AssertionFailure() << "shapes differ";
  for (int j = 0; j < a.size(1); ++j)
    for (int i = 0; i < a.size(0); ++i)
      if (std::memcmp(&a(i, j), &b(i, j), sizeof(double)) != 0)
        return ::testing::AssertionFailure()
               << "element (" << i << ", " << j << "): " << a(i, j) << " against " << b(i, j);
  return ::testing::AssertionSuccess();
}

// A random case of n fluxes and freeDim free fluxes whose entries are 0 (of
// either sign) with the given share, else of mixed signs and magnitudes.
struct Case {
  LaVectorDouble byNet, diag;
  LaGenMatDouble J01;
};

Case randomCase(std::mt19937& gen, int n, int freeDim, double zeroShare) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto value = [&](double scale) {
    const double u = unit(gen);
    if (u < zeroShare / 2) return 0.0;
    if (u < zeroShare) return -0.0;
    const double v = std::ldexp(unit(gen) + 0.5, static_cast<int>(unit(gen) * 20) - 10) * scale;
    return unit(gen) < 0.5 ? -v : v;
  };
  Case c{LaVectorDouble(2 * n), LaVectorDouble(2 * n), LaGenMatDouble(2 * n, freeDim)};
  for (int k = 0; k < 2 * n; ++k) {
    c.byNet(k) = value(1.0);
    c.diag(k) = k < n ? 1.0 : std::fabs(value(1.0));
  }
  for (int j = 0; j < freeDim; ++j)
    for (int k = 0; k < 2 * n; ++k) c.J01(k, j) = value(1.0);
  return c;
}

TEST(LinstatFluxJacobian, EqualsTheDenseProductsBitForBit) {
  std::mt19937 gen(59);
  for (int n : {1, 2, 5, 17})
    for (int freeDim : {1, 3})
      for (double zeroShare : {0.0, 0.3, 0.8}) {
        SCOPED_TRACE(::testing::Message()
                     << n << " fluxes, " << freeDim << " free, zeros " << zeroShare);
        for (int draw = 0; draw < 20; ++draw) {
          const Case c = randomCase(gen, n, freeDim, zeroShare);
          EXPECT_TRUE(sameBits(forwBackByFreeFluxes(c.byNet, c.diag, c.J01),
                               forwBackByFreeFluxesDense(c.byNet, c.diag, c.J01)));
        }
      }
}

// Where both terms of an element are -0 the dense products, whose sums start
// from 0, give 0; a sum of the two terms alone would give -0.
TEST(LinstatFluxJacobian, AZeroOfNegativeTermsIsPositiveAsInTheDenseProducts) {
  LaVectorDouble byNet(2), diag(2);
  byNet(0) = -0.5;
  byNet(1) = 0.25;
  diag(0) = 1.0;
  diag(1) = 2.0;
  LaGenMatDouble J01(2, 1);
  J01(0, 0) = 0.0;   // forward: -0.5 * 0 = -0 ...
  J01(1, 0) = -0.0;  // ... and 2 * -0 = -0
  const LaGenMatDouble W = forwBackByFreeFluxes(byNet, diag, J01);
  EXPECT_FALSE(std::signbit(W(0, 0)));
  EXPECT_TRUE(sameBits(W, forwBackByFreeFluxesDense(byNet, diag, J01)));
}

// A value that is not finite in a factor makes the dense products' terms of
// its zeros NaN (0 times an infinity), in rows of other fluxes too: the
// function gives the same matrix.
TEST(LinstatFluxJacobian, AFactorThatIsNotFiniteGivesTheDenseProducts) {
  struct Bad {
    const char* what;
    int which;  // 0 byNet, 1 diag, 2 J01
    int index;
    double value;
  } bad[] = {
      {"an unbounded exchange derivative", 1, 4, kInf},
      {"an infinite net derivative", 0, 1, kInf},
      {"a net derivative that is not a number", 0, 5, kNaN},
      {"a free-flux derivative of -inf", 2, 3, -kInf},
  };
  std::mt19937 gen(7);
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    Case c = randomCase(gen, 3, 2, 0.3);
    if (b.which == 0) c.byNet(b.index) = b.value;
    if (b.which == 1) c.diag(b.index) = b.value;
    if (b.which == 2) c.J01(b.index, 1) = b.value;
    EXPECT_TRUE(sameBits(forwBackByFreeFluxes(c.byNet, c.diag, c.J01),
                         forwBackByFreeFluxesDense(c.byNet, c.diag, c.J01)));
  }
}

}  // namespace
