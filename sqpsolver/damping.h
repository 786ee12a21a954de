#pragma once
// The damping mu and the step radius of the Gauss-Newton model's steps
// (gaussnewtonmodel.h), as a Levenberg-Marquardt method on the working set's
// face sets them. mu starts at gnStartDamping. A step the line search took
// whole is judged by the ratio of the decrease of f to the decrease the
// model predicted for it: mu is multiplied by max(1 / gnLower,
// 1 - (2 ratio - 1)^3) (down by gnLower where the model predicted well,
// about the same where it predicted half, up where it predicted badly), down
// to gnLeastDamping. A step the line search shortened, and a search without
// decrease, multiply mu by the growth factor (after a search without
// decrease from gnRaiseFloor at least, so that the first raise from the
// undamped step changes the step), which starts at gnGrowth and is
// multiplied by gnGrowth each time until a step is taken whole. Past
// gnMaxDamping (close to a steepest descent scaled by the diagonal of H)
// every damping has been tried. The radius bounds a step's change of any
// variable in its size (ActiveSetOptions::gnStartRadius).
#include "sqpsolver/activesetoptions.h"

namespace activeset {

class Damping {
 public:
  explicit Damping(const ActiveSetOptions& options) : _options(options) {}

  // The damping of the next step.
  double mu() const { return _mu; }
  // The longest step, as the largest change of a variable in its size
  // (size_j = max(|x0_j|, 1)): gnStartRadius at the start, larger after a
  // step it bounded, taken whole, that brought the decrease the model
  // predicted (ActiveSetOptions::gnRadiusChange).
  double radius() const { return _radius; }
  // The model's face step needed more damping (mu) to be positive definite.
  void raiseTo(double mu) { _mu = mu; }
  // The first step of the method, or of a fresh start at a point.
  void start();
  // A step was taken; ratio: the decrease of f over the decrease the damped
  // model predicted for it; shortened: the line search took less than the
  // step; atRadius: the radius bounded the step taken.
  void afterStep(double ratio, bool shortened, bool atRadius);
  // A trial brought no decrease: more damping; false when every damping up to
  // gnMaxDamping has been tried.
  bool afterRejection();

 private:
  const ActiveSetOptions& _options;
  double _mu = 0.0;
  double _growth = 0.0;
  double _radius = 0.0;
};

}  // namespace activeset
