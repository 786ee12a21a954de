#pragma once
// The solver's method for problems whose constraints are all linear
// inequalities (SqpProblem::linearConstraints, nh = 0): a feasible active-set
// quasi-Newton method.
//
// Every step stays inside the inequalities: the working set W holds the rows
// the point lies on (linearly independent); the step minimises the quadratic
// model g.d + d.B.d / 2 on the face A_W d = 0 (B a damped BFGS approximation
// of the Hessian, kept positive definite) and is cut at the first row it would
// cross, which then joins W; a backtracking line search (Armijo) on the
// objective finds the step length. Where the model's step on the face vanishes,
// the multipliers of W decide: a row with a negative multiplier leaves W,
// otherwise the point is optimal. So every point handed to ef and egradf
// satisfies every row, up to the rounding of the step itself (a few units of
// the last place of |a_i| |x|), and rows of the same direction or redundant
// rows never disturb the step. A start point outside the rows is first moved
// to the nearest point inside them (moveIntoFeasible).
#include "sqpsolver/sqpproblem.h"

// Runs the method on the problem set up by donlp2() (parameters set, sizes
// checked): x[1..n] gets the end point, fx, constraintViolation and status
// their values; itstep counts the gradient evaluations. Calls ef and egradf
// (egradf only at points it accepts, right after their ef), egradg once per
// row, and eg for every row at the start point (again after a move of it) and
// at the end point; in between the slacks come from the rows read. Does not
// call solchk.
SqpStatus activeSetSolve(SqpProblem& problem);
