/*
 * Tests FLXConstraint, which parses one item: an optional "name:=", a signed sum of flux names
 * with optional coefficients, '=', a value and ';'. A helper copies the parsed terms out through
 * noOfFluxes, flux and factor, so the tables can compare them with plain vectors. The tests cover
 * named and unnamed items, parse errors that keep the terms read so far, copy and assignment, and
 * the assertion on a term index outside the list.
 */
#include "flxdata/flxcstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parallel lists: fluxes[i] carries factors[i].
struct Terms {
  std::vector<std::string> fluxes;
  std::vector<double> factors;
};

Terms terms(const FLXConstraint& c) {
  Terms t;
  for (int i = 0; i < c.noOfFluxes(); ++i) {
    t.fluxes.push_back(c.flux(i).chars());
    t.factors.push_back(c.factor(i));
  }
  return t;
}

// An item without "name:=" takes its own text, up to but not including the ';', as its name.
TEST(FLXConstraint, ParsesNamedAndUnnamedItems) {
  struct Case {
    const char* text;
    const char* name;
    std::vector<std::string> fluxes;
    std::vector<double> factors;
    double value;
  };
  // "c:==5;" has no terms at all but still a value of 5.
  const Case cases[] = {
      {"c1:=2*fa-fb+0.5fc=4;", "c1", {"fa", "fb", "fc"}, {2, -1, 0.5}, 4},
      {"fa-fb=0;", "fa-fb=0", {"fa", "fb"}, {1, -1}, 0},
      {"-.5*fa=0;", "-.5*fa=0", {"fa"}, {-0.5}, 0},
      // The longest coefficient wins: "2.5*" rather than "2".
      {"c:=2.5*fa+3fb=-1.5;", "c", {"fa", "fb"}, {2.5, 3}, -1.5},
      // Leading digits of a name are read as its coefficient.
      {"2PG=0;", "2PG=0", {"PG"}, {2}, 0},
      {"c:=+fa-2*#b_1+_x9=7;", "c", {"fa", "#b_1", "_x9"}, {1, -2, 1}, 7},
      {"c:=fa2=3;", "c", {"fa2"}, {1}, 3},
      {"c:==5;", "c", {}, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXConstraint item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), "");
    EXPECT_EQ(std::string(item.constraintName().chars()), c.name);
    const Terms t = terms(item);
    EXPECT_EQ(t.fluxes, c.fluxes);
    EXPECT_EQ(t.factors, c.factors);
    EXPECT_DOUBLE_EQ(item.value(), c.value);
  }
}

// On an error the terms read up to the fault stay in the item.
TEST(FLXConstraint, Errors) {
  struct Case {
    const char* text;
    const char* error;
    std::vector<std::string> fluxes;
  };
  const Case cases[] = {
      // The exponent's "e" is read as one more term, so no "=" follows it.
      {"fa=1e-05;", ": '=' missing", {"fa", "e"}},
      {"c:=fa+fb;", ": '=' missing", {"fa", "fb"}},
      {"fa=3", ": ';' missing", {"fa"}},
  };
  // The fluxes are checked too, to show how far the parse got before the error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    FLXConstraint item(c.text, err);
    EXPECT_EQ(std::string(err.errorText().chars()), c.error);
    EXPECT_EQ(terms(item).fluxes, c.fluxes);
  }
}

// Both the assignment and the copy constructor must carry the name, the terms and the value.
TEST(FLXConstraint, CopiesEveryField) {
  FLXError err;
  const FLXConstraint item("c1:=2*fa-fb=4;", err);
  FLXConstraint assigned;
  assigned = item;
  const FLXConstraint copied(item);
  for (const FLXConstraint* c : {static_cast<const FLXConstraint*>(&assigned), &copied}) {
    EXPECT_EQ(std::string(c->constraintName().chars()), "c1");
    EXPECT_EQ(terms(*c).fluxes, (std::vector<std::string>{"fa", "fb"}));
    EXPECT_EQ(terms(*c).factors, (std::vector<double>{2, -1}));
    EXPECT_EQ(c->value(), 4);
  }
}

// Valid indices run from 0 to noOfFluxes() - 1, which is 0..1 here.
TEST(FLXConstraintDeathTest, TermIndexOutsideTheListStops) {
  FLXError err;
  const FLXConstraint item("fa-fb=0;", err);
  EXPECT_DEATH(item.flux(2), "Assertion `i >= 0 && i < noOfFluxes\\(\\)' failed");
  EXPECT_DEATH(item.factor(-1), "Assertion `i >= 0 && i < noOfFluxes\\(\\)' failed");
}

}  // namespace
