// The measurements a fit cannot weight: a deviation 0, none or not a number,
// too small for the inverse of its variance or too large for its variance;
// each named on a line of its own. A negative deviation weighs as its size:
// the variance is its square.
#include "fdbdata/measweights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/fdbdata/cum_test_util.h"

using namespace cumtest;

namespace {

std::vector<String> names(const std::vector<const char*>& v) {
  return std::vector<String>(v.begin(), v.end());
}

TEST(MeasurementWeights, EachMeasurementThatCannotBeWeightedIsNamed) {
  struct Case {
    double deviation;
    const char* expected;  // after "the measurement 'm' has the "
  } cases[] = {
      {0.1, nullptr},
      {-0.1, nullptr},
      {1e-150, nullptr},  // variance 1e-300: its inverse is finite
      {-1e-150, nullptr},
      {0.0, "variance 0; every measurement needs a deviation above 0.\n"},
      {-0.0, "variance 0; every measurement needs a deviation above 0.\n"},
      {NAN, "variance nan; every measurement needs a deviation above 0.\n"},
      // 1e-320, a variance of subnormal size, and 0 after rounding: too
      // small either way.
      {1e-160,
       "deviation 1e-160, too small to weight it: the inverse of its variance is not a finite "
       "number.\n"},
      {-1e-160,
       "deviation -1e-160, too small to weight it: the inverse of its variance is not a finite "
       "number.\n"},
      {1e-200,
       "deviation 1e-200, too small to weight it: the inverse of its variance is not a finite "
       "number.\n"},
      {1e-308,
       "deviation 1e-308, too small to weight it: the inverse of its variance is not a finite "
       "number.\n"},
      // 1.34e154 squared is just below the largest double; from 1.35e154 on
      // the square overflows.
      {1.34e154, nullptr},
      {-1.34e154, nullptr},
      {1.35e154,
       "deviation 1.35e+154, too large to weight it: its variance is not a finite number.\n"},
      {-1e200, "deviation -1e+200, too large to weight it: its variance is not a finite number.\n"},
      {1e308, "deviation 1e+308, too large to weight it: its variance is not a finite number.\n"},
      {INFINITY, "deviation inf, too large to weight it: its variance is not a finite number.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation);
    const std::string expected =
        c.expected == nullptr ? "" : std::string("the measurement 'm' has the ") + c.expected;
    EXPECT_EQ(unweightableMeasurements("", names({"m"}), {c.deviation}), expected);
  }
  // One line per measurement, in order, each with the prefix.
  EXPECT_EQ(
      unweightableMeasurements("Reference model: ", names({"A:a", "B:b", "mw"}), {0.0, -0.01, 0.0}),
      "Reference model: the measurement 'A:a' has the variance 0; every measurement needs "
      "a deviation above 0.\n"
      "Reference model: the measurement 'mw' has the variance 0; every measurement needs "
      "a deviation above 0.\n");
  EXPECT_EQ(unweightableMeasurements("", names({}), {}), "");
}

// cum_network.flx: cumomer measurements D:m1 (0.02), D:m2 (none), B:$1x
// (0.01); flux measurements mv2, mupg, mv2b (0.1, 0.2, 0.3).
TEST(ModelMeasurementWeights, CumomerThenFluxMeasurements) {
  std::string text = str(FLXReader(String(fixturePath("cum_network.flx").c_str())).read());
  const std::unique_ptr<Built> b = buildFromText(text);
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const char* const line =
      "the measurement 'D:m2' has the variance 0; every measurement needs a deviation above 0.\n";
  EXPECT_EQ(unweightableMeasurements("sqpfit: ", b->model), std::string("sqpfit: ") + line);

  const std::string from = "mupg:=upg=0.7+-0.2;";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "mupg:=upg=0.7+-1e-200;");
  const std::unique_ptr<Built> f = buildFromText(text);
  ASSERT_TRUE(!f->err) << str(f->err.errorText());
  EXPECT_EQ(unweightableMeasurements("", f->model),
            std::string(line) +
                "the measurement 'mupg' has the deviation 1e-200, too small to weight it: the "
                "inverse of its variance is not a finite number.\n");
  EXPECT_EQ(unweightableMeasurements("", f->model, true), line);

  text.replace(text.find("mupg:=upg=0.7+-1e-200;"), 22, "mupg:=upg=0.7+-1e200;");
  const std::unique_ptr<Built> h = buildFromText(text);
  ASSERT_TRUE(!h->err) << str(h->err.errorText());
  EXPECT_EQ(unweightableMeasurements("", h->model),
            std::string(line) +
                "the measurement 'mupg' has the deviation 1e+200, too large to weight it: its "
                "variance is not a finite number.\n");
}

}  // namespace
