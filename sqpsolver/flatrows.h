#pragma once
// The flat rows of the active-set method's closing phase (closingphase.h):
// at a point that seems optimal, rows of the working set whose multipliers
// tell f little, and whether leaving some of them together lowers f.
//
// The Gauss-Newton model cannot tell: its matrix H has no negative
// curvature, and the multipliers of flat rows are within the noise of f. Yet
// f itself may curve down along a move that leaves two rows together while
// it rises along a move off either alone: the residuals' own curvature,
// sum r_k grad^2 r_k, which the model leaves out, is indefinite where the
// residuals are not small (a fit at a saddle on two bounds). So the test
// measures the curvature of f itself among the moves off the flat rows:
//  - flat rows: inequality rows of the working set (not kinks), and rows
//    outside it that a move of probeShare of the variables' size reaches
//    (a bound the point sits next to), whose move p_i changes f to first
//    order by at most probeShare^2 |f| (|g . p_i|) and along which the
//    model's own curvature changes f by no more than that within a move of
//    probeShare; the flatRowsTried flattest.
//  - their moves p_i: off row i while the set's other rows hold
//    (WorkingSet::leavingMove; a row outside the set: its normal on the
//    face), scaled to change the variables by at most their size; the
//    slopes s_i = g . p_i.
//  - the curvature matrix C_ij = p_j . (g(x + h_i p_i) - g(x)) / h_i,
//    symmetrised, from one gradient at a point h_i = probeShare along each
//    move (less where a row or a kink outside the set comes first). A point
//    there that lowers f by more than the tolerance is taken at once.
//  - the directions it offers, u >= 0 so that every row is left inward: each
//    flat row alone, and each pair along the direction of the least
//    curvature of its 2 x 2 block where that has both parts of one sign (a
//    negative coupling); the model s.u t + u'Cu t^2 / 2, its curvature
//    raised by what rounding may hide in it, predicts the decrease along
//    them up to the first row or kink in the way or a move of the
//    variables' size, and only those that promise more than the tolerance
//    are kept.
//  - the flatDirectionsTried directions that promise the most, each tried
//    at moves of h, 3h, 9h, ... up to that end (f may rise first where the
//    slope is not 0 and then fall): the first trial that lowers f by more
//    than the tolerance is taken; along a pair's direction the move goes on
//    (values only) while each further move lowers f by more than the
//    tolerance again: past the saddle's rise f falls, and a point left
//    beside it may let the Gauss-Newton model, blind to that curvature, come
//    to rest there again.
// A point where no direction curves down, or where none of the trials lowers
// f, has no descent off its flat rows that these moves find: it ends as the
// closing phase says. The cost: a gradient per flat row, and a few values
// per direction tried, once per end.
#include <vector>

#include "sqpsolver/attempts.h"
#include "sqpsolver/methodparts.h"
#include "sqpsolver/ratiotest.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class FlatRows {
 public:
  explicit FlatRows(MethodParts& m) : _m(m) {}

  // After measureGaussNewton at a point that seems optimal: true when a move
  // off flat rows lowered f by more than tol (the rows left leave the
  // working set, the step is taken and the attempts start anew); else
  // nothing changes but the evaluations made. Stops early, with false, at the
  // step limit.
  bool lowerF(double tol, Attempts& a);

 private:
  // A direction off the flat rows: rows first and second (positions among
  // the flat rows; second -1 for one row) with weights, the predicted
  // decrease at the end of the move, and where the move ends.
  struct Direction {
    int first = -1, second = -1;
    double u1 = 1.0, u2 = 0.0;
    double predicted = 0.0;
  };

  // The flat rows, their moves and slopes.
  void collect();
  // The curvature among the flat rows' moves; true when a move of h along
  // one already lowered f by more than tol (taken).
  bool measureCurvature(double tol, Attempts& a);
  // After a trial at t along a pair's direction lowered f: the moves t g,
  // t g^2, ... (g = flatMoveGrowth) up to end while each lowers f by more
  // than tol below the last; t the last such. true where it moved on (the
  // point at t is then to be evaluated again: the trials after it were
  // values only).
  bool goesOn(double end, double tol, double& t);
  // The direction's move in _dir, scaled to reach 1, and its slope,
  // curvature and end (a row or kink in the way, or 1); false where the
  // move is not finite or a row blocks it at once.
  bool formDirection(const Direction& dir, double& slope, double& curvature,
                     RatioTest::Blocking& blocking, double& end);
  // The directions with a decrease predicted above tol, most first.
  void chooseDirections(double tol);
  // The trials along _dir up to end; true when one lowered f by more than
  // tol (taken, the rows of dir left).
  bool tryDirection(const Direction& dir, const RatioTest::Blocking& blocking, double end,
                    double tol, Attempts& a);
  // The length of a move along move (reach 1) within which the model's own
  // curvature changes f by at most probeShare^2 |f|: how far the curvature
  // measured there may be trusted (the residuals' own curvature is of the
  // same order as the model's where it matters).
  double modelLength(const Vec& move) const;
  // The trial point x + t move: its value; true where it lowers f by more
  // than tol and its gradient and Gauss-Newton matrix are finite.
  bool lowersAt(const Vec& move, double t, double tol);
  // Takes the trial point as the step: the rows listed leave the working
  // set, and the row in the way joins it where the move reached it.
  void take(const std::vector<int>& leaving, bool atRow, const RatioTest::Blocking& blocking,
            Attempts& a);

  MethodParts& _m;
  std::vector<int> _rows;       // the flat rows (row indices)
  std::vector<double> _length;  // per flat row: h, the length of its gradient's move
  Vec _moves;                   // per flat row: its move, n entries each
  Vec _slopes;                  // per flat row: g . p
  Vec _noise;                   // per flat row: the rounding its curvatures may hold
  Vec _curvature;               // k x k, row-major; rows not measured have h 0
  std::vector<Direction> _directions;
  Vec _dir;    // work: the move of a direction
  Vec _found;  // work: the moves of the candidates, n entries each
};

}  // namespace activeset
