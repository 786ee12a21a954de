// The problem data of the SQP solver: sizes and arrays, the status line, the
// status texts, and the solver notice.
#include "sqpsolver/sqpproblem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sqpsolver/notice.h"
#include "tests/sqpsolver/testproblem.h"

namespace {

// setSize(3, 1, 2) gives x four entries and each gunit row four entries, so indices 1 to 3 hold
// the three variables; the first gunit row reads -1 throughout, the second and third read 0.
TEST(SqpProblem, SetSizeShapesTheOneBasedArrays) {
  sqptest::LinearProblem p(sqptest::rosenbrock(), {0, 0});
  p.setSize(3, 1, 2);
  EXPECT_EQ(p.n, 3);
  EXPECT_EQ(p.nh, 1);
  EXPECT_EQ(p.ng, 2);
  EXPECT_EQ(p.x, std::vector<double>(4, 0.0));
  EXPECT_EQ(p.gunit[1], std::vector<int>(4, -1));
  EXPECT_EQ(p.gunit[2], std::vector<int>(4, 0));
  EXPECT_EQ(p.gunit[3], std::vector<int>(4, 0));
}

// A fresh problem reports "not run" with zero counts and f = 0 before any field is set.
TEST(SqpProblem, StatusLine) {
  sqptest::LinearProblem p(sqptest::rosenbrock(), {0, 0});
  EXPECT_EQ(p.statusLine(),
            "SQP status: not run; 0 steps, 0 objective and 0 gradient evaluations, f = 0");
  struct Case {
    SqpStatus status;
    const char* line;
  };
  const Case cases[] = {
      {SqpStatus::Converged,
       "SQP status: converged; 12 steps, 15 objective and 12 gradient evaluations, f = 4.9375"},
      {SqpStatus::IterationLimit,
       "SQP status: stopped at the step limit; 12 steps, 15 objective and 12 gradient "
       "evaluations, f = 4.9375"},
      {SqpStatus::Roundoff,
       "SQP status: stopped, rounding errors limit the progress; 12 steps, 15 objective and 12 "
       "gradient evaluations, f = 4.9375"},
      {SqpStatus::Infeasible,
       "SQP status: stopped, the constraints are violated; 12 steps, 15 objective and 12 "
       "gradient evaluations, f = 4.9375, constraint violation 0.25"},
      {SqpStatus::NonFinite,
       "SQP status: failed, the objective or its gradient is not a finite number; 12 steps, 15 "
       "objective and 12 gradient evaluations, f = 4.9375"},
      {SqpStatus::Failure,
       "SQP status: failed; 12 steps, 15 objective and 12 gradient evaluations, f = 4.9375"},
  };
  // These counters are set once and shared by every case; constraintViolation is set too, yet only
  // the Infeasible line prints it.
  p.gradientCalls = 12;
  p.icf = 15;
  p.icgf = 12;
  p.fx = 4.9375;
  p.constraintViolation = 0.25;
  for (const Case& c : cases) {
    p.status = c.status;
    EXPECT_EQ(p.statusLine(), c.line);
  }
  // A known optimality error goes on the line of a roundoff stop, and of a
  // converged end that it showed; a converged end shown otherwise names its
  // own test and figures.
  p.optimalityError = 0.0125;
  // An optimality error and tolerance set here appear on the Roundoff line without any convergence
  // kind chosen.
  p.optimalityTolerance = 4.9375e-12;
  p.status = SqpStatus::Roundoff;
  EXPECT_EQ(
      p.statusLine(),
      "SQP status: stopped, rounding errors limit the progress; 12 steps, 15 objective and 12 "
      "gradient evaluations, f = 4.9375, optimality error 0.0125 (tolerance 4.9375e-12)");
  // With convergence still None, a Converged line ignores the optimality error and matches the
  // plain line from cases[0].
  p.status = SqpStatus::Converged;
  EXPECT_EQ(p.statusLine(), cases[0].line);
  const std::string head =
      "SQP status: converged; 12 steps, 15 objective and 12 gradient evaluations, f = 4.9375";
  // Each convergence kind appends its own text to the same head: the optimality figures here,
  // convergenceValue and convergenceBound below.
  p.convergence = SqpConvergence::OptimalityError;
  EXPECT_EQ(p.statusLine(), head + ", optimality error 0.0125 (tolerance 4.9375e-12)");
  p.convergence = SqpConvergence::StepBelowResolution;
  p.convergenceValue = 2.5e-13;
  p.convergenceBound = 1e-10;
  EXPECT_EQ(p.statusLine(), head + ", step below the resolution of x: 2.5e-13 (resolution 1e-10)");
  p.convergence = SqpConvergence::DecreaseWithinNoise;
  p.convergenceValue = 3e-15;
  p.convergenceBound = 4e-15;
  EXPECT_EQ(p.statusLine(), head + ", promised decrease 3e-15 within the noise of f (4e-15)");
  // resetSolve puts -1 back into optimalityError and optimalityTolerance and None into
  // convergence.
  p.resetSolve();
  EXPECT_EQ(p.optimalityError, -1.0);
  EXPECT_EQ(p.optimalityTolerance, -1.0);
  EXPECT_EQ(p.convergence, SqpConvergence::None);
}

// Of the six statuses checked, only Converged counts as not failed; a roundoff or step-limit stop
// counts as failed.
TEST(SqpProblem, FailedStatuses) {
  EXPECT_FALSE(sqpFailed(SqpStatus::Converged));
  EXPECT_TRUE(sqpFailed(SqpStatus::Roundoff));
  EXPECT_TRUE(sqpFailed(SqpStatus::IterationLimit));
  EXPECT_TRUE(sqpFailed(SqpStatus::Infeasible));
  EXPECT_TRUE(sqpFailed(SqpStatus::NonFinite));
  EXPECT_TRUE(sqpFailed(SqpStatus::Failure));
}

// The notice is split on newlines; at least three lines leave a body between the two frame lines.
TEST(SqpProblem, NoticeIsAFramedBlock) {
  std::istringstream in(sqpSolverNotice());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(sqpSolverNotice().back(), '\n');
  const std::string frame = lines.front();
  // The frame is '+', dashes filling the width, then '+'; the bottom line repeats it, and each
  // body line has the same width and is bounded by '|'.
  EXPECT_EQ(frame, "+" + std::string(frame.size() - 2, '-') + "+");
  EXPECT_EQ(lines.back(), frame);
  for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
    EXPECT_EQ(lines[k].size(), frame.size()) << lines[k];
    EXPECT_EQ(lines[k].front(), '|');
    EXPECT_EQ(lines[k].back(), '|');
  }
  // The notice text must name NLopt.
  EXPECT_NE(sqpSolverNotice().find("NLopt"), std::string::npos);
}

}  // namespace
