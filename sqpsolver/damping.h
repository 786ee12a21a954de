#pragma once
// The damping mu of the Gauss-Newton model's steps (gaussnewtonmodel.h), as
// a Levenberg-Marquardt method on the working set's face sets it: mu starts
// at gnStartDamping, falls by 10 after a step that the line search took
// whole with the decrease the model promised and rises by 10 after a step it
// had to shorten. After a line search that found no decrease the attempts at
// the point go: the model's undamped step (gnDamping), again while each
// failure's correction of the curvature lowers the error it measures by half
// (at most n times), then ever more damping, raised by gnRaise from the
// highest tried up to gnMaxDamping (close to a steepest descent scaled by the
// diagonal of H).
#include "sqpsolver/activesetoptions.h"

namespace activeset {

class Damping {
 public:
  explicit Damping(const ActiveSetOptions& tol) : _tol(tol) {}

  // The damping of the next step; the model's face step raises it where its
  // reduced matrix needs more.
  double& mu() { return _mu; }
  // Whether the next step is the model's undamped step.
  bool isUndamped() const { return _mu == _tol.gnDamping; }
  // The first step of the method.
  void start();
  // A step was taken: shortened by the line search, or whole with the
  // decrease the model promised (full). The attempts start anew.
  void afterStep(bool shortened, bool full);
  // The line search found no decrease at the damping tried: the damping of
  // the next attempt at the point (error: the optimality error there, of
  // variables variables); false when every damping has been tried.
  bool nextAfterFailure(double error, int variables);
  // A row was released after every damping failed: the undamped step next.
  void undamped() { _mu = _tol.gnDamping; }

 private:
  // No attempt made yet at the point.
  void newPoint();

  const ActiveSetOptions& _tol;
  double _mu = 0.0;
  // At the current point: whether the model's undamped step was tried, the
  // highest damping tried, the error when the undamped step was tried last,
  // and how often it was tried again.
  bool _triedUndamped = false;
  double _highest = 0.0;
  double _undampedError = 0.0;
  int _undampedRetries = 0;
};

}  // namespace activeset
