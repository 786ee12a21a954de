/*
 * Tests FLUX_CHECK: true conditions pass through, and a false one dies showing its text.
 */
#include "misc/check.h"

#include <gtest/gtest.h>

namespace {
int checkedHalf(int n) {
  FLUX_CHECK(n % 2 == 0);
  return n / 2;
}
}  // namespace

TEST(CheckMacro, PassesThroughWhenTheConditionHolds) { EXPECT_EQ(checkedHalf(8), 4); }

TEST(CheckMacroDeathTest, StopsWithTheConditionText) {
  EXPECT_DEATH(checkedHalf(3), "Assertion `n % 2 == 0' failed");
}
