/*
 * Checks FTBLFormula, which splits a linear combination into parallel factor and parameter lists
 * read through factor(i) and parameter(i); termsOf pairs them up for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ftbldata/ftblformula.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::s;
using nettest::Terms;
using nettest::termsOf;

namespace {

// A term is an optional sign, an optional number with an optional *, then a name; a missing factor
// counts as 1, text forming no name is dropped, and repeated names stay separate terms.
TEST(FTBLFormula, SplitsALinearCombinationIntoFactorsAndParameters) {
  const std::vector<std::pair<std::string, Terms>> cases = {
      {"a-1.28*b+3c", {{1, "a"}, {-1.28, "b"}, {3, "c"}}},
      {"-b", {{-1, "b"}}},
      {"+b", {{1, "b"}}},
      {"0.5*v", {{0.5, "v"}}},
      {".5v", {{0.5, "v"}}},
      {"#01x+#1x1", {{1, "#01x"}, {1, "#1x1"}}},
      {"", {}},
      {"2a", {{2, "a"}}},
      {"2*a", {{2, "a"}}},
      {"-12.5*out_ace-.25*x", {{-12.5, "out_ace"}, {-0.25, "x"}}},
      // A point without digits after it is no factor: it stays in the name.
      {"1.*a", {{1, ".*a"}}},
      {"2.a", {{2, ".a"}}},
      {"a+a", {{1, "a"}, {1, "a"}}},
      {"flux12", {{1, "flux12"}}},
      {"_x#1+#_", {{1, "_x#1"}, {1, "#_"}}},
      // Text that fits no term is skipped.
      {"3 + b", {{1, "b"}}},
      {"12", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(termsOf(FTBLFormula(String(c.first.c_str()))), c.second) << c.first;
  }
}

TEST(FTBLFormula, CopiesAreValues) {
  FTBLFormula a(String("a-2b"));
  FTBLFormula b(a);
  FTBLFormula c;
  EXPECT_EQ(c.noOfEntries(), 0);
  c = a;
  // Resetting the source leaves the copy and the assigned formula with both terms.
  a = FTBLFormula();
  EXPECT_EQ(a.noOfEntries(), 0);
  EXPECT_EQ(termsOf(b), (Terms{{1, "a"}, {-2, "b"}}));
  EXPECT_EQ(termsOf(c), (Terms{{1, "a"}, {-2, "b"}}));
}

TEST(FTBLFormula, HandlesAOneMegabyteText) {
  std::string text;
  while (text.size() < (1u << 20)) text += "-1.5*flux+x";
  const FTBLFormula f(String(text.c_str()));
  // Each 11-character repetition gives two terms, and the loop stops after a whole one: 95326
  // repetitions of 1048586 characters give 190652 terms.
  const int terms = static_cast<int>(text.size() / 11 * 2);
  ASSERT_EQ(f.noOfEntries(), terms);
  EXPECT_EQ(f.factor(terms - 2), -1.5);
  EXPECT_EQ(s(f.parameter(terms - 2)), "flux");
  EXPECT_EQ(s(f.parameter(terms - 1)), "x");

  // A single name of 2^20 characters after 3* must come back whole.
  const std::string name(1 << 20, 'q');
  const FTBLFormula one(String(("3*" + name).c_str()));
  ASSERT_EQ(one.noOfEntries(), 1);
  EXPECT_EQ(one.factor(0), 3);
  EXPECT_EQ(one.parameter(0).length(), 1 << 20);
}

// Factors and parameters sit in separate vectors, each guarded by its own assertion.
TEST(FTBLFormulaDeathTest, IndexedAccessorsGuardTheirIndex) {
  const FTBLFormula f(String("a"));
  EXPECT_DEATH(f.factor(1), "Assertion `i < _factors.size\\(\\)' failed");
  EXPECT_DEATH(f.parameter(1), "Assertion `i < _parameters.size\\(\\)' failed");
}

}  // namespace
