#pragma once
// The SQP solver: sequential quadratic programming on a problem written as an
// SqpProblem. A problem whose constraints are all linear inequalities
// (linearConstraints, nh = 0) is solved by a feasible active-set method
// (sqpsolver/activeset.h), every point of which satisfies the inequalities:
// damped Gauss-Newton steps where the problem gives the Gauss-Newton matrix
// of a least-squares objective, quasi-Newton steps otherwise; any other
// problem by the SLSQP method of the NLopt library, whose
// points may lie outside linear rows by more than rounding (its subproblem
// solves keep them only to about 1e-8 of the step, and far worse on an
// ill-conditioned objective).
#include "sqpsolver/sqpproblem.h"

// Minimises the problem from its start point x[1..n] and leaves the end point
// there. One solve runs:
//  1. the results (fx, gradientCalls, icf, icgf, constraintViolation, status) and the
//     parameters (tau0, te2, iterma, epsx) are reset to their defaults;
//  2. setup0(), then setup();
//  3. the sizes are checked (n >= 1, x and gunit sized to n, nh, ng, every
//     function general: a broken one stops through the check macro);
//  4. the minimisation calls ef, egradf, eh, egradh, eg and egradg as the
//     method needs them. Each point is evaluated once: a repeated request for
//     the point evaluated last is answered from its values. A solve takes one
//     set of buffers; no step allocates (SLSQP). The method for linear
//     inequalities calls egradf only at the points it accepts and eg at the
//     start and end point (activeset.h);
//  5. x[1..n] gets the end point: the point of least objective value among
//     those met whose violation is at most tau0 (without such a point, the
//     point the method stopped at); fx its objective value,
//     constraintViolation the violation there, status how the solve ended;
//  6. solchk().
// Returns status. Calls are independent: nothing is kept from one to the next.
SqpStatus donlp2(SqpProblem& problem);
