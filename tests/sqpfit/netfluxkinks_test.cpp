// The kinks of the fit's objective over the free fluxes: on the chain network
// (ua -> A, ug -> B, v1 A -> B, v2 B -> C, v3 C -> D, out; free: the net
// fluxes of ua and ug, the exchange fluxes of v2 and v3) the net fluxes of
// ua and v1 are fa, those of v2, v3 and out fa + fg, that of ug fg: three
// hyperplanes through the origin, each with the fluxes that vanish on it.
// Smoothed, only the input and output fluxes keep a kink; an alpha too small
// to smooth at the fluxes' size leaves every kink.
#include "sqpfit/netfluxkinks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "cumnumeric/numalpha.h"
#include "tests/cumnumeric/numeric_test_util.h"

namespace {

// Flux indices of chain.flx.
constexpr int kUa = 0, kUg = 1, kV1 = 2, kV2 = 3, kV3 = 4, kOut = 5;

TEST(NetFluxKinks, FluxesWhoseNetFluxesVanishTogetherShareAKink) {
  auto model = numtest::buildModel("chain.flx");
  std::ostringstream trace;
  NumericAlpha chain(*model, trace);
  const NetFluxKinks kinks(chain);
  ASSERT_EQ(kinks.size(), 3);
  const struct {
    std::vector<double> row;
    std::vector<int> fluxes;
  } want[] = {{{1, 0, 0, 0}, {kUa, kV1}}, {{0, 1, 0, 0}, {kUg}}, {{1, 1, 0, 0}, {kV2, kV3, kOut}}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kinks.row(k), want[k].row);
    EXPECT_EQ(kinks.value(k), 0.0);
    EXPECT_EQ(kinks.fluxes(k), want[k].fluxes);
    EXPECT_EQ(kinks.orientations(k), std::vector<int>(want[k].fluxes.size(), 1));
  }
  // An alpha below the resolution of the fluxes (1e-10 of their size, 1
  // here) smooths nothing: the same kinks.
  for (double alpha : {1e-320, 1e-16, 1e-10}) {
    SCOPED_TRACE(alpha);
    chain.changeAlpha(alpha);
    const NetFluxKinks same(chain);
    ASSERT_EQ(same.size(), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(same.row(k), want[k].row);
      EXPECT_EQ(same.fluxes(k), want[k].fluxes);
    }
  }
  // Smoothed: the reversible steps v1, v2, v3 have no kink.
  chain.changeAlpha(0.1);
  const NetFluxKinks smoothed(chain);
  ASSERT_EQ(smoothed.size(), 3);
  EXPECT_EQ(smoothed.fluxes(0), std::vector<int>({kUa}));
  EXPECT_EQ(smoothed.fluxes(1), std::vector<int>({kUg}));
  EXPECT_EQ(smoothed.fluxes(2), std::vector<int>({kOut}));
}

// A hyperplane whose row's largest entry is negative: scaled to 1, with the
// flux's orientation -1 (its net flux is positive on the other side). The
// branch network's g runs backwards: g = v - u + 0.5 (free u, v).
TEST(NetFluxKinks, ANetFluxThatFallsAlongTheRowIsOrientedNegative) {
  auto model = numtest::buildModel("meas.flx");
  std::ostringstream trace;
  NumericAlpha chain(*model, trace);
  const NetFluxKinks kinks(chain);
  constexpr int kG = 3;
  bool found = false;
  for (int k = 0; k < kinks.size(); ++k) {
    if (kinks.fluxes(k) != std::vector<int>{kG}) continue;
    found = true;
    EXPECT_EQ(kinks.row(k), std::vector<double>({1, -1, 0}));
    EXPECT_EQ(kinks.value(k), 0.5);
    EXPECT_EQ(kinks.orientations(k), std::vector<int>({-1}));
  }
  EXPECT_TRUE(found);
}

}  // namespace
