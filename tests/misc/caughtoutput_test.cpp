// Standard output caught for a scope (tests/misc/caughtoutput.h): the text is
// caught, and std::cout writes where it wrote before once the scope ends,
// also when an exception leaves it.
#include "tests/misc/caughtoutput.h"

#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>

namespace {

TEST(CaughtOutput, CatchesTheTextAndGivesStandardOutputBackEvenAfterAThrow) {
  std::ostringstream outer;
  std::streambuf* const before = std::cout.rdbuf(outer.rdbuf());
  {
    fluxtest::CaughtOutput caught;
    std::cout << "model build";
    EXPECT_EQ(caught.text(), "model build");
    caught.clear();
    std::cout << "again";
    EXPECT_EQ(caught.text(), "again");
  }
  std::cout << "after;";
  try {
    const fluxtest::CaughtOutput caught;
    std::cout << "lost";
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    std::cout << "after a throw";
  }
  std::cout.rdbuf(before);
  EXPECT_EQ(outer.str(), "after;after a throw");
}

}  // namespace
