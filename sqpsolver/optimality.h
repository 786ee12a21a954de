#pragma once
// The first-order optimality of the active-set method's current point on its
// working set (activeset.h): the gradient is split into the rows' part,
// N lambda (N the normalised rows of the set, lambda their multipliers), and
// its projection on the face, pg.
//
// Quasi-Newton model (QuasiNewtonModel::measure): both parts are measured as
// changes of f for a move of the size of the variables (max(|x0_j|, 1)):
// face = max_j |pg_j| size_j, and for a row with a negative multiplier,
// -lambda_i times the length of a move along its normal that changes the
// variables by their size; the error is the larger of the face's and the
// worst row's. Gauss-Newton model (GaussNewtonModel::measure): both parts
// are decreases of f that the model promises: face = -g.d / 2 for the
// model's step d on the face, and per row of the working set whose
// multiplier (at the model's minimum on the face) has the wrong sign, the
// gain of leaving it; a kink counts with the side that gains more. The error
// is the face's part plus the rows'.

namespace activeset {

struct Optimality {
  double face = 0.0;
  double rows = 0.0;       // quasi-Newton: the worst row's error; Gauss-Newton: the rows' gains
  int worst = -1;          // the position in the working set of the row to leave; -1 for none
  int worstSide = 0;       // Gauss-Newton, the worst row a kink: the side to leave it to
  double worstGain = 0.0;  // Gauss-Newton: the gain of leaving the worst row
  double total = 0.0;      // the optimality error
};

}  // namespace activeset
