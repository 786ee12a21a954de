/*
 * Checks String, whose text lives in a StrRep holding length, capacity and characters, with
 * _nilStrRep as the shared empty representation. RepOf reads a string's representation, so the
 * cases can tell when a string sits on _nilStrRep, keeps its block or takes a new one. The tests
 * cover construction, moves, capacity rounding, concatenation, searches with positive and negative
 * starts, substitution, splitting, deletion, ordering, conversions and stream input. They all
 * compare texts through the fluxtest str helper.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace {

// Reads the representation of a String (for capacity checks).
struct RepOf : String {
  // rep is named through the derived class, and the resulting pointer to member applies to any
  // String, so the helper reads the representation without changing String.
  static const StrRep* of(const String& s) { return s.*(&RepOf::rep); }
};
// sz is the representation's capacity; the CapacitySteps test pins the values it takes.
int capacity(const String& s) { return static_cast<int>(RepOf::of(s)->sz); }

using fluxtest::str;

TEST(String, EmptyStrings) {
  const String def;
  const String fromEmpty("");
  const String fromNull(static_cast<const char*>(0));
  // A default string shares _nilStrRep, while one built from an empty text gets a representation
  // of its own with capacity 0.
  EXPECT_EQ(RepOf::of(def), &_nilStrRep);
  EXPECT_NE(RepOf::of(fromEmpty), &_nilStrRep);
  EXPECT_EQ(capacity(fromEmpty), 0);
  // All three behave alike: an empty needle is not contained even in an empty string, and index 0
  // reads the terminating NUL.
  for (const String* s : {&def, &fromEmpty, &fromNull}) {
    EXPECT_EQ(s->length(), 0);
    EXPECT_TRUE(*s == "");
    EXPECT_TRUE(*s == static_cast<const char*>(0));
    EXPECT_FALSE(s->contains("x"));
    EXPECT_FALSE(s->contains(""));
    EXPECT_EQ(s->index("x"), -1);
    EXPECT_EQ(s->index('x'), -1);
    EXPECT_EQ((*s)[0], '\0');
  }
  // Copying a string that sits on _nilStrRep shares it instead of allocating.
  const String copyOfNil(def);
  EXPECT_EQ(RepOf::of(copyOfNil), &_nilStrRep);
  EXPECT_EQ(_nilString.length(), 0);

  // Writing through operator[] of an empty string never reaches the shared
  // empty representation: the string takes a block of its own first.
  String written;
  // Index 0 of an empty string is its terminator slot; putting NUL back below leaves a string of
  // length 0 again.
  written[0] = 'x';
  EXPECT_NE(RepOf::of(written), &_nilStrRep);
  EXPECT_EQ(capacity(written), 0);
  EXPECT_EQ(_nilStrRep.s[0], '\0');
  EXPECT_STREQ(def.chars(), "");
  written[0] = '\0';
  EXPECT_EQ(written.length(), 0);
}

TEST(String, ConstructionAndAssignment) {
  String a("hello");
  String b(a);
  // A single character gives a string of length 1.
  String c('x');
  EXPECT_EQ(str(b), "hello");
  EXPECT_EQ(str(c), "x");
  EXPECT_NE(a.chars(), b.chars());  // deep copy
  b[0] = 'j';
  EXPECT_EQ(str(a), "hello");
  EXPECT_EQ(str(b), "jello");
  a = "abc";
  EXPECT_EQ(str(a), "abc");
  a = b;
  EXPECT_EQ(str(a), "jello");
  a = a.after(1);  // a view of the string itself
  EXPECT_EQ(str(a), "llo");
  // A String built from a view copies just the viewed characters: at(1, 2) of "llo" is "lo".
  String d = a.at(1, 2);
  EXPECT_EQ(str(d), "lo");
  // A null C text assigns as the empty text.
  a = static_cast<const char*>(0);
  EXPECT_EQ(a.length(), 0);
}

// A move hands the block over and leaves the source on the shared empty
// representation; a move assignment whose text fits the target's block copies
// into it, as the copy assignment does.
TEST(String, MovesTakeTheBlockAndLeaveTheEmptyRepresentation) {
  String a("a text longer than sixteen");
  const char* block = a.chars();
  String b(std::move(a));
  EXPECT_EQ(b.chars(), block);
  EXPECT_EQ(str(b), "a text longer than sixteen");
  EXPECT_EQ(RepOf::of(a), &_nilStrRep);
  EXPECT_EQ(a.length(), 0);

  String c;  // no block: takes b's
  c = std::move(b);
  EXPECT_EQ(c.chars(), block);
  EXPECT_EQ(RepOf::of(b), &_nilStrRep);

  // small's 16-byte block cannot hold c's 26 characters, so the move takes c's block instead of
  // copying.
  String small("abc");  // capacity 16: too small for c's text
  small = std::move(c);
  EXPECT_EQ(small.chars(), block);
  EXPECT_EQ(RepOf::of(c), &_nilStrRep);

  // 40 characters round up to capacity 48 under the rule that CapacitySteps checks.
  String roomy(std::string(40, 'r').c_str());  // capacity 48
  const char* own = roomy.chars();
  String shortText("short");
  // "short" fits in roomy's block, so the move copies into it and roomy keeps both its address and
  // its capacity.
  roomy = std::move(shortText);
  EXPECT_EQ(roomy.chars(), own);
  EXPECT_EQ(capacity(roomy), 48);
  EXPECT_EQ(str(roomy), "short");

  roomy = std::move(roomy);  // a self-move changes nothing
  EXPECT_EQ(str(roomy), "short");
  roomy = String();  // an empty string empties the block
  EXPECT_EQ(capacity(roomy), 48);
  EXPECT_EQ(roomy.length(), 0);

  // Moving an empty string leaves both sides on _nilStrRep and never writes to it.
  String empty;
  const String moved(std::move(empty));
  EXPECT_EQ(RepOf::of(moved), &_nilStrRep);
  EXPECT_EQ(RepOf::of(empty), &_nilStrRep);
  EXPECT_EQ(_nilStrRep.len, 0u);
  EXPECT_EQ(_nilStrRep.s[0], '\0');
}

// Each nonzero capacity is a power of two minus 16 (16, 48, 112, 240, 496), taken as the smallest
// one that holds the length. So length 17 passes 16 and lands on 48, and 241 passes 240 and lands
// on 496.
TEST(String, CapacitySteps) {
  struct Case {
    int length;
    int capacity;
  };
  const Case cases[] = {{0, 0},    {1, 16},    {16, 16},   {17, 48},   {48, 48},
                        {49, 112}, {112, 112}, {113, 240}, {240, 240}, {241, 496}};
  for (const Case& c : cases) {
    const String s(std::string(c.length, 'q').c_str());
    EXPECT_EQ(capacity(s), c.capacity) << c.length;
    // Snew is checked on the same lengths and must give the same capacities as the constructor.
    StrRep* fresh = Snew(c.length);
    EXPECT_EQ(fresh->sz, c.capacity);
    ::operator delete(fresh);
  }
  String s("12345678901234567");  // 17 characters
  EXPECT_EQ(capacity(s), 48);
  const char* block = s.chars();
  // Ten characters fit in the 48-byte block, so the assignment copies into it instead of
  // allocating.
  s = "1234567890";
  EXPECT_EQ(capacity(s), 48);
  EXPECT_EQ(s.chars(), block);  // the block is kept
  s = String();                 // an empty string empties the block
  EXPECT_EQ(capacity(s), 48);
  EXPECT_EQ(s.length(), 0);
  // alloc rounds a request up by the same rule: 200 becomes 240, and below, 100 becomes 112 with
  // the text kept.
  s.alloc(200);
  EXPECT_EQ(capacity(s), 240);
  String t("keep");
  t.alloc(100);
  EXPECT_EQ(str(t), "keep");
  EXPECT_EQ(capacity(t), 112);
  String wide("0123456789");
  wide.alloc(40);
  const String copy(wide);  // a copy gets the rule's capacity for its length
  EXPECT_EQ(capacity(wide), 48);
  EXPECT_EQ(capacity(copy), 16);
  String nil;
  // alloc on a string on _nilStrRep gives it an empty block of its own with capacity 16.
  nil.alloc(3);
  EXPECT_EQ(capacity(nil), 16);
  EXPECT_EQ(nil.length(), 0);
  EXPECT_STREQ(nil.chars(), "");
}

TEST(String, Concatenation) {
  String s("abc");
  // Appending a string to itself must read the source before the block changes.
  s += s;  // appending a string to itself
  EXPECT_EQ(str(s), "abcabc");
  s += "d";
  s += 'e';
  EXPECT_EQ(str(s), "abcabcde");
  String tail("xyz");
  // The appended text points into tail's own block, one past its start, so it reads "yz".
  tail += tail.chars() + 1;  // a text inside the string's own characters
  EXPECT_EQ(str(tail), "xyzyz");

  const String a("ab"), b("cd");
  EXPECT_EQ(str(a + b), "abcd");
  EXPECT_EQ(str(a + "x"), "abx");
  EXPECT_EQ(str("x" + a), "xab");
  String v("0123");
  EXPECT_EQ(str("x" + v.at(1, 2)), "x12");
  // Four characters give capacity 16, the first step of the rule.
  EXPECT_EQ(capacity(a + b), 16);

  String dest("old contents");
  // cat writes the joined text into dest, replacing what was there before.
  cat(a, b, dest);
  EXPECT_EQ(str(dest), "abcd");
  cat(a, "e", dest);
  EXPECT_EQ(str(dest), "abe");
  cat("f", b, dest);
  EXPECT_EQ(str(dest), "fcd");
  cat(a, 'g', dest);
  EXPECT_EQ(str(dest), "abg");
  cat("h", v.at(2, 2), dest);
  EXPECT_EQ(str(dest), "h23");
  // With dest as both operands and as the target, the result is still the text doubled.
  cat(dest, dest, dest);
  EXPECT_EQ(str(dest), "h23h23");
}

TEST(String, Prepend) {
  String s("world");
  s.prepend("hello ");
  EXPECT_EQ(str(s), "hello world");
  String e;
  e.prepend("pre");
  EXPECT_EQ(str(e), "pre");
  String self("ab");
  // Prepending a string to itself gives the text twice.
  self.prepend(self);
  EXPECT_EQ(str(self), "abab");
  String big("abc");
  const char* block = big.chars();
  big.prepend("xy");  // fits: moved in place
  EXPECT_EQ(big.chars(), block);
  EXPECT_EQ(str(big), "xyabc");
}

// A negative start searches backward for the last match that ends at or before length plus start.
// In "abcabc" (length 6), start -2 allows matches ending by index 4, so "bc" at 4 is out and the
// answer is 1. A start past the last fit, or an empty needle, gives -1.
TEST(String, Searches) {
  const String s("abcabc");
  struct Case {
    const char* what;
    int start;
    int expected;
  };
  const Case text[] = {{"bc", 0, 1},  {"bc", 2, 4},    {"bc", -1, 4}, {"bc", -3, 1},
                       {"bc", -2, 1}, {"bc", 5, -1},   {"bc", 9, -1}, {"bc", -6, -1},
                       {"abc", 3, 3}, {"abcd", 0, -1}, {"", 0, -1},   {"c", -1, 5}};
  for (const Case& c : text) {
    EXPECT_EQ(s.index(c.what, c.start), c.expected) << c.what << " " << c.start;
    EXPECT_EQ(s.index(String(c.what), c.start), c.expected) << c.what << " " << c.start;
  }
  struct CharCase {
    char c;
    int start;
    int expected;
  };
  // The same rule holds for characters: from -6, 'a' may end at index 0 and is found there, while
  // -7 lies before the text.
  const CharCase chars[] = {{'c', 0, 2},  {'c', 3, 5},   {'c', -1, 5}, {'c', -2, 2}, {'a', -1, 3},
                            {'a', -6, 0}, {'a', -7, -1}, {'z', 0, -1}, {'a', 6, -1}};
  for (const CharCase& c : chars) EXPECT_EQ(s.index(c.c, c.start), c.expected) << c.c << c.start;

  const Regex bc("b+c");
  // The char field is unused here; only start and expected drive the Regex cases.
  const CharCase regex[] = {{0, 0, 1}, {0, 2, 4}, {0, -1, 4}, {0, -3, 1}, {0, 5, -1}};
  for (const CharCase& c : regex) EXPECT_EQ(s.index(bc, c.start), c.expected) << c.start;

  EXPECT_TRUE(s.contains("ca"));
  EXPECT_FALSE(s.contains("cb"));
  EXPECT_TRUE(s.contains(bc));
  // RXint needs a digit, and "abcabc" has none.
  EXPECT_FALSE(s.contains(RXint));
}

// matches succeeds only if the pattern covers the whole rest of the text from pos. "12a" fails on
// the trailing letter, and a pos at or past the end leaves nothing for RXint to match.
TEST(String, Matches) {
  struct Case {
    const char* text;
    const Regex* r;
    int pos;
    bool expected;
  };
  const Case cases[] = {
      {"12", &RXint, 0, true},        {"12a", &RXint, 0, false},     {"a12", &RXint, 1, true},
      {"a12", &RXint, 3, false},      {"a12", &RXint, 4, false},     {"", &RXint, 0, false},
      {"-3.5e2", &RXdouble, 0, true}, {"x", &RXidentifier, 0, true},
  };
  for (const Case& c : cases) {
    const String s(c.text);
    EXPECT_EQ(s.matches(*c.r, c.pos) != 0, c.expected) << c.text << " " << c.pos;
  }
  const Regex maybe("a*");
  EXPECT_TRUE(String("").matches(maybe));
  EXPECT_TRUE(String("ab").matches(maybe, 2));  // empty rest, empty match
}

// freq counts overlapping occurrences: "aa" in "aaaa" starts at 0, 1 and 2, giving 3. An empty
// needle counts 0.
TEST(String, Freq) {
  struct Case {
    const char* text;
    const char* what;
    int expected;
  };
  const Case cases[] = {{"aaaa", "aa", 3}, {"aaa", "aa", 2}, {"abcabc", "bc", 2},
                        {"abc", "", 0},    {"", "a", 0},     {"ab", "abc", 0}};
  for (const Case& c : cases) {
    const String s(c.text);
    EXPECT_EQ(s.freq(c.what), c.expected) << c.text << " " << c.what;
    EXPECT_EQ(s.freq(String(c.what)), c.expected);
  }
  String s("banana");
  EXPECT_EQ(s.freq('a'), 3);
  EXPECT_EQ(s.freq(s.at(1, 3)), 2);  // "ana", overlapping
}

// A substitution: in text, every pat (a text or a pattern) replaced by repl
// gives expected after count replacements.
struct GsubCase {
  const char* text;
  const char* pat;
  const char* repl;
  const char* expected;
  int count;
};

// Text substitution goes left to right without overlap: in "aaa", "aa" is replaced at 0 and the
// last 'a' stays. An empty pattern replaces nothing.
TEST(String, TextSubstitution) {
  const GsubCase cases[] = {
      {"aaa", "aa", "b", "ba", 1},
      {"a,b,,c", ",", ";;", "a;;b;;;;c", 3},
      {"abab", "ab", "", "", 2},
      {"abc", "x", "y", "abc", 0},
      {"", "a", "b", "", 0},
      {"abc", "", "y", "abc", 0},
      {"ab", "abc", "y", "ab", 0},
      {"xax", "a", "aa", "xaax", 1},  // the replacement is not searched again
  };
  for (const GsubCase& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.gsub(c.pat, c.repl), c.count) << c.text;
    EXPECT_EQ(str(s), c.expected) << c.text;
  }
  String grown("aXbXc");
  // Two 40-character replacements take "aXbXc" from 5 to 83 characters, beyond its 16-byte block,
  // so the result gets a block of 112.
  grown.gsub("X", "0123456789012345678901234567890123456789");
  EXPECT_EQ(str(grown),
            "a0123456789012345678901234567890123456789b"
            "0123456789012345678901234567890123456789c");
  EXPECT_EQ(capacity(grown), 112);
  String self("abab");
  // The replacement is read as it was before the edit: each 'b' becomes "abab", giving a, abab, a,
  // abab.
  EXPECT_EQ(self.gsub("b", self.chars()), 2);  // the replacement is the string's own text
  EXPECT_EQ(str(self), "aababaabab");
  String shrunk("12345678901234567890");
  // Removing the two zeros takes 20 characters to 18, and the result stays in the 48-byte block.
  shrunk.gsub("0", "");
  EXPECT_EQ(str(shrunk), "123456789123456789");
  EXPECT_EQ(capacity(shrunk), 48);  // copied back into the own block
}

TEST(String, RegexSubstitution) {
  // The whitespace pattern matches three runs in " a b\n": the two single spaces and the line end,
  // so the count is 3.
  const GsubCase cases[] = {
      {" a b\n", "[ \n\t\r\v\f]+", "", "ab", 3},
      {"a1b22c333", "[0-9]+", "#", "a#b#c#", 3},
      {"abc", "x*", "-", "abc", 0},        // a match of length 0 ends the substitution
      {"aab", "a*", "-", "-b", 1},         // ... also after a first match
      {"ab\nab", "^a", "X", "Xb\nXb", 2},  // anchors on the text as it was
      {"aaa", "a", "aa", "aaaaaa", 3},
      {"", "a*", "x", "", 0},
  };
  for (const GsubCase& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.gsub(Regex(c.pat), String(c.repl)), c.count) << c.pat;
    EXPECT_EQ(str(s), c.expected) << c.pat;
  }
  String flx(" a b\n");
  // RXwhite gives the same count and text as the hand-written whitespace pattern.
  EXPECT_EQ(flx.gsub(RXwhite, ""), 3);
  EXPECT_EQ(str(flx), "ab");
}

TEST(String, Split) {
  struct Case {
    const char* text;
    const char* sep;
    int n;
    std::vector<std::string> pieces;
  };
  // split drops a trailing empty piece but keeps leading and inner ones. It gives no pieces for an
  // empty text, the whole text for an empty separator, and stops after n pieces.
  const Case cases[] = {
      {"a,,b", ",", 10, {"a", "", "b"}},
      {"a,b,", ",", 10, {"a", "b"}},
      {",a", ",", 10, {"", "a"}},
      {"", ",", 10, {}},
      {"a,b", "", 10, {"a,b"}},
      {"a,b,c,d", ",", 2, {"a", "b"}},
      {"a::b::c", "::", 10, {"a", "b", "c"}},
      {"abc", ",", 10, {"abc"}},
  };
  for (const Case& c : cases) {
    // Each result starts as "unset", so slots split never wrote can be told apart from empty
    // pieces.
    String results[10];
    for (String& r : results) r = "unset";
    const int got = split(String(c.text), results, c.n, String(c.sep));
    ASSERT_EQ(got, static_cast<int>(c.pieces.size())) << c.text;
    for (int i = 0; i < got; ++i) EXPECT_EQ(str(results[i]), c.pieces[i]) << c.text << i;
    for (int i = got; i < 10; ++i) EXPECT_EQ(str(results[i]), "unset");
  }
  // The source may be one of the results.
  String parts[3] = {"x;y;z", "", ""};
  // The source is parts[0], which split also overwrites; all three pieces still come out.
  EXPECT_EQ(split(parts[0], parts, 3, ";"), 3);
  EXPECT_EQ(str(parts[0]), "x");
  EXPECT_EQ(str(parts[2]), "z");

  String rparts[4];
  // A Regex separator splits on each run of digits.
  EXPECT_EQ(split("a1b22c", rparts, 4, Regex("[0-9]+")), 3);
  EXPECT_EQ(str(rparts[1]), "b");
  EXPECT_EQ(str(rparts[2]), "c");
}

// join puts the separator between the first n pieces, empty ones included.
TEST(String, JoinReplicateCommonParts) {
  String parts[3] = {"a", "", "c"};
  EXPECT_EQ(str(join(parts, 3, ", ")), "a, , c");
  EXPECT_EQ(str(join(parts, 1, ", ")), "a");
  EXPECT_EQ(str(replicate('-', 3)), "---");
  EXPECT_EQ(str(replicate("ab", 3)), "ababab");
  EXPECT_EQ(replicate('x', 0).length(), 0);
  EXPECT_EQ(str(common_prefix("abcde", "abxde")), "ab");
  // common_prefix starts at the given index in both texts: from 1, "bcde" and "bcxe" share "bc". A
  // start past both ends gives an empty result.
  EXPECT_EQ(str(common_prefix("abcde", "xbcxe", 1)), "bc");
  EXPECT_EQ(str(common_prefix("ab", "ab", 5)), "");
  EXPECT_EQ(str(common_suffix("xxabc", "yabc")), "abc");
  // A negative start for common_suffix counts from the end: -2 drops the last character of each,
  // and the shared tail before it is "bc".
  EXPECT_EQ(str(common_suffix("abcz", "xbcy", -2)), "bc");
  EXPECT_EQ(str(common_suffix("abc", "abd")), "");
  EXPECT_EQ(str(common_suffix("abc", "abc", -5)), "");  // before the start of both
}

TEST(StringDeathTest, JoinNeedsAtLeastOnePiece) {
  String parts[1];
  // join with zero pieces stops on its assertion.
  EXPECT_DEATH(join(parts, 0, ","), "Assertion `n >= 1' failed");
}

TEST(String, Deletion) {
  struct Case {
    const char* text;
    int pos;
    int len;
    const char* expected;
  };
  // del(pos, len) removes only a range lying wholly inside the text. A negative pos, or a range
  // running past the end, changes nothing.
  const Case cases[] = {{"abcdef", 1, 2, "adef"},    {"abcdef", 0, 6, ""},
                        {"abcdef", -1, 2, "abcdef"}, {"abcdef", 2, 0, "abcdef"},
                        {"abcdef", 5, 2, "abcdef"},  {"abcdef", 5, 1, "abcde"}};
  for (const Case& c : cases) {
    String s(c.text);
    s.del(c.pos, c.len);
    EXPECT_EQ(str(s), c.expected) << c.pos << " " << c.len;
  }
  String s("a-b-c-d");
  // Text, character and pattern deletion remove the first match only. A start of -1 searches from
  // the end, so the last '-' goes.
  s.del("-");
  EXPECT_EQ(str(s), "ab-c-d");
  s.del('-', -1);
  EXPECT_EQ(str(s), "ab-cd");
  s.del(String("cd"));
  EXPECT_EQ(str(s), "ab-");
  s.del(Regex("[a-z]+"));
  EXPECT_EQ(str(s), "-");
  s.del("zz");
  EXPECT_EQ(str(s), "-");
  String t("xyzxyz");
  // t.at(3, 2) is "xy"; searching from 1 finds it at 3, so those two characters are removed.
  t.del(t.at(3, 2), 1);  // "xy" found from 1
  EXPECT_EQ(str(t), "xyzz");
}

TEST(String, SignedOrdering) {
  const String high(
      "\xC4"
      "bc");  // a byte above 0x7F
  // The test expects characters to compare as signed bytes, so upper case sorts before lower case.
  // 0xC4 is negative as a signed char and sorts before both.
  EXPECT_TRUE(String("B") < String("a"));
  EXPECT_FALSE(String("a") < String("B"));
  EXPECT_TRUE(high < String("A"));
  EXPECT_TRUE(String("ab") < String("abc"));
  EXPECT_FALSE(String("abc") < String("abc"));
  EXPECT_TRUE(String("abc") == String("abc"));
  EXPECT_TRUE(String("abc") != String("abd"));
  EXPECT_TRUE(String("abc") == "abc");
  EXPECT_TRUE(String("abc") != "ab");
  EXPECT_TRUE(String("x") != static_cast<const char*>(0));

  // std::map orders by operator<, so iteration follows the same signed order.
  std::map<String, int> order;
  order["b"] = 1;
  order["A"] = 2;
  order[high] = 3;
  order["a"] = 4;
  std::string keys;
  for (const auto& kv : order) keys += std::to_string(kv.second);
  EXPECT_EQ(keys, "3241");  // 0xC4 "A" "a" "b"

  // fcompare ignores case: "abc" equals "ABC", and "ab" is less because it is a prefix.
  EXPECT_EQ(fcompare("abc", "ABC"), 0);
  EXPECT_LT(fcompare("abc", "ABD"), 0);
  EXPECT_LT(fcompare("ab", "ABC"), 0);
  EXPECT_GT(fcompare("b", "A"), 0);

  String v("xaby");
  // compare accepts views and compares only their characters.
  EXPECT_EQ(compare(String("ab"), v.at(1, 2)), 0);
  EXPECT_LT(compare(v.at(1, 1), String("ab")), 0);
  EXPECT_GT(compare(v.at(1, 2), v.at(1, 1)), 0);
  // 'x' compares greater than the single byte 0xC4 under the signed rule.
  EXPECT_GT(compare(v.at(0, 1), String("\xC4")), 0);
}

TEST(String, Conversions) {
  const String s("hello wORLD o'neil 3rd-x");
  String up;
  String down;
  String cap;
  String rev;
  // The representation functions write into the target representation.
  StrRep* r = Supcase(RepOf::of(s), &_nilStrRep);
  EXPECT_STREQ(r->s, "HELLO WORLD O'NEIL 3RD-X");
  r = Sdowncase(r, r);
  EXPECT_STREQ(r->s, "hello world o'neil 3rd-x");
  // Scapitalize upper-cases a letter only at a word start. The apostrophe and digits count as
  // inside a word, so "o'neil" becomes "O'neil" and "3rd-x" becomes "3rd-X".
  r = Scapitalize(RepOf::of(s), r);
  EXPECT_STREQ(r->s, "Hello World O'neil 3rd-X");
  r = Sreverse(r, r);
  EXPECT_STREQ(r->s, "X-dr3 lien'O dlroW olleH");
  // Scat joins three pieces, each given with a length; -1 takes the C text's own length.
  StrRep* three = Scat(&_nilStrRep, "ab", 2, "cd", -1, "e", 1);
  EXPECT_STREQ(three->s, "abcde");
  EXPECT_EQ(three->len, 5u);
  ::operator delete(r);
  ::operator delete(three);
}

TEST(String, StreamOutputAndInput) {
  std::ostringstream out;
  String s("abc");
  // A failed search gives an empty view, which prints nothing.
  out << s << "|" << s.at(1, 2) << "|" << s.before("x") << "|";
  EXPECT_EQ(out.str(), "abc|bc||");

  std::istringstream words("  one\ttwo\n");
  String w;
  // >> skips leading blanks and reads one word. At the end of input it fails, sets eof and leaves
  // w as it was.
  EXPECT_TRUE(static_cast<bool>(words >> w));
  EXPECT_EQ(str(w), "one");
  EXPECT_TRUE(static_cast<bool>(words >> w));
  EXPECT_EQ(str(w), "two");
  EXPECT_FALSE(static_cast<bool>(words >> w));
  EXPECT_TRUE(words.eof());
  EXPECT_EQ(str(w), "two");

  std::istringstream last("end");
  EXPECT_TRUE(static_cast<bool>(last >> w));
  EXPECT_EQ(str(w), "end");
  EXPECT_TRUE(last.eof());

  std::istringstream lines("first\nsecond;third");
  String line;
  // readline returns the number of characters stored. By default it drops the newline; with ';' as
  // terminator and a last argument of 0 it keeps the terminator, giving 7.
  EXPECT_EQ(readline(lines, line), 5);
  EXPECT_EQ(str(line), "first");
  EXPECT_EQ(readline(lines, line, ';', 0), 7);
  EXPECT_EQ(str(line), "second;");
  EXPECT_EQ(readline(lines, line), 5);
  EXPECT_EQ(str(line), "third");
  EXPECT_TRUE(lines.eof());
}

TEST(String, ErrorRoutineAndInvariant) {
  String s("abc");
  // error returns here and leaves the string valid.
  s.error("ignored");
  EXPECT_EQ(s.OK(), 1);
  // Views made by position and by a failed search both pass their own invariant check.
  EXPECT_NE(s.at(0, 3).OK(), 0);
  EXPECT_NE(s.before("zz").OK(), 0);
}

}  // namespace
