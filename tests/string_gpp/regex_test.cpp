#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "string_gpp/Regex_gpp.h"

namespace {

int len(const char* s) { return static_cast<int>(std::strlen(s)); }

// Length of the anchored match at 0, or a negative number.
int matchWhole(const Regex& r, const char* s) { return r.match(s, len(s), 0); }

TEST(Regex, DoubleAcceptsWholeNumbers) {
  for (const char* s : {"1", "-1.5", "2.", ".5", "1e-3", "1E+10", "3.0e5", "-0.25E-07", "12"}) {
    EXPECT_EQ(matchWhole(RXdouble, s), len(s)) << s;
  }
}

TEST(Regex, DoubleRejectsOtherTexts) {
  // Either no match at 0 or a match that leaves part of the text over.
  for (const char* s : {"+1", "e5", "-", "1e", ".", "1.5.2", "1e+", "--1", "1e--1", "a1"}) {
    EXPECT_NE(matchWhole(RXdouble, s), len(s)) << s;
  }
}

TEST(Regex, IntAndIdentifierPatterns) {
  struct Case {
    const Regex* r;
    const char* text;
    int expected;  // anchored match length at 0
  };
  const Case cases[] = {
      {&RXint, "-42", 3},          {&RXint, "42x", 2},        {&RXint, "+4", -1},
      {&RXint, "-", -1},           {&RXalpha, "abZ9", 3},     {&RXalpha, "9", -1},
      {&RXlowercase, "abC", 2},    {&RXuppercase, "ABc", 2},  {&RXalphanum, "a1B2_", 4},
      {&RXidentifier, "_a1 b", 3}, {&RXidentifier, "1a", -1}, {&RXwhite, " \t\r\v\f\nx", 6},
  };
  for (const Case& c : cases) EXPECT_EQ(matchWhole(*c.r, c.text), c.expected) << c.text;
}

TEST(Regex, WhiteFindsOneRunOfBlanks) {
  const char* s = "a  \t\nb";
  int mlen = -7;
  EXPECT_EQ(RXwhite.search(s, len(s), mlen, 0), 1);
  EXPECT_EQ(mlen, 4);
  EXPECT_EQ(RXwhite.search("ab", 2, mlen, 0), -1);
  EXPECT_EQ(mlen, 0);
}

TEST(Regex, ForwardAndBackwardSearch) {
  const Regex ab("ab");
  struct Case {
    const char* text;
    int start;
    int expected;
  };
  const Case cases[] = {
      {"abab", 0, 0},  {"abab", 1, 2},  {"abab", 3, -1},  {"abab", -1, 2}, {"abab", -2, 2},
      {"abab", -3, 0}, {"abab", -4, 0}, {"abab", -5, -1}, {"abab", 9, -1}, {"", 0, -1},
  };
  for (const Case& c : cases) {
    int mlen = -1;
    EXPECT_EQ(ab.search(c.text, len(c.text), mlen, c.start), c.expected)
        << c.text << " from " << c.start;
    EXPECT_EQ(mlen, c.expected >= 0 ? 2 : 0);
  }
}

TEST(Regex, LeftmostLongestInTheDefaultSyntax) {
  struct Case {
    const char* pattern;
    const char* text;
    int pos;
    int length;
  };
  const Case cases[] = {
      {"a\\|ab", "xabc", 1, 2},  // the longest alternative wins
      {"\\(a\\|ab\\)\\(c\\|bcd\\)", "abcd", 0, 4},
      {"[\\]+", "x\\\\y", 1, 2},  // a backslash inside a list is a member
      {"a{2}", "aa a{2}", 3, 4},  // braces are ordinary characters
      {"a+b?", "caaab", 1, 4},
      {"^b", "a\nb", 2, 1},  // ^ also after a line end
      {"a$", "a\nb", 0, 1},  // $ also before a line end
      {"x^", "ax^", 1, 2},   // ^ inside the pattern is ordinary
      {"[---+]", "a+", 1, 1},
      {".", "\na", 1, 1},               // . does not match a line end
      {"[^a]", "a\n", 1, 1},            // a complemented list does
      {"\\(ab\\)\\1", "xababy", 1, 4},  // back reference
  };
  for (const Case& c : cases) {
    const Regex r(c.pattern);
    int mlen = -1;
    EXPECT_EQ(r.search(c.text, len(c.text), mlen, 0), c.pos) << c.pattern;
    EXPECT_EQ(mlen, c.length) << c.pattern;
  }
}

TEST(Regex, AnchoredMatch) {
  const Regex digits("[0-9]+");
  EXPECT_EQ(digits.match("ab12c", 5, 2), 2);
  EXPECT_EQ(digits.match("ab12c", 5, 0), -1);
  EXPECT_EQ(digits.match("ab12c", 5, 5), -1);
  EXPECT_EQ(digits.match("ab12c", 5, 6), -1);  // beyond the end
  // A negative position matches at 0 in the text cut by that many characters.
  EXPECT_EQ(digits.match("1234", 4, -1), 3);
  EXPECT_EQ(digits.match("1234", 4, -5), -1);
}

TEST(Regex, LocalPatternBehavesLikeTheGlobalOne) {
  const Regex localDouble(
      "-?\\(\\([0-9]+\\.[0-9]*\\)\\|\\([0-9]+\\)\\|\\(\\.[0-9]+\\)\\)\\([eE][---+]?[0-9]+\\)?", 0,
      40, 0);
  for (const char* s : {"x-1.5e3y", "12", "+.5", "e5", "a 3.0E+1 b", "", "--", "7e"}) {
    for (int start : {0, 1, -1, -3}) {
      int m1 = 0, m2 = 0;
      EXPECT_EQ(localDouble.search(s, len(s), m1, start), RXdouble.search(s, len(s), m2, start))
          << s;
      EXPECT_EQ(m1, m2) << s;
    }
  }
}

TEST(Regex, MatchInfoReportsGroupsOfTheLastSearch) {
  const Regex pair("\\([a-z]+\\)=\\([0-9]+\\)");
  int start = 77, length = 77;
  // Before any search there are no registers: nothing is reported or touched.
  EXPECT_EQ(pair.match_info(start, length, 0), 0);
  EXPECT_EQ(start, 77);

  int mlen = 0;
  ASSERT_EQ(pair.search("x ab=12;", 8, mlen, 0), 2);
  EXPECT_NE(pair.match_info(start, length, 0), 0);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 5);
  EXPECT_NE(pair.match_info(start, length, 2), 0);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(length, 2);

  start = length = 77;
  EXPECT_EQ(pair.match_info(start, length, -1), 0);
  EXPECT_EQ(pair.match_info(start, length, 30), 0);
  EXPECT_EQ(pair.match_info(start, length, 29), 0);  // no such group
  EXPECT_EQ(start, 77);
  EXPECT_EQ(length, 77);
}

TEST(Regex, FailedPatternAnswersMinusTwo) {
  const Regex broken("\\(ab");
  EXPECT_EQ(broken.OK(), 0);
  int mlen = 5;
  EXPECT_EQ(broken.search("ab", 2, mlen, 0), -2);
  EXPECT_EQ(mlen, 0);
  EXPECT_EQ(broken.match("ab", 2, 0), -2);
  int start = 1, length = 1;
  EXPECT_EQ(broken.match_info(start, length, 0), 0);

  const Regex fine("ab", 1, 0, 0);
  EXPECT_NE(fine.OK(), 0);
  EXPECT_NE(RXdouble.OK(), 0);
}

TEST(Regex, TranslationTableIsOwnedAndApplied) {
  // A table from malloc that folds lower case onto upper case.
  char* table = static_cast<char*>(std::malloc(256));
  for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<char>(c - 'a' + 'A');
  const Regex folded("AB+", 1, 40, table);
  int mlen = 0;
  EXPECT_EQ(folded.search("xaBbb", 5, mlen, 0), 1);
  EXPECT_EQ(mlen, 4);
}

}  // namespace
