/*
 * Tests the three bracket helpers of FLXBracket, reached through a small subclass that inherits it
 * privately and re-exports them. Each table gives an input text with the contents or index
 * expected back and the error text left in a fresh FLXError. Two further tests show that a later
 * error lands in front of an earlier one, and that a negative start index stops on an assertion.
 */
#include "flxdata/flxbrck.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/misc/testutil.h"

namespace {

using fluxtest::str;

// FLXBracket is meant to be inherited privately by block parsers.
class BlockParser : private FLXBracket {
 public:
  using FLXBracket::contentsOfNextBracketPair;
  using FLXBracket::indexMatchingBracket;
  using FLXBracket::statement;
};

// statement takes the text inside the outer brace pair, nested braces included. When the ';' after
// it is missing, it still returns the contents; when the closing brace is missing, it returns the
// rest of the text.
TEST(FLXBracket, Statement) {
  struct Case {
    const char* text;
    const char* contents;
    const char* error;
  };
  const Case cases[] = {
      {"{a{b}c};x", "a{b}c", ""},         {"{};", "", ""},
      {"{abc}x", "abc", ": ';' missing"}, {"{abc}", "abc", ": ';' missing"},
      {"{abc", "abc", ": '}' missing"},   {"{a{b}c", "a{b}c", ": '}' missing"},
      {"{", "", ": '}' missing"},         {"", "", ": '}' missing"},
  };
  // A fresh FLXError per case, since errors pile up in one object (see
  // ErrorsAreAddedInFrontOfEarlierOnes).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    EXPECT_EQ(str(BlockParser().statement(c.text, err)), c.contents);
    EXPECT_EQ(str(err.errorText()), c.error);
  }
}

// The index returned is the position just after the matching '}', where the ';' must stand, even
// when an error is reported. Example: "A:={x{y}};..." nests {x{y}} from 3 to 8, so the result is
// 9. Without a brace it runs one past the end ("AB;" gives 4).
TEST(FLXBracket, IndexMatchingBracket) {
  struct Case {
    const char* text;
    int index;
    const char* error;
  };
  const Case cases[] = {
      {"A:={x{y}};B:={z};", 9, ""},
      {"A{a};", 4, ""},
      // Position 0 is not examined: its brace does not count.
      {"{a};", 3, ": '{' missing"},
      {"A}", 2, ": '{' missing"},
      {"A{b", 4, ": '}' missing"},
      {"A{b}x", 4, ": ';' missing"},
      {"A{b}", 4, ": ';' missing"},
      // No brace after position 0: the scan stops at the end of the text.
      {"AB;", 4, ": ';' missing"},
      {"{", 2, ": ';' missing"},
      {"", 1, ": ';' missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    EXPECT_EQ(BlockParser().indexMatchingBracket(c.text, err), c.index);
    EXPECT_EQ(str(err.errorText()), c.error);
  }
}

// Unlike statement, contents are returned only when the whole pair and its ';' are found; every
// failure gives an empty string. The scan begins at start, so start 4 in "A:={x};" lands on 'x'
// and meets '}' before any '{'.
TEST(FLXBracket, ContentsOfNextBracketPair) {
  struct Case {
    const char* text;
    int start;
    const char* contents;
    const char* error;
  };
  const Case cases[] = {
      {"G{a{b}};", 0, "a{b}", ""},
      {"A:={x};B:={y};", 7, "y", ""},
      {"A:={x};B:={y};", 4, "", ": '{' missing"},
      {"G{};", 0, "", ""},
      {"G{a}x", 0, "", ": ';' missing"},
      {"G{a}", 0, "", ": ';' missing"},
      {"G{a{b}", 0, "", ": '}' missing"},
      {"G}a;", 0, "", ": '{' missing"},
      {"abc;", 0, "", ": ';' missing"},
      {"G{a};", 9, "", ": ';' missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    EXPECT_EQ(str(BlockParser().contentsOfNextBracketPair(c.text, c.start, err)), c.contents);
    EXPECT_EQ(str(err.errorText()), c.error);
  }
}

// The second call's error comes first in the combined text.
TEST(FLXBracket, ErrorsAreAddedInFrontOfEarlierOnes) {
  FLXError err;
  BlockParser parser;
  parser.statement("{a}x", err);
  parser.contentsOfNextBracketPair("{b", 0, err);
  EXPECT_EQ(str(err.errorText()), ": '}' missing: ';' missing");
}

TEST(FLXBracketDeathTest, NegativeStartIsAProgrammingError) {
  FLXError err;
  EXPECT_DEATH(BlockParser().contentsOfNextBracketPair("{a};", -1, err),
               "Assertion `start >= 0' failed");
}

}  // namespace
