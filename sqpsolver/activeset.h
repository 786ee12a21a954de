#pragma once
// The solver's method for problems whose constraints are all linear
// inequalities (SqpProblem::linearConstraints, nh = 0): a feasible active-set
// method with a Gauss-Newton or a quasi-Newton model of the curvature.
//
// Every step stays inside the inequalities: the working set W holds the rows
// the point lies on (linearly independent); the step minimises the quadratic
// model g.d + d.B.d / 2 on the face A_W d = 0 (B positive definite, from one
// of the two models below) and is cut at the first row it would
// cross, which then joins W; a backtracking line search (Armijo) on the
// objective finds the step length. So every point handed to ef and egradf
// satisfies every row, up to the rounding of the step itself (a few units of
// the last place of |a_i| |x|), and rows of the same direction or redundant
// rows never disturb the step. A variable that a row of W bounds on its own
// keeps its value exactly. A start point outside the rows is first moved to
// the nearest point inside them (moveIntoFeasible); slacks down to the
// rounding of the rows' sums count as satisfied there.
//
// Two models of the curvature. A problem that gives the Gauss-Newton matrix
// of a least-squares objective (SqpProblem::egaussnewton) gets the
// Gauss-Newton model below; any other the quasi-Newton model.
//
// Gauss-Newton model. B = H + mu diag(h): H the Gauss-Newton matrix at the
// point (a fit's 2 J' W J, with the smoothing's own curvature where it is
// positive), h its diagonal (with a small floor), mu a damping. The steps are
// those of a Levenberg-Marquardt method on the face, each searched along by
// a backtracking line search (Damping: mu falls as far as the decrease
// matches the damped model's prediction and rises after a shortened step or
// a search without decrease; no variable moves by more than the step radius
// times its size in one step). H and diag(h) scale with the variables and
// the weights, so the steps and every test below do not depend on the units
// of the variables or on a common factor of the weights; the method works
// on f, its gradient and H at a power of two of its own (ValueScale), so
// that weights far from 1 (f up to 1e300, weights up to the largest double)
// leave every value and product it forms finite, and a power of two of the
// weights changes no point it meets.
//
// Kinks. A problem whose objective is continuous but has a gradient that
// jumps on hyperplanes (SqpProblem::nk, ekink; a net flux passing 0 without
// smoothing) has them handled like rows, with the Gauss-Newton model: a step
// stops where it would pass a kink, and the point then lies on it (the kink
// joins the working set, its steps keep to it). The kink is left to the
// side whose one-sided gradient (egradfside) gives a multiplier of the wrong
// sign, and the point keeps to that side. A point on a kink as far as x
// resolves, outside W, gets from egradf the gradient of whichever side the
// objective's own rounding chose; where a search along the step that moves
// off the kink finds no decrease, the kink joins W, and its sides are judged
// by their own gradients.
//
// Optimality. Quasi-Newton model: the gradient splits into the part of W's
// rows, N lambda (N the normalised rows, lambda their multipliers), and its
// projection on the face. Both are measured as changes of f for a move of
// the variables by their size (max(|x0_j|, 1), x0 the start point): the
// face's error is max_j |(projected g)_j| size_j, a row's error is -lambda_i
// times the length of a move along its normal that changes the variables by
// their size (0 for a multiplier of the right sign, lambda_i >= 0). The
// optimality error is the largest of these. Gauss-Newton model: the
// optimality error is the decrease of f that the least-squares model itself
// promises on the working set (H, damping gnDamping, the unseen variables'
// gradient taken as 0): -g.d / 2 for its step d on the face, counted within
// a move of the variables by their size, plus for every row of the working
// set whose multiplier at the model's minimum on the face has the wrong sign
// the gain of leaving it, lambda_i^2 / (2 p'Bp) for the move p that leaves it
// made B-orthogonal to the face, at most the first-order decrease of such a
// move of the variables' size; a kink counts with the better of its sides,
// each with its one-sided gradient. The tolerances of both models' errors
// are among the stop rules (End).
//
// Closing phase (Gauss-Newton model). Converged rests on two things: the
// error within the tolerance (or the model's step below the resolution of
// x), and a fresh start of the method at the point (the working set taken
// anew from the rows' slacks, the damping at its start value) whose step
// does not lower f by more than the tolerance; before that, the curvature
// of f itself among the moves off the rows whose multipliers tell f little
// shows whether leaving some of them together lowers f (a saddle on two
// bounds, which the model's H cannot show). When a fit may end is the
// closing phase's decision (ClosingPhase).
//
// Release. A row whose multiplier has the wrong sign beyond the tolerance
// leaves W when the face has little more to give: the face's error is at
// most the share release of the row's (or within the tolerance), or the
// quadratic model gains more by leaving it (lambda^2 / 2 n'Bn, lambda its
// multiplier at the model's minimum on the face) than by the step on the
// face (-g.d / 2). Bounds (rows over one variable) are rows like the others.
// A released row that blocks the next step at once stays in W until a step
// is taken (with the Gauss-Newton model every row released since the last
// step), unless every damping fails there: then it may be released again,
// and the attempts start again at the start damping.
//
// Restart. Quasi-Newton model: when the line search along the quasi-Newton
// step finds no decrease, B is reset to a scaled identity (c / size_j^2 on
// the diagonal, c the curvature s.y / s.D s of the last step) and the step is
// tried again from the same point; then the projected steepest descent
// (first as far as changes the variables by their size). An accepted step
// returns to the quasi-Newton steps. When all three fail, a row with a
// wrong-sign multiplier is released and the attempts start again; with none
// left the method ends (End). Gauss-Newton model: after a line search without
// decrease the damping rises (Damping) and the step is tried again; when
// every damping up to the largest failed, a row with a wrong-sign multiplier
// is released and the attempts start again; with none left a fresh start at
// the point (the closing phase) searches its step down to the resolution of
// x, which tells the noise of f there, and the method ends (End).
//
// Values that are not numbers. A trial point whose f, gradient or
// Gauss-Newton matrix is not finite is a failed trial: the line search goes
// on at a shorter step, and no step is built on it. A method that cannot go
// on for such values ends NonFinite, as does one whose start point gives them
// (End).
//
// End. The rules that end the method, each with the status it gives
// (Converged, Roundoff, NonFinite, IterationLimit, Failure, Infeasible), are
// stated in one place: sqpsolver/stoprules.h.
//
// The parts of the method, one class per file in sqpsolver/ (namespace
// activeset), the driver ActiveSet in activeset.cpp (the start, the
// iterations of both models, the end point):
//   activesetoptions.h  ActiveSetOptions, its tolerances, handed in
//   methodparts.h       MethodParts, the parts of one run and the moves they
//                       share (a step taken, a row joining or leaving W)
//   closingphase.h      ClosingPhase, when a fit may end: the fresh start,
//                       the flat rows, the closing tests, the end's figures
//   flatrows.h          FlatRows, the flat rows and the curvature of f
//                       among the moves off them
//   stoprules.h         StopRules, the rules that end it
//   constraintrows.h    ConstraintRows, the rows and kinks, their slacks
//   workingset.h        WorkingSet, the working set and its QR factors
//   facestep.h          FaceStep, the step of a quadratic model on the face
//   ratiotest.h         RatioTest, the first row a step would cross
//   linesearch.h        LineSearch, the backtracking line search
//   kinksides.h         KinkSides, the sides of the kinks
//   curvaturemodel.h    CurvatureModel, the model matrix B and its face step
//   quasinewton.h       QuasiNewtonModel, B from damped BFGS updates
//   gaussnewtonmodel.h  GaussNewtonModel, B = H + mu diag(h)
//   damping.h           Damping, the damping mu, its attempts, the step radius
//   valuescale.h        ValueScale, the power of two the method works on
//                       f, its gradients and H at
//   optimality.h        Optimality, the optimality error at a point
//   attempts.h          Attempts, the attempts at a step from a point
//   iterates.h          Iterates, the current and the trial point
//   vectorops.h         the dense vectors and their sums
#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/sqpproblem.h"

// Runs the method with options on the problem set up by donlp2() (parameters
// set, sizes checked; donlp2() takes the default options; a test may switch
// a part of the method off): x[1..n] gets the end point, fx,
// constraintViolation, optimalityError, optimalityTolerance and status their
// values; gradientCalls counts the gradient evaluations. Every solve starts
// from a working set of the rows its start point lies on and a fresh matrix
// B: nothing of one solve reaches the next. Calls ef and egradf (egradf only
// at points whose value it accepts, right after their ef), egaussnewton right
// after every egradf (a problem that does not give it is asked once, at the
// start point), egradg once per row, ekink once per kink (with the
// Gauss-Newton model), egradfside at points on a kink, and eg for every row
// at the start point (again after a move of it) and at the end point; in
// between the slacks come from the rows read. Does not call solchk.
SqpStatus activeSetSolve(SqpProblem& problem, const activeset::ActiveSetOptions& options = {});
