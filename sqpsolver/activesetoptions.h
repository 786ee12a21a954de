#pragma once
// The tolerances of the active-set method (activeset.h). The rules that end
// the method, and which of these numbers they use, are stated in
// sqpsolver/stoprules.h.
#include "misc/rowrounding.h"

namespace activeset {

struct ActiveSetOptions {
  // Armijo constant of the line search.
  double armijo = 1e-4;
  // Backtracking steps before the line search gives up.
  int maxBacktracks = 40;
  // A row is active at the start point when its slack is at most this share
  // of |b_i| + sum_j |a_ij| |x_j|: so the rows a moved start point lies on,
  // inside them by the margin kMoveMargin of a similar scale
  // (feasiblestart.h), count as active.
  double activeShare = 1e-8;
  // A normalised row is independent of the working set when its part outside
  // the set's span is longer than this.
  double independent = 1e-9;
  // The rounding of a row's sum, relative to |b_i| + sum_j |a_ij x_j|.
  double rounding = kRowRounding;
  // The optimality tolerance: a point is optimal when its optimality error
  // (see Optimality) is at most this share of the objective's scale
  // max(|f|, 1).
  double optimality = 1e-12;
  // The quasi-Newton model sees no resolvable progress when the decrease its
  // step promises is at most this many times the noise of f.
  double noiseShare = 4.0;
  // A row whose multiplier has the wrong sign leaves the working set once the
  // error on the face is at most this share of the row's own error (or
  // within the tolerance).
  double release = 0.1;
  // The ratio test counts a row as crossed by the step d when a_i . d is
  // below -crossing |a_i| |d| (a row along the step within rounding is not).
  double crossing = 1e-14;

  // The Gauss-Newton model (a problem that gives its Gauss-Newton matrix H):
  // the model matrix is B = H + mu diag(h), h the diagonal of H, at least
  // diagonalFloor of its largest entry in the variables scaled by their
  // size. Damping (damping.h)
  // sets mu, as a Levenberg-Marquardt method does, from the ratio of the
  // decrease a step brought to the one the model predicted: it starts at
  // gnStartDamping; a step taken whole multiplies it by
  // max(1 / gnLower, 1 - (2 ratio - 1)^3), down to gnLeastDamping; a step
  // the line search shortened, or a search without decrease, multiplies it
  // by the growth factor (from gnRaiseFloor at least, after a search without
  // decrease), which starts at gnGrowth and is multiplied by gnGrowth each
  // time, up to gnMaxDamping. The measure of optimality takes gnDamping, the
  // model's undamped step.
  double gnDamping = 1e-8;
  double gnLeastDamping = 1e-16;
  double gnStartDamping = 0.1;
  double gnLower = 10.0;
  double gnGrowth = 2.0;
  double gnRaiseFloor = 1e-6;
  double gnMaxDamping = 1e8;
  // The steps' radius (Damping::radius): gnStartRadius at the start,
  // multiplied by gnRadiusChange after a step it bounded, taken whole, whose
  // ratio was within 1 - gnRadiusRatio of 1 (the model predicted its
  // decrease).
  double gnStartRadius = 1000.0;
  double gnRadiusRatio = 0.75;
  double gnRadiusChange = 2.0;
  // Where rounding leaves the reduced model matrix not positive definite, the
  // face step raises mu by this factor until it is.
  double gnIndefiniteRaise = 100.0;
  double diagonalFloor = 1e-12;
  // A variable whose Gauss-Newton diagonal is at most this share of the
  // largest (in the variables scaled by their size) is not seen by the
  // residuals: its column of J is rounding, about 1e-10 of the largest. A
  // variable whose gradient is at most gradientRounding of its scale (see
  // GaussNewtonModel) has a gradient the model cannot tell from rounding.
  double unseen = 1e-20;
  double gradientRounding = 1e-10;
  // The optimality tolerance of the Gauss-Newton model: the decrease of f
  // that the model still promises is at most this share of f.
  double gnOptimality = 1e-12;
  // Before a point counts as converged, the flat rows of the working set
  // (flatrows.h: the first-order change of a move of the variables' size
  // off one is below probeShare^2 of f), the flatRowsTried flattest: the
  // curvature of f among the moves off them, from a gradient at probeShare
  // of the variables' size along each; then the flatDirectionsTried
  // directions of negative curvature that promise the most, each tried at
  // moves growing by flatMoveGrowth from probeShare up to the variables'
  // size or the first row in the way.
  double probeShare = 1e-2;
  int flatRowsTried = 64;
  int flatDirectionsTried = 4;
  double flatMoveGrowth = 3.0;
  // The line search's next step length: the minimum of the quadratic through
  // f, its slope and the trial's value, kept within shortestCut and
  // longestCut of the last (shortestCut after a value that is not finite).
  double shortestCut = 0.1;
  double longestCut = 0.5;
};

}  // namespace activeset
