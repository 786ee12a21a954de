#pragma once
// The Gauss-Newton model of the curvature of the active-set method
// (activeset.h), for a least-squares problem that gives its Gauss-Newton
// matrix H (SqpProblem::egaussnewton): B = H + mu diag(h), h the diagonal of
// H with a floor below its largest entry in the variables scaled by their
// size, mu the damping (Damping). A variable whose part of the gradient is
// rounding (the residuals do not see it, or the gradient is within the
// rounding the chain of Jacobians leaves in it) has that part taken as 0 and
// is decoupled from the others, so that it moves only as the working set's
// rows make it; a variable whose residual of great weight is fitted exactly
// (pinned, see _top) is no measure of what the others' residuals see. Its measure of optimality is the decrease that the
// least-squares model (H, the damping floor gnDamping) promises on the
// working set (optimality.h), with the gain of leaving each row whose
// multiplier has the wrong sign, a kink to the better of its sides; the
// model is trusted within a move of the variables by their size.
#include <functional>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/curvaturemodel.h"
#include "sqpsolver/facestep.h"
#include "sqpsolver/optimality.h"
#include "sqpsolver/valuescale.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class GaussNewtonModel : public CurvatureModel {
 public:
  // Whether the problem gives a Gauss-Newton matrix at a point, and whether
  // it is finite.
  enum class Load { None, Finite, NotFinite };
  // The gradient at the current point with kink i (a row index) taken from
  // side (+1, -1), 1-based.
  using SideGradient = std::function<const Vec&(int i, int side)>;

  // shape: 1 / size_j^2 per variable, size_j = max(|x0_j|, 1).
  // values: the problem's values at the method's scale.
  GaussNewtonModel(const ValueScale& values, const ActiveSetOptions& options,
                   const ConstraintRows& rows, const WorkingSet& set, FaceStep& face,
                   const Vec& shape);

  // H at x (1-based) from the problem, as the trial point's.
  Load loadTrial(const Vec& x);
  // The largest diagonal entry of the trial point's H in the variables
  // scaled by their size; the trial's H times 2^-by (ValueScale::choose).
  double trialTop() const;
  void scaleTrial(int by) {
    ValueScale::scale(_hgnt.data(), _n * _n, by);
    ValueScale::scale(_knownt.data(), _n, by);
  }
  // The same of the current point's H.
  double top() const;
  void scaleCurrent(int by) {
    ValueScale::scale(_hgn.data(), _n * _n, by);
    ValueScale::scale(_known.data(), _n, by);
  }
  // The current point x, its value f and gradient g (1-based): the scale of
  // the gradient's rounding, and the variables whose curvature is taken as
  // the largest (see _top).
  void atPoint(const Vec& x, double f, const Vec& g);
  // The trial point's H becomes the current point's: at the start point
  // and after every step.
  void start();
  void acceptTrial();

  // The face step d (0-based) of the model with damping mu for the gradient g
  // (1-based), mu raised where the reduced matrix is not positive definite;
  // false when no damping up to the largest makes it so.
  bool dampedFaceStep(double& mu, const Vec& g, Vec& d);
  // The optimality of the point with gradient g on the working set; leaves
  // the model's face step (damping gnDamping) in d. false when the reduced
  // model matrix is not positive definite.
  bool measure(const Vec& g, Vec& d, const SideGradient& sideGradient, Optimality& opt);
  // d' H d for the current point's H (d 0-based): the model's curvature of f
  // along d, without damping.
  double curvatureAlong(const Vec& d) const;
  // Whether at the current point a variable whose curvature leaves another
  // unseen beside it holds most of f above its floor: a move of it alone
  // would take f below half (g_j^2 / 2 H_jj), while f exceeds what a move of
  // it by the spacing of the doubles at x_j changes.
  bool heavyAboveFloor() const { return _heavyAboveFloor; }
  // The rounding of the gradient's change for a move of the variables' size
  // at the current point: gradientRounding times the gradient's scale
  // sqrt(2 top |f|), top the largest diagonal entry of 2 J'J in the variables
  // scaled by their size (H without the curvature the problem knows, see
  // _roundingTop).
  double gradientRoundingScale() const;

 private:
  // The largest diagonal entry of h (n x n) in the variables scaled by their
  // size.
  double largestScaled(const Vec& h) const;
  // B = H + mu diag(h), the variables whose part of the gradient g (1-based)
  // is rounding decoupled (_unseen).
  void setModelMatrix(double mu, const Vec& g);
  // The gain of leaving the row at position c of the working set (lambda:
  // the multipliers at the model's minimum on the face; a kink with the
  // better of its sides, bestSide), 0 when it has no side to leave to.
  double leavingGain(int c, const Vec& lambda, const Vec& g, const SideGradient& sideGradient,
                     int& bestSide);

  const ValueScale& _values;
  const ActiveSetOptions& _options;
  Vec _hgn;                   // H at the current point, row-major
  Vec _hgnt;                  // H at the trial point
  // The diagonal of H's known part (SqpProblem::egaussnewtonknown) at the
  // current and the trial point.
  Vec _known, _knownt;
  Vec _dg;                    // the diagonal of the damping
  std::vector<char> _unseen;  // per variable: the residuals do not see it
  Vec _gSeen;                 // the gradient with the unseen variables' parts 0, 1-based
  double _f = 0.0;            // f at the current point
  // The largest diagonal entry of H in the variables scaled by their size,
  // without the variables that f pins: a variable whose curvature is so large
  // that a move of it by its own rounding (eps |x_j|) would change f by far
  // more than f (at the floor of f the rounding of its residuals gives about
  // that change), and that would leave another variable unseen. Its
  // residuals are exactly fitted (a heavy weight and f far below what the
  // smallest move costs): they carry nothing of f or of its gradient's
  // rounding, and it must not hide the variables that the rest of f sees.
  double _top = 0.0;
  // The same of 2 J'J alone: H without the curvature the problem knows (a
  // smoothing's, which near a kink dwarfs the rest but holds no rounding of
  // the Jacobians): the scale of the gradient's rounding.
  double _roundingTop = 0.0;
  bool _heavyAboveFloor = false;  // see heavyAboveFloor
  Vec _jump;                  // work of leavingGain
  Vec _gBd, _lambda;          // work of measure: g + B d, the multipliers
};

}  // namespace activeset
