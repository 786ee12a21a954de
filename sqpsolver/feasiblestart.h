#pragma once
// Moving a start point onto the linear inequalities A x >= b.
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "sqpsolver/sqpstatus.h"

// The result of moveIntoFeasible.
struct FeasibleStart {
  // Converged: x satisfies every row; Infeasible: no point satisfying every
  // row was found (x is then the start point); Failure: the start point is
  // not a vector of finite numbers.
  SqpStatus status = SqpStatus::NotRun;
  bool moved = false;     // whether x differs from the start point
  double distance = 0.0;  // Euclidean distance from the start point to x
  std::vector<double> x;  // x[1..n], x[0] = 0
  double minSlack = 0.0;  // the smallest A_i x - b_i at x (0 without rows)
};

// The point nearest to the start point x[1..n] (x of size n+1, x[0] not used)
// that satisfies A x >= b (A: one row per inequality, n columns; b one value
// per row), found by the SLSQP method on min |y - x|^2 / 2 subject to the
// rows. A start point that satisfies every row (A_i x - b_i >= 0 as computed
// here) is returned unchanged. A moved point lies inside the rows that bound
// it by a margin of 1e-9 (|b_i| + sum_j |A_ij|), so that the rows still hold
// when the sums are formed in another order; where the rows leave no room for
// that margin it lies on them within rounding. The work is done once, before
// a fit: a few SLSQP steps on n variables.
FeasibleStart moveIntoFeasible(const LaGenMatDouble& A, const LaVectorDouble& b,
                               const std::vector<double>& x);

// The right-hand sides raised by the margin of a moved point:
// b_i + 1e-9 (|b_i| + sum_j |A_ij|). A solver handed A x >= these ends inside
// A x >= b although its active rows hold only within rounding, so that a
// test of the rows as written (slack >= 0, no tolerance) passes at every
// point it reaches from a start inside them.
LaVectorDouble rowsWithMargin(const LaGenMatDouble& A, const LaVectorDouble& b);

// The start point x moved onto the rows with their margin, A x >= rowsWithMargin(A, b), or, where
// those hold no point (a flat set), onto the rows as written, A x >= b: moveIntoFeasible on
// each. rhs receives the right-hand sides of the rows the point was moved onto (the raised ones,
// or b).
FeasibleStart moveOntoRows(const LaGenMatDouble& A, const LaVectorDouble& b,
                           const std::vector<double>& x, LaVectorDouble& rhs);
