/*
 * Checks that decimalText gives a long's digits, with a minus sign only for negatives and a lone 0
 * for zero, down to LONG_MIN.
 */
#include "string_gpp/decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(DecimalText, SignAndDigitsWithoutLeadingZeros) {
  const struct {
    long v;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {1234567, "1234567"},
               {-42, "-42"},
               {LONG_MAX, "9223372036854775807"},
               {LONG_MIN, "-9223372036854775808"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(decimalText(c.v).chars()), c.text) << c.v;
}
