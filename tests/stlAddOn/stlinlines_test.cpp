/*
 * Checks the stlAddOn helpers on vectors of numbers and of String. stlPrint writes an opening
 * bracket line, then one line per element in the stream's default format, then a closing bracket
 * line. stlIndex gives the first index holding a value, or -1. stlContains counts the equal
 * elements.
 */
#include "stlAddOn/stlinlines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "string_gpp/String_gpp.h"

namespace {

// Collects what stlPrint writes, so each case compares the whole output, newlines included.
template <class T>
std::string printed(const std::vector<T>& v) {
  std::ostringstream os;
  stlPrint(os, v);
  return os.str();
}

TEST(StlPrint, OneElementPerLineBetweenBrackets) {
  EXPECT_EQ(printed(std::vector<long>{3, -1}), "[\n3\n-1\n]\n");
  EXPECT_EQ(printed(std::vector<int>{}), "[\n]\n");
  // The default stream precision of six significant digits makes 1e-7 print as 1e-07 and 1234567
  // round to 1.23457e+06.
  EXPECT_EQ(printed(std::vector<double>{0.5, 1e-7, 1234567.0}), "[\n0.5\n1e-07\n1.23457e+06\n]\n");
}

TEST(StlPrint, StringElements) {
  EXPECT_EQ(printed(std::vector<String>{String("A_net"), String(), String("x y")}),
            "[\nA_net\n\nx y\n]\n");
}

TEST(StlIndexContains, StringsCompareByTheirCharacters) {
  const std::vector<String> v{String("A"), String("B"), String("B")};
  EXPECT_EQ(stlIndex(v, String("B")), 1);
  // Matching is by exact characters, so lower-case b is absent.
  EXPECT_EQ(stlIndex(v, String("b")), -1);
  EXPECT_EQ(stlContains(v, String("B")), 2);
  EXPECT_EQ(stlContains(v, String("C")), 0);
  EXPECT_EQ(stlContains(std::vector<String>{}, String("A")), 0);
}

TEST(StlIndexContains, FirstMatchAndCount) {
  const std::vector<long> v{4, 7, 7, 9};
  EXPECT_EQ(stlIndex(v, 7L), 1);
  EXPECT_EQ(stlIndex(v, 5L), -1);
  EXPECT_EQ(stlContains(v, 7L), 2);
  EXPECT_EQ(stlContains(v, 9L), 1);
  EXPECT_EQ(stlContains(v, 5L), 0);
  EXPECT_EQ(stlIndex(std::vector<long>{}, 1L), -1);
}

}  // namespace
