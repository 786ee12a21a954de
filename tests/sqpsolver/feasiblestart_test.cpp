// The move of a start point onto linear inequalities A x >= b: distances
// computed by hand, a start that already satisfies the rows, rows that leave
// no room (found, and the move landing on them), contradictory rows, and a
// fit that starts outside its rows.
#include "sqpsolver/feasiblestart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sqpsolver/donlp2.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::matrixOf;
using sqptest::Point;
using sqptest::Rows;
using sqptest::vectorOf;

// 1-based start vector as the solver takes it.
std::vector<double> oneBased(const Point& p) {
  std::vector<double> x{0.0};
  x.insert(x.end(), p.begin(), p.end());
  return x;
}

struct MoveCase {
  const char* name;
  Rows a;
  Point b;
  Point start;
  Point nearest;
  double distance;
};

TEST(FeasibleStart, MovesToTheNearestPointAtTheDistanceComputedByHand) {
  const MoveCase cases[] = {
      // Onto x1 + x2 >= 2 from the origin: (1, 1), sqrt(2).
      {"one row", {{1, 1}}, {2}, {0, 0}, {1, 1}, std::sqrt(2.0)},
      // Onto x1 >= 1 and x2 >= 2: the corner (1, 2), sqrt(5).
      {"two rows", {{1, 0}, {0, 1}}, {1, 2}, {0, 0}, {1, 2}, std::sqrt(5.0)},
      // The projection onto x1 + x2 >= 2 alone, (1, 1), breaks x1 <= 0.5: the
      // nearest point is the corner (0.5, 1.5), sqrt(0.25 + 2.25).
      {"corner", {{1, 1}, {-1, 0}}, {2, -0.5}, {0, 0}, {0.5, 1.5}, std::sqrt(2.5)},
      // Rows the start satisfies stay inactive: x3 is not moved.
      {"inactive row", {{1, 0, 0}, {0, 0, 1}}, {3, -10}, {-1, 7, 4}, {3, 7, 4}, 4.0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.start.size());
    const FeasibleStart s = moveIntoFeasible(matrixOf(c.a, n), vectorOf(c.b), oneBased(c.start));
    EXPECT_EQ(s.status, SqpStatus::Converged);
    EXPECT_TRUE(s.moved);
    EXPECT_NEAR(s.distance, c.distance, 1e-7);
    ASSERT_EQ(s.x.size(), c.start.size() + 1);
    EXPECT_EQ(s.x[0], 0.0);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(s.x[j + 1], c.nearest[j], 1e-7);
    // Strictly inside, by the margin.
    EXPECT_GT(s.minSlack, 0.0);
    EXPECT_LT(s.minSlack, 1e-7);
  }
}

TEST(FeasibleStart, AStartFarFromTheRowsStillReachesThem) {
  // Bounds 1e-4 <= x_j <= 1000, x0 >= -300 and 2 x2 - x3 >= -300, from a
  // start thousands away: SLSQP from the start stops short of the rows, so
  // the move starts again from a point of the rows. The nearest point is
  // (1e-4, 1000, 350, 1000), at 3851.30.
  Rows a;
  Point b;
  for (int j = 0; j < 4; ++j) {
    Point lower(4, 0.0), upper(4, 0.0);
    lower[j] = 1;
    upper[j] = -1;
    a.push_back(lower);
    b.push_back(1e-4);
    a.push_back(upper);
    b.push_back(-1000);
  }
  a.push_back({1, 0, 0, 0});
  b.push_back(-300);
  a.push_back({0, 0, 2, -1});
  b.push_back(-300);
  const FeasibleStart s =
      moveIntoFeasible(matrixOf(a, 4), vectorOf(b), oneBased({-2100, 2200, -2300, 2400}));
  ASSERT_EQ(s.status, SqpStatus::Converged);
  EXPECT_GE(s.minSlack, 0.0);
  EXPECT_LE(s.distance, 1.01 * 3851.298);
}

TEST(FeasibleStart, StartThatSatisfiesTheRowsStays) {
  const Point starts[] = {{1, 1}, {3, 0.5}};  // on the row, inside it
  for (const Point& start : starts) {
    const FeasibleStart s = moveIntoFeasible(matrixOf({{1, 1}}, 2), vectorOf({2}), oneBased(start));
    EXPECT_EQ(s.status, SqpStatus::Converged);
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(s.distance, 0.0);
    EXPECT_EQ(s.x, oneBased(start));
    EXPECT_GE(s.minSlack, 0.0);
  }
  // No rows at all.
  const FeasibleStart none = moveIntoFeasible(LaGenMatDouble(0, 2), LaVectorDouble(0), {0, 4, 5});
  EXPECT_EQ(none.status, SqpStatus::Converged);
  EXPECT_FALSE(none.moved);
  EXPECT_EQ(none.minSlack, 0.0);
}

TEST(FeasibleStart, RowsWithoutRoomStillGiveTheNearestPoint) {
  // x1 >= 1 and x1 <= 1 leave the line x1 = 1; from (0, 3) the distance is 1.
  const FeasibleStart s =
      moveIntoFeasible(matrixOf({{1, 0}, {-1, 0}}, 2), vectorOf({1, -1}), oneBased({0, 3}));
  EXPECT_EQ(s.status, SqpStatus::Converged);
  EXPECT_TRUE(s.moved);
  EXPECT_NEAR(s.distance, 1.0, 1e-9);
  // On the rows: the bound's value exactly.
  EXPECT_EQ(s.x[1], 1.0);
  EXPECT_NEAR(s.x[2], 3.0, 1e-9);
  EXPECT_EQ(s.minSlack, 0.0);
}

// Rows that every point satisfying them meets: found among the rows, the
// others keep their margin, and the move lands on the pinned ones with slack
// 0 (a pinned variable takes its rows' value exactly).
TEST(FeasibleStart, RowsThatPinVariablesLeaveNoRoomAndTheMoveLandsOnThem) {
  struct Case {
    const char* name;
    Rows a;
    Point b;
    Point start;
    std::vector<bool> noRoom;
    Point pinned;  // the pinned variables' values; NaN for a free one
  };
  const double free = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // 2.5 <= x2 <= 2.5 beside x1 + x2 <= 10.
      {"a variable pinned by two rows",
       {{0, 1}, {0, -1}, {-1, -1}},
       {2.5, -2.5, -10},
       {1, 1},
       {true, true, false},
       {free, 2.5}},
      // x1 >= 0, x2 >= 0 and x1 + x2 <= 0 (a zero uptake split in two) pin
      // both; x3 >= -5 leaves room.
      {"rows that pin two variables together",
       {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}, {0, 0, 1}},
       {0, 0, 0, -5},
       {1, 1, -7},
       {true, true, true, false},
       {0, 0, free}},
      {"every row with room", {{1, 0}, {0, 1}}, {0, 0}, {-1, -1}, {false, false}, {free, free}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.start.size());
    const LaGenMatDouble A = matrixOf(c.a, n);
    const LaVectorDouble b = vectorOf(c.b);
    const std::vector<bool> noRoom = rowsWithoutRoom(A, b, oneBased(c.start));
    EXPECT_EQ(noRoom, c.noRoom);
    const LaVectorDouble raised = rowsWithMargin(A, b, noRoom);
    for (int i = 0; i < b.size(); ++i) {
      if (noRoom[static_cast<std::size_t>(i)]) {
        EXPECT_EQ(raised(i), b(i));
      } else {
        EXPECT_GT(raised(i), b(i));
      }
    }
    const FeasibleStart s = moveIntoFeasible(A, raised, oneBased(c.start));
    ASSERT_EQ(s.status, SqpStatus::Converged);
    EXPECT_TRUE(s.moved);
    // On the pinned rows (slack 0), inside the others by the margin.
    const bool pinned = std::find(noRoom.begin(), noRoom.end(), true) != noRoom.end();
    if (pinned) {
      EXPECT_EQ(s.minSlack, 0.0);
    } else {
      EXPECT_GT(s.minSlack, 0.0);
    }
    for (int j = 0; j < n; ++j) {
      if (!std::isnan(c.pinned[j])) {
        EXPECT_EQ(s.x[j + 1], c.pinned[j]) << "variable " << j;
      }
    }
  }
  // No point satisfies x1 >= 1 and x1 <= 0: nothing flagged.
  EXPECT_EQ(rowsWithoutRoom(matrixOf({{1}, {-1}}, 1), vectorOf({1, 0}), oneBased({0})),
            (std::vector<bool>{false, false}));
}

TEST(FeasibleStart, OntoTheRowsWithTheirMarginOrAsWritten) {
  // x1 >= 1 alone leaves room: the point lies inside the raised row.
  LaVectorDouble rhs;
  FeasibleStart s = moveOntoRows(matrixOf({{1, 0}}, 2), vectorOf({1}), oneBased({0, 3}), rhs);
  ASSERT_EQ(s.status, SqpStatus::Converged);
  ASSERT_EQ(rhs.size(), 1);
  EXPECT_EQ(rhs(0), rowsWithMargin(matrixOf({{1, 0}}, 2), vectorOf({1}))(0));
  EXPECT_GT(rhs(0), 1.0);
  EXPECT_GE(s.x[1], rhs(0) - 1e-12);
  // x1 >= 1 and x1 <= 1 leave no room for the margin: the rows as written.
  s = moveOntoRows(matrixOf({{1, 0}, {-1, 0}}, 2), vectorOf({1, -1}), oneBased({0, 3}), rhs);
  ASSERT_EQ(s.status, SqpStatus::Converged);
  ASSERT_EQ(rhs.size(), 2);
  EXPECT_EQ(rhs(0), 1.0);
  EXPECT_EQ(rhs(1), -1.0);
  EXPECT_NEAR(s.x[1], 1.0, 1e-9);
  // Contradictory rows: no point either way.
  s = moveOntoRows(matrixOf({{1, 0}, {-1, 0}}, 2), vectorOf({1, 0}), oneBased({0, 0}), rhs);
  EXPECT_EQ(s.status, SqpStatus::Infeasible);
}

TEST(FeasibleStart, ARowOfOneEntryBoundsItsVariable) {
  const struct {
    Point row;
    int variable;
  } cases[] = {{{2}, 0}, {{0, -0.5, 0}, 1}, {{1, 0, 1}, -1}, {{0, 0}, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(boundVariable(c.row.data(), static_cast<int>(c.row.size())), c.variable);
}

TEST(FeasibleStart, ContradictoryRowsAreReportedAndTheStartKept) {
  struct Case {
    const char* name;
    Rows a;
    Point b;
  };
  const Case cases[] = {
      {"x1 >= 1 and x1 <= 0", {{1, 0}, {-1, 0}}, {1, 0}},
      {"x1 + x2 >= 3, x1 <= 1, x2 <= 1", {{1, 1}, {-1, 0}, {0, -1}}, {3, -1, -1}},
      {"a row without entries: 0 >= 1", {{0, 0}, {1, 0}}, {1, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FeasibleStart s = moveIntoFeasible(matrixOf(c.a, 2), vectorOf(c.b), oneBased({0, 0}));
    EXPECT_EQ(s.status, SqpStatus::Infeasible);
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(s.x, oneBased({0, 0}));
  }
}

TEST(FeasibleStart, StartThatIsNotANumberFails) {
  const FeasibleStart s = moveIntoFeasible(matrixOf({{1, 1}}, 2), vectorOf({2}),
                                           {0, std::numeric_limits<double>::quiet_NaN(), 0});
  EXPECT_EQ(s.status, SqpStatus::Failure);
  EXPECT_FALSE(s.moved);
}

TEST(FeasibleStart, StartOutsideTheRowsIsMovedThenSolved) {
  // The quadratic of the solver tests from (5, 5, -2), which breaks
  // x1 + x2 <= 4 and x3 >= 0: moved to (2, 2, 0) at distance sqrt(9 + 9 + 4),
  // then solved to (2.2, 1.8, 0).
  const Rows a{{-1, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 1}};
  const Point b{-4, 0, 0, -10};
  sqptest::LinearProblem p(sqptest::weightedSquares({1, 4, 1}, {3, 2, -1}), {5, 5, -2}, a, b);
  const FeasibleStart s = moveIntoFeasible(matrixOf(a, 3), vectorOf(b), p.x);
  ASSERT_EQ(s.status, SqpStatus::Converged);
  EXPECT_TRUE(s.moved);
  EXPECT_NEAR(s.distance, std::sqrt(22.0), 1e-7);
  p.x = s.x;
  EXPECT_EQ(donlp2(p), SqpStatus::Converged);
  // The solver never left the rows.
  ASSERT_FALSE(p.valuePoints.empty());
  for (const Point& q : p.valuePoints) EXPECT_GE(p.smallestSlack(q), -1e-12);
  EXPECT_NEAR(p.x[1], 2.2, 1e-8);
  EXPECT_NEAR(p.x[2], 1.8, 1e-8);
  EXPECT_NEAR(p.x[3], 0.0, 1e-8);
}

}  // namespace
