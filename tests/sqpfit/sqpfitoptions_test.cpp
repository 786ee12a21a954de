// The check of sqpfit's option values: a negative -m is refused, after the
// shared smoothing factor, which alone is said when both are refused.
#include "sqpfit/sqpfitoptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SqpfitOptions, ANegativeMonteCarloCountIsRefusedAfterTheSmoothingFactor) {
  const struct {
    int m;
    double alpha;
    const char* err;
  } cases[] = {
      {0, 0.0, ""},
      {20, 1e-3, ""},
      {-1, 0.0, "sqpfit: the number of monte carlo games (-m) must not be negative: -1\n"},
      {3, -0.5, ""},  // a negative smoothing factor acts as its size
      {-1, -0.5, "sqpfit: the number of monte carlo games (-m) must not be negative: -1\n"},
      {-1, NAN, "sqpfit: the smoothing factor (-a) must be a finite number: nan\n"},
      {3, -INFINITY, "sqpfit: the smoothing factor (-a) must be a finite number: -inf\n"},
  };
  for (const auto& c : cases) {
    SqpfitOptions o;
    o.montecarlo = c.m;
    o.alpha = c.alpha;
    EXPECT_EQ(o.refusal("sqpfit"), c.err) << c.m << " " << c.alpha;
  }
}

}  // namespace
