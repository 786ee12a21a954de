/*
 * Tests that FLXMeasurement reads an optional name, the variable, the value and an optional '+-'
 * deviation, and that a missing '=' or ';' is reported as error text.
 */
#include "flxdata/flxms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FLXMeasurement, NamedAndUnnamedItems) {
  struct Case {
    const char* text;
    const char* name;
    const char* variable;
    double value;
    double deviation;
  };
  // An unnamed item takes its whole text, ';' included, as its name.
  const Case cases[] = {
      {"m1:=fa=2.5+-0.1;", "m1", "fa", 2.5, 0.1},
      {"fa=2.5+-0.1;", "fa=2.5+-0.1;", "fa", 2.5, 0.1},
      // Without "+-" the deviation is 0.
      {"m2:=fb=3;", "m2", "fb", 3, 0},
      {"fb=-3;", "fb=-3;", "fb", -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXMeasurement item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), "");
    EXPECT_EQ(std::string(item.measurementName().chars()), c.name);
    EXPECT_EQ(std::string(item.variableName().chars()), c.variable);
    EXPECT_DOUBLE_EQ(item.value(), c.value);
    EXPECT_DOUBLE_EQ(item.deviation(), c.deviation);
  }
}

TEST(FLXMeasurement, Errors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A '+-' standing where the '=' should be does not count as the '='.
  const Case cases[] = {
      {"m:=fa;", ": '=' missing"},
      {"fa+-1;", ": '=' missing"},
      {"m:=fa=3+-1", ": ';' missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXMeasurement item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), c.error);
    // After a fault the deviation is still 0, the same as for an item with no '+-'.
    EXPECT_DOUBLE_EQ(item.deviation(), 0.0);
  }
}

}  // namespace
