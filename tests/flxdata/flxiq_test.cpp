/*
 * Tests that FLXInequality reads the terms, the comparison and the right-hand value of an
 * inequality item. It checks that the first syntax fault is reported as error text, and that a
 * term index outside the list stops on an assertion.
 */
#include "flxdata/flxiq.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FLXInequality, ParsesComparisonValueAndName) {
  struct Case {
    const char* text;
    const char* name;
    FLXInequality::COMPTYPE flag;
    std::vector<std::string> fluxes;
    std::vector<double> factors;
    double value;
  };
  // Without a 'name:=' prefix the name is the whole item text, ';' included. A factor may be
  // written with or without '*', and a bare flux or a sign-only flux gets factor 1 or -1.
  const Case cases[] = {
      {"fa<=10;", "fa<=10;", FLXInequality::LE, {"fa"}, {1}, 10},
      {"fa>=-5;", "fa>=-5;", FLXInequality::GE, {"fa"}, {1}, -5},
      {"i1:=fa+2*fb-0.5fc>=3.5;", "i1", FLXInequality::GE, {"fa", "fb", "fc"}, {1, 2, -0.5}, 3.5},
      {"i2:=-fa<=0;", "i2", FLXInequality::LE, {"fa"}, {-1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXInequality item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), "");
    EXPECT_EQ(std::string(item.inequalityName().chars()), c.name);
    EXPECT_EQ(item.flag(), c.flag);
    ASSERT_EQ(item.noOfFluxes(), static_cast<int>(c.fluxes.size()));
    for (int i = 0; i < item.noOfFluxes(); ++i) {
      EXPECT_EQ(std::string(item.flux(i).chars()), c.fluxes[i]);
      EXPECT_DOUBLE_EQ(item.factor(i), c.factors[i]);
    }
    EXPECT_DOUBLE_EQ(item.value(), c.value);
  }
  EXPECT_EQ(static_cast<int>(FLXInequality::LE), 0);
  EXPECT_EQ(static_cast<int>(FLXInequality::GE), 1);
}

TEST(FLXInequality, Errors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A value with a signed exponent such as 1e-05 is reported as '=' missing, just like a lone '<'.
  const Case cases[] = {
      {"fa=10;", ": '<=' or '>=' missing"},
      {"fa<10;", ": '=' missing"},
      {"fa<=1e-05;", ": '=' missing"},
      {"fa<=10", ": ';' missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXInequality item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), c.error);
  }
}

TEST(FLXInequalityDeathTest, TermIndexOutsideTheListStops) {
  FLXError err;
  const FLXInequality item("fa<=1;", err);
  // Index 1 is past the single term of this item.
  EXPECT_DEATH(item.flux(1), "Assertion `i >= 0 && i < noOfFluxes\\(\\)' failed");
}

}  // namespace
