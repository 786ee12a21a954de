#pragma once
// The Gauss-Newton model of the curvature of the active-set method
// (activeset.h), for a least-squares problem that gives its Gauss-Newton
// matrix H (SqpProblem::egaussnewton): B = H + S + mu diag(h), h the
// diagonal of H with a floor below its largest entry in the variables scaled
// by their size, mu the damping (Damping), S the correction of the curvature
// along steps where f is curved otherwise than H says. A variable the
// residuals do not see (its diagonal within the rounding of the others') is
// decoupled and not moved. Its measure of optimality is the decrease the
// model promises on the working set (optimality.h), with the gain of leaving
// each row whose multiplier has the wrong sign, a kink to the better of its
// sides.
#include <functional>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/curvaturemodel.h"
#include "sqpsolver/facestep.h"
#include "sqpsolver/linesearch.h"
#include "sqpsolver/optimality.h"
#include "sqpsolver/sqpproblem.h"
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
  GaussNewtonModel(SqpProblem& p, const ActiveSetOptions& tol, const ConstraintRows& rows,
                   const WorkingSet& set, FaceStep& face, const Vec& shape);

  // H at x (1-based) from the problem, as the trial point's.
  Load loadTrial(const Vec& x);
  // The trial point's H becomes the current point's: at the start point
  // (without a correction) and after every step.
  void start();
  void acceptTrial();
  // Drops the correction S; false when there was none (B is H and the
  // damping alone).
  bool dropCorrection();
  void clearCorrection();
  // After a step that changed the variables by length at the most: the
  // correction stays only while the point is within the distance at which f
  // showed the curvature it holds (a short step in a valley it was made in),
  // so that a measure of optimality never rests on curvature seen elsewhere.
  void afterStep(double length);

  // The face step d (0-based) of the model with damping mu for the gradient g
  // (1-based), mu raised where the reduced matrix is not positive definite;
  // false when no damping up to the largest makes it so. An unseen variable
  // is not moved.
  bool dampedFaceStep(double& mu, const Vec& g, Vec& d);
  // The optimality of the point with gradient g on the working set; leaves
  // the model's face step (damping gnDamping) in d. false when the reduced
  // model matrix is not positive definite.
  bool measure(const Vec& g, Vec& d, const SideGradient& sideGradient, Optimality& opt);
  // After a line search along d from the point with value f: where f
  // departed from its linear model (slope g.d) by more than its noise
  // (fNoise, seen last), the model's curvature along d is corrected to the one
  // f showed (never below the Gauss-Newton matrix's): a rank-one change of
  // S. So a direction in which the residuals vary to higher than first order
  // (a Jacobian that does not see it) gets the curvature f has there.
  void correctCurvature(const std::vector<LineSearch::Trial>& trials, double f, double fNoise,
                        double slope, const Vec& d);

 private:
  // B = H + S + mu diag(h).
  void setModelMatrix(double mu);
  // The gain of leaving the row at position c of the working set (mu: the
  // multipliers at the model's minimum on the face; a kink with the better of
  // its sides, bestSide), 0 when it has no side to leave to.
  double leavingGain(int c, const Vec& mu, const Vec& g, const SideGradient& sideGradient,
                     int& bestSide);

  SqpProblem& _p;
  const ActiveSetOptions& _tol;
  Vec _hgn;                   // H at the current point, row-major
  Vec _hgnt;                  // H at the trial point
  Vec _sCorr;                 // the correction S of B = H + S, row-major
  double _probed = 0.0;       // the longest distance at which S was seen (max |alpha d_j|)
  Vec _dg;                    // the diagonal of the damping
  std::vector<char> _unseen;  // per variable: the residuals do not see it (not moved)
  Vec _jump;                  // work of leavingGain
  Vec _gBd, _mu;              // work of measure: g + B d, the multipliers
  Vec _work1;
};

}  // namespace activeset
