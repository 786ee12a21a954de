// The working set's test of independence: a row that depends on the set's
// rows within rounding never joins it, also after reflections have turned Q
// so that the row's part inside the span is rounded.
#include "sqpsolver/workingset.h"

#include <gtest/gtest.h>

#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::LinearProblem;
using sqptest::Point;
using sqptest::Rows;

TEST(WorkingSet, ARowOfTheDirectionOfOneInTheSetIsNotIndependent) {
  // Three rows in the set turn Q; the fourth is the third again (a bound
  // written twice, its right-hand sides a hair apart), the fifth a
  // combination of the first two: neither is independent. A row outside
  // their span is.
  const Rows rows{{1, -0.4, 0.9, 0.2},   {0.3, 0.7, 0.1, -0.5}, {0.0, 0.6, -0.3, 0.8},
                  {0.0, 0.6, -0.3, 0.8}, {1.3, 0.3, 1.0, -0.3}, {0.2, 0.1, 0.4, 0.3}};
  LinearProblem p(sqptest::weightedSquares({1, 1, 1, 1}, {0, 0, 0, 0}), {0.1, 0.2, 0.3, 0.4}, rows,
                  Point(rows.size(), -1.0));
  const activeset::ActiveSetOptions options;
  activeset::ConstraintRows constraintRows(p, options);
  std::vector<double> x(p.x.begin(), p.x.end());
  constraintRows.readRows(x);
  activeset::WorkingSet set(constraintRows, options);
  set.clear();
  for (int i : {0, 1, 2}) {
    ASSERT_TRUE(set.independent(i)) << i;
    set.add(i);
  }
  EXPECT_FALSE(set.independent(3));
  EXPECT_FALSE(set.independent(4));
  EXPECT_TRUE(set.independent(5));
}

}  // namespace
