/*
 * Tests the global Mersenne twister and the normal deviates built on it against std::mt19937
 * seeded the same way. Each uniform draw is a 32-bit output times 2^-32. The polar Box-Muller
 * method hands out both deviates of a pair before drawing again, and its spare survives reseeding.
 * init_rand seeds with the current time in seconds. The generator and the spare are global state,
 * so tests reseed, and drain any waiting deviate, before comparing.
 */
#include "random/rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <random>

#include "random/mt19937ar.h"

namespace {

// Scaling a 32-bit output by 2^-32 maps it into [0, 1), never reaching 1.
constexpr double kTwoPowMinus32 = 1.0 / 4294967296.0;

TEST(Mt19937, SeededDrawsAreTheGeneratorOutputsTimesTwoPowMinus32) {
  init_genrand(5489UL);
  EXPECT_EQ(genrand_real2(), 3499211612.0 * kTwoPowMinus32);  // reference output
  for (unsigned long seed : {0UL, 1UL, 4357UL, 1734567890UL, 0x1ffffffffUL}) {
    init_genrand(seed);
    // The reference gets only the low 32 bits of each seed, so equal draws show that init_genrand
    // ignores the higher bits of 0x1ffffffff.
    std::mt19937 ref(static_cast<std::mt19937::result_type>(seed & 0xffffffffUL));
    for (int i = 0; i < 1000; ++i) {
      const double u = genrand_real2();
      ASSERT_EQ(u, static_cast<double>(ref()) * kTwoPowMinus32) << seed << " " << i;
      ASSERT_GE(u, 0.0);
      ASSERT_LT(u, 1.0);
    }
  }
}

// The deviates of the polar method for the generator's next accepted pair.
void nextPair(std::mt19937& ref, double& first, double& second) {
  double x1, x2, w;
  // Uniforms are mapped into [-1, 1), and pairs outside the unit disc are rejected and drawn
  // again.
  do {
    x1 = 2.0 * (ref() * kTwoPowMinus32) - 1.0;
    x2 = 2.0 * (ref() * kTwoPowMinus32) - 1.0;
    w = x1 * x1 + x2 * x2;
  } while (w >= 1.0);
  const double f = std::sqrt(-2.0 * std::log(w) / w);
  first = x1 * f;
  second = x2 * f;
}

// Leaves no deviate waiting, whatever earlier calls left behind.
void drainSpare() {
  init_genrand(1UL);
  std::mt19937 ref(1U);
  double a, b;
  nextPair(ref, a, b);
  // A match means no spare was waiting, so a second call takes the other half of the fresh pair;
  // either way nothing is left over.
  if (box_muller_randn() == a) box_muller_randn();  // else a spare was returned
}

TEST(BoxMuller, PairsSpareAndReseeding) {
  drainSpare();
  init_genrand(42UL);
  std::mt19937 ref(42U);
  double a, b, c, d;
  nextPair(ref, a, b);
  nextPair(ref, c, d);
  EXPECT_EQ(box_muller_randn(), a);
  EXPECT_EQ(box_muller_randn(), b);  // the second deviate of the same pair
  EXPECT_EQ(box_muller_randn(), c);  // the third call draws a new pair

  // The waiting deviate survives a new seeding.
  init_genrand(99UL);
  EXPECT_EQ(box_muller_randn(), d);
  std::mt19937 ref99(99U);
  double e, f;
  nextPair(ref99, e, f);
  EXPECT_EQ(box_muller_randn(), e);
  EXPECT_EQ(box_muller_randn(), f);
}

TEST(BoxMuller, PolarAcceptanceExcludesTheCentreAndTheOutside) {
  struct Case {
    double w;
    bool accepted;
  };
  // w = 0 would make log(w)/w undefined, so only 0 < w < 1 is accepted.
  for (const Case& c :
       {Case{0.0, false}, Case{1e-300, true}, Case{0.5, true}, Case{1.0, false}, Case{1.5, false}})
    EXPECT_EQ(random_detail::polarAccepts(c.w), c.accepted) << c.w;
}

TEST(BoxMuller, DeviatesHaveMeanZeroAndVarianceOne) {
  init_genrand(2024UL);
  const int n = 200000;
  double sum = 0.0, sumSq = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = box_muller_randn();
    sum += z;
    sumSq += z * z;
  }
  EXPECT_NEAR(sum / n, 0.0, 0.01);
  EXPECT_NEAR(sumSq / n, 1.0, 0.02);
}

TEST(InitRand, SeedsWithTheTimeInSeconds) {
  const std::time_t before = std::time(nullptr);
  init_rand();
  const double u = genrand_real2();
  const std::time_t after = std::time(nullptr);
  bool matched = false;
  for (std::time_t t = before; t <= after; ++t) {
    std::mt19937 ref(
        static_cast<std::mt19937::result_type>(static_cast<unsigned long>(t) & 0xffffffffUL));
    // The seed may be any second between the two clock readings, so each one is tried.
    matched = matched || u == ref() * kTwoPowMinus32;
  }
  EXPECT_TRUE(matched);
}

}  // namespace
