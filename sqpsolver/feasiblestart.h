#pragma once
// Moving a start point onto the linear inequalities A x >= b.
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "sqpsolver/sqpstatus.h"

// The relative margin by which a moved start point lies inside the rows: of
// |b_i| + sum_j |A_ij| for row i.
inline constexpr double kMoveMargin = 1e-9;

// The variable j of a row a[0..n-1] with a single non-zero entry (a bound on
// x_j), or -1.
int boundVariable(const double* row, int n);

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
// rows. Far from the rows SLSQP can stop short of them without a point
// inside: it then starts again from a point of the rows found by projections
// onto them, and x gets the nearest point it reaches from there (inside the
// rows, near the nearest). A start point that satisfies every row (A_i x -
// b_i >= 0 as computed here) is returned unchanged. A moved point lies inside
// the rows that bound it by the margin kMoveMargin (|b_i| + sum_j |A_ij|), so
// that the rows still hold when the sums are formed in another order. Where
// the rows leave no room for that margin a second solve takes the rows as
// written, and the point it finds lands on them: a variable that a row of its
// own holds there (a bound) takes the row's value b_i / A_ij exactly, so that
// the rows that pin it (0 <= x_j and 0 >= x_j) hold with slack 0; the rows
// it meets or fails are made equalities by the least change of the point,
// again while that change makes another fail, until every row holds within
// the rounding of its sum (|b_i| + sum_j |A_ij x_j|); where they never do, no
// point is taken (Infeasible). The work is done once,
// before a fit: one or two least-distance solves on n variables, each SLSQP
// with a bounded count of evaluations, from the start point and, where that
// meets no point inside, from the projections' point.
FeasibleStart moveIntoFeasible(const LaGenMatDouble& A, const LaVectorDouble& b,
                               const std::vector<double>& x);

// The rows of A x >= b that leave no room for the margin of a moved point:
// those that every point satisfying the rows meets (within that margin), such
// as two rows that pin a variable (0 <= x_j, 0 >= x_j) or rows that together
// pin several (x_1 >= 0, x_2 >= 0, x_1 + x_2 <= 0). Found among the rows on
// which the point nearest to x[1..n] lies, by a least-distance solve per row
// with the margin on that row alone. All false when no point satisfies the
// rows, or when every row leaves room.
std::vector<bool> rowsWithoutRoom(const LaGenMatDouble& A, const LaVectorDouble& b,
                                  const std::vector<double>& x);

// The right-hand sides raised by the margin of a moved point:
// b_i + kMoveMargin (|b_i| + sum_j |A_ij|), except the rows flagged in
// withoutRoom (rowsWithoutRoom; no flags: every row raised), which stay as
// written. A solver handed A x >= these ends inside A x >= b although its
// active rows hold only within rounding, so that a test of the rows as
// written (slack >= 0, no tolerance) passes at every point it reaches from a
// start inside them.
LaVectorDouble rowsWithMargin(const LaGenMatDouble& A, const LaVectorDouble& b,
                              const std::vector<bool>& withoutRoom = {});

// The start point x moved onto the rows with their margin, A x >= rowsWithMargin(A, b); where
// those hold no point, onto the rows with the margin everywhere but on the rows that leave no
// room (rowsWithoutRoom: a flux pinned by its rows), and where those hold none either, onto the
// rows as written, A x >= b: moveIntoFeasible on each. rhs receives the right-hand sides of the
// rows the point was moved onto.
FeasibleStart moveOntoRows(const LaGenMatDouble& A, const LaVectorDouble& b,
                           const std::vector<double>& x, LaVectorDouble& rhs);
