// The active-set method's line search (sqpsolver/linesearch.h): what one
// search tells of the values it met belongs to that search alone.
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
  const activeset::ActiveSetOptions options;
  activeset::ConstraintRows rows(p, options);
  const activeset::Vec shape{1.0};
  const activeset::StopRules stop(p, options, rows, shape);
  const activeset::ValueScale values(p);
  activeset::LineSearch search(values, options, stop);
  activeset::Iterates points(1);
  points.f = 1.0;
  points.g[1] = -2.0;
  const activeset::Vec d{1.0};

  // From x = 0 along +1: x = 1 is not a number, a shorter step is taken.
  double alpha = 1.0;
  ASSERT_EQ(search.search(points, d, -2.0, 1.0, alpha, options.maxBacktracks),
            activeset::LineSearch::Result::Accepted);
  EXPECT_LT(alpha, 0.6);
  EXPECT_TRUE(search.metNonFinite());

  // A step below the resolution of x met no value at all.
  alpha = 1e-300;
  EXPECT_EQ(search.search(points, d, -2.0, 1.0, alpha, options.maxBacktracks),
            activeset::LineSearch::Result::BelowResolution);
  EXPECT_FALSE(search.metNonFinite());
  EXPECT_EQ(stop.endOfFailedSearch(search.metNonFinite(), true, -2.0, search.noise()),
            SqpStatus::Converged);
}

}  // namespace
