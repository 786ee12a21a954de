#pragma once
// The quasi-Newton model of the curvature of the active-set method
// (activeset.h), for a problem that gives no Gauss-Newton matrix: B from
// damped BFGS updates (Powell's damping keeps it positive definite), the
// first update starting from the scaled identity, and B reset to the scaled
// identity when its step finds no decrease; its measure of optimality (the
// gradient split into the rows' part and its projection on the face, both
// as changes of f for a move of the variables by their size: optimality.h),
// the rows it would rather leave than step on the face, and the projected
// steepest descent.
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/curvaturemodel.h"
#include "sqpsolver/facestep.h"
#include "sqpsolver/iterates.h"
#include "sqpsolver/optimality.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class QuasiNewtonModel : public CurvatureModel {
 public:
  // shape: 1 / size_j^2 per variable, size_j = max(|x0_j|, 1) (filled by the
  // method before the first update).
  QuasiNewtonModel(const ConstraintRows& rows, const WorkingSet& set, FaceStep& face,
                   const Vec& shape);

  // Whether B has not been updated since it was set.
  bool isFresh() const { return _fresh; }
  // B = scale I.
  void reset(double scale);
  // B = c diag(shape): the identity in the variables scaled by their size,
  // scaled by the curvature c of the last step that showed one (1 before).
  void resetToScaledIdentity();
  // The damped BFGS update for the step from x to the trial point xt: s =
  // xt - x, y = gt - g.
  void update(const Iterates& points);

  // The optimality of the point with gradient g (1-based) on the working
  // set; keeps the projected gradient.
  void measure(const Vec& g, Optimality& opt);
  // After faceStep: the position in the working set of the row to release
  // because the quadratic model gains more by leaving it than by the step on
  // the face, or -1. Its multiplier (of the model's minimum on the face) has
  // the wrong sign beyond the tolerance; the gain of leaving it is estimated
  // as lambda^2 / (2 n'Bn) (lambda its multiplier, n its normalised row),
  // that of the face step as -g.d / 2.
  int rowToRelease(double tol, const Vec& g, const Vec& d);
  // After measure: the projected steepest descent d = -pg; returns the step
  // length that changes the variables by their size.
  double steepestDescent(Vec& d) const;

 private:
  void updateBy(const Vec& s, const Vec& y);

  bool _scaled = false;     // the first update has shaped B
  bool _fresh = true;       // B has not been updated since it was set
  double _curvature = 1.0;  // the factor c of the scaled identity
  Vec _pg;                  // the gradient projected on the face
  Vec _t;                   // Q' g
  Vec _s, _y;               // the step and the change of the gradient
  Vec _work1, _work2, _work3;
};

}  // namespace activeset
