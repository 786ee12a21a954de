// The active-set method's line search (sqpsolver/linesearch.h): what one
// search tells of the values it met belongs to that search alone; a trial
// that does not lower f is no step.
#include "sqpsolver/linesearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/iterates.h"
#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/stoprules.h"
#include "sqpsolver/valuescale.h"

namespace {

// The parts a line search works with, for a problem of one variable of size 1.
struct OneVariableSearch {
  explicit OneVariableSearch(SqpProblem& p)
      : rows(p, options), stop(p, options, rows, shape), values(p), search(values, options, stop) {}
  const activeset::ActiveSetOptions options;
  activeset::ConstraintRows rows;
  const activeset::Vec shape{1.0};
  const activeset::StopRules stop;
  const activeset::ValueScale values;
  activeset::LineSearch search;
  activeset::Iterates points{1};
};

// f = (x - 1)^2, not a number beyond x = 0.6.
class NanBeyond : public SqpProblem {
 public:
  NanBeyond() {
    setSize(1, 0, 0);
    resetSolve();
  }
  void ef(const double x[], double& f) override {
    f = x[1] > 0.6 ? std::numeric_limits<double>::quiet_NaN() : (x[1] - 1) * (x[1] - 1);
  }
  void egradf(const double x[], double grad[]) override { grad[1] = 2 * (x[1] - 1); }
};

TEST(LineSearch, AValueThatIsNotANumberIsForgottenByTheNextSearch) {
  NanBeyond p;
  OneVariableSearch parts(p);
  parts.points.f = 1.0;
  parts.points.g[1] = -2.0;
  const activeset::Vec d{1.0};

  // From x = 0 along +1: x = 1 is not a number, a shorter step is taken.
  double alpha = 1.0;
  ASSERT_EQ(parts.search.search(parts.points, d, -2.0, 1.0, alpha, parts.options.maxBacktracks),
            activeset::LineSearch::Result::Accepted);
  EXPECT_LT(alpha, 0.6);
  EXPECT_TRUE(parts.search.metNonFinite());

  // A step below the resolution of x met no value at all.
  alpha = 1e-300;
  EXPECT_EQ(parts.search.search(parts.points, d, -2.0, 1.0, alpha, parts.options.maxBacktracks),
            activeset::LineSearch::Result::BelowResolution);
  EXPECT_FALSE(parts.search.metNonFinite());
  EXPECT_EQ(parts.stop.endOfFailedSearch(parts.search.metNonFinite(), true, -2.0, parts.search.noise()),
            SqpStatus::Converged);
}

// f = 1e20 + 1e-12 (x - 1)^2: flat within the rounding of f near x = 0.
class FlatWithinRounding : public SqpProblem {
 public:
  FlatWithinRounding() {
    setSize(1, 0, 0);
    resetSolve();
  }
  void ef(const double x[], double& f) override {
    ++icf;
    f = 1e20 + 1e-12 * (x[1] - 1) * (x[1] - 1);
  }
  void egradf(const double x[], double grad[]) override { grad[1] = 2e-12 * (x[1] - 1); }
};

TEST(LineSearch, ATrialOfThePointsValueIsNoStep) {
  // Along d = 1 from x = 0 with the slope -2e-12 every trial has the
  // point's value, 1e20, and so passes Armijo's test, whose decrease lies
  // below the rounding of f. No trial is a step: the search shortens the
  // step down to the resolution of x and fails, the point as it was. A
  // search that took a trial of the same value would take a step that lowers
  // nothing, and a fit at its rounding floor would go on so to its step limit.
  FlatWithinRounding p;
  OneVariableSearch parts(p);
  parts.points.f = 1e20;
  parts.points.g[1] = -2e-12;
  const activeset::Vec d{1.0};
  double alpha = 1.0;
  EXPECT_EQ(parts.search.search(parts.points, d, -2e-12, 1.0, alpha, parts.options.maxBacktracks),
            activeset::LineSearch::Result::Failed);
  EXPECT_GT(p.icf, 20);
  EXPECT_EQ(p.gradientCalls, 0);
  EXPECT_EQ(parts.points.f, 1e20);
}

}  // namespace
