// squareOverVariance: r^2 / v as r * r / v wherever the square is a normal
// number (to the last bit), and finite, with its digits, where the square
// overflows or falls below the normal numbers.
#include "misc/squareovervariance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SquareOverVariance, ThePlainFormWhereTheSquareIsNormalAndTheQuotientFirstElsewhere) {
  struct Case {
    double r, v, expected;
    bool plainIsRight;  // r * r / v gives the figure too
  };
  const Case cases[] = {
      {3.0, 4.0, 2.25, true},
      {-0.3, 0.01, 9.0, true},
      {0.0, 2.0, 0.0, true},
      // A deviation of 1.3e154: its square overflows, r^2 / v does not.
      {1.95e154, 1.69e308, 2.25, false},
      {-2.6e154, 1.69e308, 4.0, false},
      // The largest variance a deviation may have.
      {1.5e308, 1.78e308, (1.5e308 / std::sqrt(1.78e308)) * (1.5e308 / std::sqrt(1.78e308)), false},
      // A square below the normal numbers keeps few digits: 1e-322 is about
      // 20 times the smallest double.
      {1e-161, 1e-308, 1e-14, false},
  };
  for (const Case& c : cases) {
    const double got = squareOverVariance(c.r, c.v);
    EXPECT_TRUE(std::isfinite(got)) << c.r;
    EXPECT_NEAR(got, c.expected, 4e-16 * c.expected) << c.r;
    if (c.plainIsRight) {
      EXPECT_EQ(got, c.r * c.r / c.v) << c.r;
    } else {
      const double plain = c.r * c.r / c.v;
      EXPECT_FALSE(std::isfinite(plain) && std::fabs(plain - c.expected) <= 4e-16 * c.expected)
          << c.r;
    }
  }
  // The plain form to the last bit wherever the square is normal.
  for (double r : {1e-150, 0.1, 1.0 / 3.0, 7.25, 1e150, -2e153})
    for (double v : {1e-300, 0.0001, 3.0, 1e300})
      EXPECT_EQ(squareOverVariance(r, v), r * r / v) << r << " " << v;
}

}  // namespace
