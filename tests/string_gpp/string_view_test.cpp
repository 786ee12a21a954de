/*
 * Checks SubString, a view of a String's characters given by a position and a length. Views come
 * from at, before, through, from and after, located by position, text, character or pattern. A
 * request outside the text yields the empty view on _nilString rather than an empty view of the
 * string. Assigning to a view replaces those characters in the owning String, growing or shrinking
 * it, even when the new text lies in the same block. A view used after its string shrank below it
 * stops the run.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace {

struct RepOf : String {
  static const StrRep* of(const String& s) { return s.*(&RepOf::rep); }
};
int capacity(const String& s) { return static_cast<int>(RepOf::of(s)->sz); }

using fluxtest::str;
// Views are not NUL-terminated, so the copy takes exactly length() characters.
std::string str(const SubString& s) { return std::string(s.chars(), s.length()); }

// Whether a view is the empty view on _nilString.
bool onNil(const SubString& v) { return v.chars() == _nilString.chars(); }

// A view, the text it shows and whether it is the empty view on _nilString.
struct ViewCase {
  const char* name;
  SubString view;
  const char* expected;
  bool nil;
};

// Takes the array by reference, so N is deduced and each failure names its case.
template <std::size_t N>
void expectViews(const ViewCase (&cases)[N]) {
  for (const ViewCase& c : cases) {
    EXPECT_EQ(str(c.view), c.expected) << c.name;
    EXPECT_EQ(onNil(c.view), c.nil) << c.name;
  }
}

// A range inside the text, or ending at its end, gives a view on s even when empty: at(6, 0) on
// length 6 works. at(5, 2) needs index 6 and falls back to _nilString, as does through(6), while
// from(6) and after(5) are empty views at the end.
TEST(SubString, ViewsByPosition) {
  String s("abcdef");
  const ViewCase cases[] = {
      {"at(1,3)", s.at(1, 3), "bcd", false},
      {"(2,2)", s(2, 2), "cd", false},
      {"at(6,0)", s.at(6, 0), "", false},
      {"at(5,2)", s.at(5, 2), "", true},
      {"at(-1,2)", s.at(-1, 2), "", true},
      {"at(5,-2)", s.at(5, -2), "", true},  // negative length: never a view
      {"before(2)", s.before(2), "ab", false},
      {"before(0)", s.before(0), "", false},
      {"through(2)", s.through(2), "abc", false},
      {"through(5)", s.through(5), "abcdef", false},
      {"through(6)", s.through(6), "", true},
      {"from(4)", s.from(4), "ef", false},
      {"from(6)", s.from(6), "", false},
      {"from(7)", s.from(7), "", true},
      {"after(3)", s.after(3), "ef", false},
      {"after(5)", s.after(5), "", false},
      {"after(6)", s.after(6), "", true},
  };
  expectViews(cases);
}

// A negative start searches from the end, so before("=", -1) stops at the last '=' and gives
// "key=a". at(RXalpha, 3) starts on '=' and finds the single letter at 4.
TEST(SubString, ViewsBySearch) {
  String s("key=a=b;");
  const Regex eq("=+");
  const ViewCase cases[] = {
      {"at text", s.at("a="), "a=", false},
      {"at text back", s.at("=", -1), "=", false},
      {"at char", s.at('=', 5), "=", false},
      {"at String", s.at(String("b;")), "b;", false},
      {"at regex", s.at(RXalpha, 3), "a", false},
      {"at absent", s.at("zz"), "", true},
      {"before text", s.before("="), "key", false},
      {"before text back", s.before("=", -1), "key=a", false},
      {"before char", s.before(';'), "key=a=b", false},
      {"before regex", s.before(eq), "key", false},
      {"before absent", s.before(","), "", true},
      {"before first", s.before("key"), "", false},
      {"through text", s.through("="), "key=", false},
      {"through char", s.through('a'), "key=a", false},
      {"through regex back", s.through(eq, -1), "key=a=", false},
      {"through absent", s.through("?"), "", true},
      {"from text", s.from("a"), "a=b;", false},
      {"from char back", s.from('=', -1), "=b;", false},
      {"from regex", s.from(eq), "=a=b;", false},
      {"from absent", s.from('?'), "", true},
      {"after text", s.after("="), "a=b;", false},
      {"after char back", s.after('=', -1), "b;", false},
      {"after regex", s.after(RXalpha), "=a=b;", false},
      {"after last", s.after(";"), "", false},
      {"after absent", s.after("?"), "", true},
  };
  expectViews(cases);
  String t("xabx");
  String ab("ab");
  EXPECT_EQ(str(s.at(t.at(1, 2))), "");  // "ab" does not occur in s
  EXPECT_EQ(str(t.before(t.at(1, 2))), "x");
  // A String argument locates the view the same way a C text does.
  EXPECT_EQ(str(t.through(ab)), "xab");
  EXPECT_EQ(str(t.after(ab)), "x");
  EXPECT_EQ(str(t.from(ab)), "abx");
  EXPECT_EQ(str(t.after(t.at(1, 1))), "bx");
  EXPECT_EQ(str(t.through(t.at(2, 1))), "xab");
  EXPECT_EQ(str(t.from(t.at(3, 1))), "xabx");  // "x" found from 0
}

// Assignment replaces the viewed range with the new text and shifts the rest of the string; an
// empty range inserts.
TEST(SubString, AssignmentGrowsAndShrinks) {
  struct Case {
    const char* text;
    int pos;
    int len;
    const char* with;
    const char* expected;
  };
  const Case cases[] = {
      {"abc", 1, 1, "XYZ", "aXYZc"},  // grows in place
      {"abc", 1, 2, "", "a"},         // shrinks
      {"abc", 0, 3, "xyz", "xyz"},    // same length
      {"abcdef", 1, 4, "Q", "aQf"},
      {"abc", 3, 0, "de", "abcde"},                                     // insertion at the end
      {"abc", 0, 0, ">", ">abc"},                                       // insertion at the front
      {"abc", 1, 1, "0123456789abcdefghij", "a0123456789abcdefghijc"},  // new block
  };
  for (const Case& c : cases) {
    String s(c.text);
    s.at(c.pos, c.len) = c.with;
    EXPECT_EQ(str(s), c.expected) << c.text << " " << c.pos << " " << c.len;
    String t(c.text);
    // The String form of assignment must give the same result as the C text form.
    t.at(c.pos, c.len) = String(c.with);
    EXPECT_EQ(str(t), c.expected);
  }
}

TEST(SubString, AssignmentToEmptyViews) {
  String noComma("abc");
  noComma.before(",") = "y";  // failed search: nothing happens
  EXPECT_EQ(str(noComma), "abc");
  noComma.at(2, -1) = "y";  // negative length: nothing happens
  EXPECT_EQ(str(noComma), "abc");
  EXPECT_EQ(_nilString.length(), 0);

  String s("abc");
  s.before("a") = "x";  // an empty view at position 0 inserts
  EXPECT_EQ(str(s), "xabc");
  // after(length - 1) is the empty view at the end, so assigning to it appends.
  s.after(s.length() - 1) = "!";
  EXPECT_EQ(str(s), "xabc!");

  String empty;  // on _nilStrRep: takes a block
  empty.at(0, 0) = "new";
  EXPECT_EQ(str(empty), "new");
  EXPECT_NE(RepOf::of(empty), &_nilStrRep);
  String stillEmpty;
  stillEmpty.at(0, 0) = "";
  EXPECT_EQ(stillEmpty.length(), 0);
  EXPECT_EQ(_nilStrRep.len, 0);
  EXPECT_STREQ(_nilStrRep.s, "");
}

TEST(SubString, AssignmentCapacity) {
  // Writing 6 characters over 1 of 10 gives 15, which fits in place. One more character makes 16,
  // which no longer stays in the old block and moves to a new block of capacity 16.
  String s("0123456789");  // capacity 16
  const char* block = s.chars();
  s.at(0, 1) = "abcdef";  // 15 characters: fits, edited in place
  EXPECT_EQ(s.chars(), block);
  EXPECT_EQ(str(s), "abcdef123456789");
  s.at(0, 0) = "x";  // 16 = capacity: a new block
  EXPECT_EQ(str(s), "xabcdef123456789");
  EXPECT_EQ(capacity(s), 16);
  EXPECT_NE(s.chars(), block);
}

TEST(SubString, AssignmentFromItsOwnString) {
  String s("abc");
  // The source is read before the edit: 'b' becomes "abc", giving "aabcc".
  s.at(1, 1) = s;  // the viewed string's own text
  EXPECT_EQ(str(s), "aabcc");
  String t("0123456789");
  // "56789" replaces "01", giving 56789 followed by 23456789.
  t.at(0, 2) = t.chars() + 5;  // a C text inside the same block
  EXPECT_EQ(str(t), "5678923456789");
  String u("0123456789");
  // The whole original text replaces "56789", giving "01234" followed by "0123456789".
  u.at(5, 5) = u.chars();  // overlapping on the right
  EXPECT_EQ(str(u), "012340123456789");
}

TEST(SubString, Comparison) {
  String s("abcd");
  struct Case {
    SubString view;
    const char* text;
    bool differs;
  };
  // A null text equals an empty view but differs from any nonempty one. at(9, 1) is the empty view
  // on _nilString, so it equals "".
  const Case cases[] = {
      {s.at(1, 2), "bc", false},
      {s.at(1, 2), "b", true},
      {s.at(1, 2), "bcd", true},
      {s.at(1, 2), "bd", true},
      {s.at(1, 0), "", false},
      {s.at(1, 0), static_cast<const char*>(0), false},
      {s.at(1, 1), static_cast<const char*>(0), true},
      {s.at(9, 1), "", false},
  };
  for (const Case& c : cases) EXPECT_EQ((c.view != c.text) != 0, c.differs) << str(c.view);
}

TEST(SubStringDeathTest, StaleViewStops) {
  // A view used after its string shrank below it is a programming error.
  EXPECT_DEATH(
      {
        String s("abcdef");
        SubString v = s.at(3, 3);
        s = "ab";
        v = "x";
      },
      "Assertion `pos \\+ len <= targ->len' failed");
  // Copying a stale view is caught by the view's OK check.
  EXPECT_DEATH(
      {
        String s("abcdef");
        SubString v = s.at(3, 3);
        s = "ab";
        String copy(v);
      },
      "Assertion `x.OK\\(\\)' failed");
}

}  // namespace
