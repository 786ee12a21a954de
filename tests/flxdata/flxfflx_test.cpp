/*
 * Tests that FLXFreeFlux splits a free-flux item into name, variable, value, optional range and
 * optional weight. It also checks that a number which is not finite makes the item fail, naming
 * the first such number, and that a step count beyond int range is clamped to the int limits.
 */
#include "flxdata/flxfflx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FLXFreeFlux, EveryForm) {
  struct Case {
    const char* text;
    const char* name;
    const char* variable;
    double value;
    int stepFlag;
    double lower;
    double step;
    int noOfSteps;
    double upper;
    double weight;
  };
  // stepFlag is 0 without brackets, 1 for [lower:step:upper], and 2 when the middle part starts
  // with '#', which fills noOfSteps instead of step and cuts 20.7 to 20. Without a name the
  // variable serves as the name, and without parentheses the weight is 1.
  const Case cases[] = {
      {"fc=5;", "fc", "fc", 5, 0, 0, 0, 0, 0, 1},
      {"f:=fc=5[0:0.5:10](2);", "f", "fc", 5, 1, 0, 0.5, 0, 10, 2},
      {"fc=5[0:#20.7:10];", "fc", "fc", 5, 2, 0, 0, 20, 10, 1},
      {"fc=-1.5e-3;", "fc", "fc", -0.0015, 0, 0, 0, 0, 0, 1},
      {"fc=2.5(0.25);", "fc", "fc", 2.5, 0, 0, 0, 0, 0, 0.25},
      {"g:=fd=.5[-1:#3:1](4);", "g", "fd", 0.5, 2, -1, 0, 3, 1, 4},
      {"fc=1[-2.5:1e-1:7.5];", "fc", "fc", 1, 1, -2.5, 0.1, 0, 7.5, 1},
      // Malformed numbers read as 0.
      {"fc=x[a:b:c](d);", "fc", "fc", 0, 0, 0, 0, 0, 0, 1},
      {"fc=1[a:b:c](d);", "fc", "fc", 1, 1, 0, 0, 0, 0, 0},
      {"fc;", "", "", 0, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXFreeFlux item(c.text, err);
    // No case here sets an error, not even the malformed ones or the one with no '=' at all.
    EXPECT_EQ(std::string(err.errorText().chars()), "");
    EXPECT_EQ(std::string(item.freeFluxName().chars()), c.name);
    EXPECT_EQ(std::string(item.variableName().chars()), c.variable);
    EXPECT_DOUBLE_EQ(item.value(), c.value);
    EXPECT_EQ(item.stepFlag(), c.stepFlag);
    EXPECT_DOUBLE_EQ(item.lowerBound(), c.lower);
    EXPECT_DOUBLE_EQ(item.step(), c.step);
    EXPECT_EQ(item.noOfSteps(), c.noOfSteps);
    EXPECT_DOUBLE_EQ(item.upperBound(), c.upper);
    EXPECT_DOUBLE_EQ(item.edWeight(), c.weight);
  }
}

// A number beyond the range of a double, or not a number, is refused: the
// model would compute with it.
TEST(FLXFreeFlux, ANumberThatIsNotFiniteIsAnError) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"fc=1e400;", ": '1e400' is not a finite number"},
      {"fc=1[-1e309:1:10];", ": '-1e309' is not a finite number"},
      {"fc=1[0:#inf:10];", ": 'inf' is not a finite number"},
      {"fc=1(NAN);", ": 'NAN' is not a finite number"},
      // The first only.
      {"fc=1e400[0:1:1e400];", ": '1e400' is not a finite number"},
  };
  for (const Case& c : cases) {
    FLXError err;
    FLXFreeFlux(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), c.error) << c.text;
  }
}

TEST(FLXFreeFlux, HugeStepCountStaysInsideInt) {
  FLXError err;
  // 1e30 steps become INT_MAX and -1e30 steps become INT_MIN, and neither counts as an error.
  EXPECT_EQ(FLXFreeFlux("fc=1[0:#1e30:1];", err).noOfSteps(), 2147483647);
  EXPECT_EQ(FLXFreeFlux("fc=1[0:#-1e30:1];", err).noOfSteps(), -2147483647 - 1);
  EXPECT_EQ(std::string(err.errorText().chars()), "");
}

}  // namespace
