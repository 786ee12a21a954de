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
// objective finds the step length. So every point handed to ef and egradf
// satisfies every row, up to the rounding of the step itself (a few units of
// the last place of |a_i| |x|), and rows of the same direction or redundant
// rows never disturb the step. A variable that a row of W bounds on its own
// keeps its value exactly. A start point outside the rows is first moved to
// the nearest point inside them (moveIntoFeasible); slacks down to the
// rounding of the rows' sums count as satisfied there.
//
// Optimality. The gradient splits into the part of W's rows, N lambda (N the
// normalised rows, lambda their multipliers), and its projection on the face.
// Both are measured as changes of f for a move of the variables by their size
// (max(|x0_j|, 1), x0 the start point): the face's error is max_j |(projected
// g)_j| size_j, a row's error is -lambda_i times the length of a move along
// its normal that changes the variables by their size (0 for a multiplier of
// the right sign, lambda_i >= 0). The optimality error is the largest of
// these; the tolerance is 1e-12 max(|f|, 1).
//
// Release. A row whose multiplier has the wrong sign beyond the tolerance
// leaves W when the face has little more to give: its error is above ten
// times the face's, or the quadratic model gains more by leaving it
// (mu^2 / 2 n'Bn, mu its multiplier at the model's minimum on the face) than
// by the step on the face (-g.d / 2). Bounds (rows over one variable) are
// rows like the others. A released row that blocks the next step at once
// stays in W until a step is taken.
//
// Restart. When the line search along the quasi-Newton step finds no
// decrease, B is reset to a scaled identity (c / size_j^2 on the diagonal, c
// the curvature s.y / s.D s of the last step) and the step is tried again
// from the same point; then the projected steepest descent (first as far as
// changes the variables by their size). An accepted step returns to the
// quasi-Newton steps. When all three fail, a row with a wrong-sign multiplier
// is released and the attempts start again; with none left the method stops.
//
// End. Converged: the optimality error is within the tolerance; or no kind
// of step decreases f while the quasi-Newton step is below the resolution of
// x (it changes x by at most epsx of its largest entry) or promises at most
// four times the noise that f showed at the shortest step tried (optimal as
// far as f and x can be resolved). Roundoff: no kind of step decreases f
// although the model asks for a resolvable one (rounding errors, or a kink of
// f); the optimality error and its tolerance are left in the problem.
#include "sqpsolver/sqpproblem.h"

// Runs the method on the problem set up by donlp2() (parameters set, sizes
// checked): x[1..n] gets the end point, fx, constraintViolation,
// optimalityError, optimalityTolerance and status their values; itstep
// counts the gradient evaluations. Every solve starts from a working set of
// the rows its start point lies on and a fresh matrix B: nothing of one solve
// reaches the next. Calls ef and egradf
// (egradf only at points it accepts, right after their ef), egradg once per
// row, and eg for every row at the start point (again after a move of it) and
// at the end point; in between the slacks come from the rows read. Does not
// call solchk.
SqpStatus activeSetSolve(SqpProblem& problem);
