/*
 * Tests FLXSlist, which splits text at each '+' and keeps empty pieces. It also checks counting
 * the occurrences of a string, appending strings, and the assertion stop for an index outside the
 * list.
 */
#include "flxdata/flxslist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the list's strings in index order so they can be compared with a vector.
std::vector<std::string> items(const FLXSlist& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.noOfStrings(); ++i) out.push_back(list.string(i).chars());
  return out;
}

TEST(FLXSlist, Splitting) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
    const char* error;
  };
  // Empty text gives one empty item. A final '+' sets the error text ":'+' last sign" and adds no
  // empty item after it, while a leading '+' does add one before it.
  const Case cases[] = {
      {"A+B+C", {"A", "B", "C"}, ""},
      {"A", {"A"}, ""},
      {"", {""}, ""},
      {"a++b", {"a", "", "b"}, ""},
      {"+a", {"", "a"}, ""},
      {"A+", {"A"}, ":'+' last sign"},
      {"A++", {"A", ""}, ":'+' last sign"},
      {"+", {""}, ":'+' last sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXSlist list(c.text, err);
    EXPECT_EQ(items(list), c.items);
    EXPECT_EQ(std::string(err.errorText().chars()), c.error);
  }
}

TEST(FLXSlist, CountsOccurrencesAndAppends) {
  FLXError err;
  FLXSlist list("A+B+A", err);
  EXPECT_EQ(list.noOfOccurrences("A"), 2);
  EXPECT_EQ(list.noOfOccurrences("B"), 1);
  EXPECT_EQ(list.noOfOccurrences("C"), 0);
  list.append("C");
  EXPECT_EQ(items(list), (std::vector<std::string>{"A", "B", "A", "C"}));
  // A default list holds no strings, unlike one built from empty text.
  EXPECT_EQ(FLXSlist().noOfStrings(), 0);
}

TEST(FLXSlistDeathTest, IndexOutsideTheListStops) {
  FLXError err;
  FLXSlist list("A+B", err);
  EXPECT_DEATH(list.string(2), "Assertion `i >= 0 && i < noOfStrings\\(\\)' failed");
  EXPECT_DEATH(list.string(-1), "Assertion `i >= 0 && i < noOfStrings\\(\\)' failed");
}

}  // namespace
