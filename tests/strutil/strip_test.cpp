/*
 * Checks that strip removes only spaces at both ends of a String, while tabs, vertical tabs, form
 * feeds, newlines and inner blanks stay, and that the reported length matches the expected text.
 */
#include "strutil/strip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Strip, RemovesOnlyLeadingAndTrailingBlanks) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"x", "x"},
      {"  x  ", "x"},
      {"   ", ""},
      {" a b ", "a b"},
      {"\tx\t", "\tx\t"},    // tabs are not blanks
      {" \vx\f ", "\vx\f"},  // nor are vertical tabs and form feeds
      {" \n", "\n"},
      {"x   ", "x"},
      {"   x", "x"},
  };
  for (const Case& c : cases) {
    String result = strip(String(c.input));
    EXPECT_EQ(std::string((const char*)result), c.expected) << "input '" << c.input << "'";
    EXPECT_EQ(result.length(), std::string(c.expected).size());
  }
}

}  // namespace
