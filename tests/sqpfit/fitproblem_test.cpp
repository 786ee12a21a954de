// The fit as a problem of the SQP solver (SqpFitProblem) on toy objectives
// that, like the flux fit's objective, test the rows as written and answer a
// point outside them with a penalty: known optima with active and inactive
// rows, a start outside the rows, a flat set, contradictory rows, no rows,
// repeated solves, and the trace lines of the callbacks.
#include "sqpfit/fitproblem.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "sqpsolver/donlp2.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

using sqptest::matrixOf;
using sqptest::Point;
using sqptest::Rows;
using sqptest::vectorOf;

// sum_j w_j (x_j - c_j)^2 over the points with A x - b >= 0 (no tolerance);
// elsewhere the largest double and a count of the penalty.
class PenalisedSquares : public ObjectiveFunction {
 public:
  PenalisedSquares(Point w, Point c, Rows a, Point b)
      : ObjectiveFunction(static_cast<int>(w.size())),
        _w(std::move(w)),
        _c(std::move(c)),
        _a(std::move(a)),
        _b(std::move(b)),
        _g(static_cast<int>(_w.size())) {}

  int penalties = 0;
  int gradients = 0;

  Vector<double>* getGradient(const Model<double>& m) override {
    ++gradients;
    for (int j = 0; j < nparam; ++j) _g[j] = 2.0 * _w[j] * (m[j] - _c[j]);
    return &_g;
  }

 protected:
  double realPerformance(const Model<long>&) override { return 0.0; }
  double realPerformance(const Model<double>& m) override {
    for (std::size_t i = 0; i < _a.size(); ++i) {
      double s = 0.0;
      for (int j = 0; j < nparam; ++j) s += _a[i][j] * m[j];
      if (s - _b[i] < 0.0) {
        ++penalties;
        return DBL_MAX;
      }
    }
    double f = 0.0;
    for (int j = 0; j < nparam; ++j) f += _w[j] * (m[j] - _c[j]) * (m[j] - _c[j]);
    return f;
  }

 private:
  Point _w, _c;
  Rows _a;
  Point _b;
  Vector<double> _g;
};

// A fit of the objective under the rows, from a start point.
struct Fit {
  Fit(Point w, Point c, const Rows& a, const Point& b)
      : objective(w, c, a, b),
        A(matrixOf(a, static_cast<int>(w.size()))),
        rhs(vectorOf(b)),
        problem(objective, A, rhs, trace) {}

  std::vector<double> oneBased(const Point& p) const {
    std::vector<double> x{0.0};
    x.insert(x.end(), p.begin(), p.end());
    return x;
  }
  // The smallest slack of the rows as written at the end point.
  double smallestSlack() const {
    double smallest = HUGE_VAL;
    for (int i = 0; i < A.size(0); ++i) {
      double s = -rhs(i);
      for (int j = 0; j < A.size(1); ++j) s += A(i, j) * problem.x[j + 1];
      smallest = std::min(smallest, s);
    }
    return smallest;
  }

  PenalisedSquares objective;
  LaGenMatDouble A;
  LaVectorDouble rhs;
  std::ostringstream trace;
  SqpFitProblem problem;
};

struct OptimumCase {
  const char* name;
  Point w, c;
  Rows a;
  Point b;
  Point start;
  Point optimum;
};

TEST(SqpFitProblem, ReachesTheKnownOptimumWithoutMeetingThePenalty) {
  const OptimumCase cases[] = {
      // The minimiser (3, 3) lies outside x1 + x2 <= 4 and x1 <= 1.5: the
      // optimum is the corner (1.5, 2.5) for equal weights; x2 >= 0 inactive.
      {"active corner",
       {1, 1},
       {3, 3},
       {{-1, -1}, {-1, 0}, {0, 1}},
       {-4, -1.5, 0},
       {0, 0},
       {1.5, 2.5}},
      // One active row x1 + x2 >= 2 from the minimiser (0, 0) with weights 1
      // and 3: the optimum (1.5, 0.5); the bound x1 <= 10 stays inactive.
      {"one active row", {1, 3}, {0, 0}, {{1, 1}, {-1, 0}}, {2, -10}, {5, 5}, {1.5, 0.5}},
      // The minimiser satisfies every row: it is the optimum.
      {"inactive rows",
       {2, 1, 1},
       {1, -2, 0.5},
       {{1, 0, 0}, {0, -1, 0}},
       {0, -4},
       {1, 1, 1},
       {1, -2, 0.5}},
      // A row of a dependent flux at the optimum: x1 - x2 >= 0.25, bounds 0 <= x.
      {"general row",
       {1, 1},
       {0, 1},
       {{1, -1}, {1, 0}, {0, 1}},
       {0.25, 0, 0},
       {2, 0},
       {0.625, 0.375}},
  };
  for (const OptimumCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fit fit(c.w, c.c, c.a, c.b);
    std::ostringstream out;
    ASSERT_TRUE(fit.problem.setStart(fit.oneBased(c.start), out));
    // The start point satisfies the rows; one on a row moves inside by the
    // margin, without a line.
    EXPECT_EQ(out.str(), "");
    for (std::size_t j = 0; j < c.start.size(); ++j)
      EXPECT_NEAR(fit.problem.x[j + 1], c.start[j], 1e-8);
    const SqpStatus status = donlp2(fit.problem);
    EXPECT_EQ(status, SqpStatus::Converged) << fit.problem.statusLine();
    for (std::size_t j = 0; j < c.optimum.size(); ++j)
      EXPECT_NEAR(fit.problem.x[j + 1], c.optimum[j], 1e-7);
    EXPECT_EQ(fit.objective.penalties, 0);
    EXPECT_GE(fit.smallestSlack(), 0.0);
    EXPECT_EQ(fit.problem.icf, fit.objective.iterations());
    EXPECT_EQ(fit.problem.icgf, fit.objective.gradients);
    EXPECT_EQ(fit.problem.tau0, 0.0001);
    EXPECT_EQ(fit.problem.te2, 1);
  }
}

TEST(SqpFitProblem, StartOutsideTheRowsIsMovedAndTheFitGoesOn) {
  // From (0, 0) onto x1 + x2 >= 2: the nearest point (1, 1) at sqrt(2); the
  // minimiser (-1, 2) of the objective lies outside too: the optimum is its
  // projection (-0.5, 2.5).
  Fit fit({1, 1}, {-1, 2}, {{1, 1}}, {2});
  std::ostringstream out;
  ASSERT_TRUE(fit.problem.setStart(fit.oneBased({0, 0}), out));
  EXPECT_TRUE(fit.problem.start().moved);
  EXPECT_NEAR(fit.problem.start().distance, std::sqrt(2.0), 1e-7);
  std::ostringstream expected;
  expected << "Start point moved by " << fit.problem.start().distance
           << " onto the flux inequalities (smallest slack before: -2)\n";
  EXPECT_EQ(out.str(), expected.str());
  EXPECT_GT(fit.problem.x[1] + fit.problem.x[2] - 2.0, 0.0);

  EXPECT_EQ(donlp2(fit.problem), SqpStatus::Converged) << fit.problem.statusLine();
  EXPECT_NEAR(fit.problem.x[1], -0.5, 1e-7);
  EXPECT_NEAR(fit.problem.x[2], 2.5, 1e-7);
  EXPECT_EQ(fit.objective.penalties, 0);
}

TEST(SqpFitProblem, SolverRowsCarryAMarginExceptWhereTheRowsLeaveNoRoom) {
  // 2 x1 >= 1: the solver sees 2 x1 >= 1 + 1e-9 (1 + 2).
  Fit room({1}, {0}, {{2}}, {1});
  std::ostringstream out;
  ASSERT_TRUE(room.problem.setStart(room.oneBased({1}), out));
  EXPECT_NEAR(room.problem.solverRhs()(0), 1.0 + 3e-9, 1e-15);
  ASSERT_EQ(donlp2(room.problem), SqpStatus::Converged) << room.problem.statusLine();
  EXPECT_NEAR(room.problem.x[1], 0.5, 1e-8);
  EXPECT_GT(2.0 * room.problem.x[1] - 1.0, 0.0);
  EXPECT_EQ(room.objective.penalties, 0);

  // x1 >= 1 and x1 <= 1: a flat set; the rows go to the solver as written and
  // the start point is moved onto it.
  Fit flat({1, 1}, {0, 0}, {{1, 0}, {-1, 0}}, {1, -1});
  ASSERT_TRUE(flat.problem.setStart(flat.oneBased({3, 2}), out));
  EXPECT_EQ(flat.problem.solverRhs()(0), 1.0);
  EXPECT_EQ(flat.problem.solverRhs()(1), -1.0);
  EXPECT_NEAR(flat.problem.x[1], 1.0, 1e-9);
  EXPECT_EQ(flat.problem.x[2], 2.0);
}

// Rows that pin free variables (two rows on one; three that pin two, as a
// zero uptake pins the fluxes it feeds): the start point lands on them, the
// other rows keep their margin, and the fit keeps the pinned variables at
// their rows' values without meeting the objective's penalty, which tests the
// rows as written.
TEST(SqpFitProblem, PinnedVariablesAreFittedWhereTheirRowsPutThem) {
  const OptimumCase cases[] = {
      {"0 <= x2 and 0 >= x2",
       {1, 1},
       {3, 2},
       {{0, 1}, {0, -1}, {-1, -1}},
       {0, 0, -10},
       {1, 1},
       {3, 0}},
      {"x1 >= 0, x2 >= 0, x1 + x2 <= 0",
       {1, 1, 1},
       {1, 2, 3},
       {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}, {0, 0, 1}},
       {0, 0, 0, -5},
       {1, 1, 1},
       {0, 0, 3}},
  };
  for (const OptimumCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fit fit(c.w, c.c, c.a, c.b);
    std::ostringstream out;
    ASSERT_TRUE(fit.problem.setStart(fit.oneBased(c.start), out));
    EXPECT_EQ(out.str().find("Start point moved by "), 0u);
    // The last row has room: raised by the margin; the pinning rows as written.
    const int last = static_cast<int>(c.b.size()) - 1;
    for (int i = 0; i < last; ++i) EXPECT_EQ(fit.problem.solverRhs()(i), c.b[i]);
    EXPECT_GT(fit.problem.solverRhs()(last), c.b[last]);
    for (std::size_t j = 0; j < c.optimum.size(); ++j) {
      if (c.optimum[j] == 0.0) {
        EXPECT_EQ(fit.problem.x[j + 1], 0.0) << "start " << j;
      }
    }
    EXPECT_EQ(donlp2(fit.problem), SqpStatus::Converged) << fit.problem.statusLine();
    for (std::size_t j = 0; j < c.optimum.size(); ++j) {
      if (c.optimum[j] == 0.0) {
        EXPECT_EQ(fit.problem.x[j + 1], 0.0) << "end " << j;
      } else {
        EXPECT_NEAR(fit.problem.x[j + 1], c.optimum[j], 1e-7) << "end " << j;
      }
    }
    EXPECT_EQ(fit.objective.penalties, 0);
    EXPECT_GE(fit.smallestSlack(), 0.0);
  }
}

TEST(SqpFitProblem, ContradictoryRowsRefuseTheStartPoint) {
  // x1 >= 2 and x1 <= 1.
  Fit fit({1}, {0}, {{1}, {-1}}, {2, -1});
  std::ostringstream out;
  EXPECT_FALSE(fit.problem.setStart(fit.oneBased({0.5}), out));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(fit.problem.start().status, SqpStatus::Infeasible);
  EXPECT_EQ(fit.problem.x, fit.oneBased({0.5}));
}

TEST(SqpFitProblem, WithoutRowsTheSolverNeverCallsEg) {
  Fit fit({1, 2}, {3, -4}, {}, {});
  EXPECT_EQ(fit.problem.ng, 0);
  std::ostringstream out;
  ASSERT_TRUE(fit.problem.setStart(fit.oneBased({0, 0}), out));
  EXPECT_EQ(donlp2(fit.problem), SqpStatus::Converged) << fit.problem.statusLine();
  EXPECT_NEAR(fit.problem.x[1], 3.0, 1e-7);
  EXPECT_NEAR(fit.problem.x[2], -4.0, 1e-7);
  EXPECT_EQ(fit.trace.str().find("EG:"), std::string::npos);
  EXPECT_NE(fit.trace.str().find("EF: "), std::string::npos);
}

TEST(SqpFitProblem, RepeatedSolvesFromNewStartsAreIndependent) {
  Fit fit({1, 1}, {3, 3}, {{-1, -1}, {-1, 0}}, {-4, -1.5});
  std::ostringstream out;
  std::vector<double> first;
  for (const Point& start : {Point{0, 0}, Point{-3, 1}, Point{0, 0}}) {
    ASSERT_TRUE(fit.problem.setStart(fit.oneBased(start), out));
    ASSERT_EQ(donlp2(fit.problem), SqpStatus::Converged) << fit.problem.statusLine();
    EXPECT_NEAR(fit.problem.x[1], 1.5, 1e-7);
    EXPECT_NEAR(fit.problem.x[2], 2.5, 1e-7);
    if (first.empty()) {
      first = fit.problem.x;
    } else if (start == Point{0, 0}) {
      EXPECT_EQ(fit.problem.x, first);  // the same start gives the same end
    }
  }
  EXPECT_EQ(fit.objective.penalties, 0);
}

TEST(SqpFitProblem, CallbacksWriteTheirTraceLines) {
  Fit fit({1, 1}, {0, 0}, {{1, -2}, {0, 1}}, {0.5, 0});
  const double x[] = {0.0, 1.5, 0.25};
  double f = 0.0;
  fit.problem.ef(x, f);
  EXPECT_EQ(f, 2.3125);
  double g = 0.0;
  fit.problem.eg(1, x, g);
  // 1.5 - 0.5 - (0.5 + 1e-9 * 3.5)
  EXPECT_DOUBLE_EQ(g, 0.5 - 3.5e-9);
  double grad[3] = {0.0, 0.0, 0.0};
  fit.problem.egradf(x, grad);
  EXPECT_EQ(grad[1], 3.0);
  EXPECT_EQ(grad[2], 0.5);
  fit.problem.egradg(1, x, grad);
  EXPECT_EQ(grad[1], 1.0);
  EXPECT_EQ(grad[2], -2.0);
  EXPECT_EQ(fit.problem.icf, 1);
  EXPECT_EQ(fit.problem.icgf, 1);
  EXPECT_EQ(fit.trace.str(),
            "EF: 2.3125  1.5 0.25 \n"
            "EG:\ti: 1 gxi: 0.5 x: 1.5 0.25 \n"
            "\nModel for grob32:\n1.5 0.25 \n\n\n");
}

}  // namespace
