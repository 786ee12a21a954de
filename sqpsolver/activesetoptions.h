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
  // of |b_i| + sum_j |a_ij| |x_j| (a moved start point lies inside by 1e-9 of
  // a similar scale).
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
  // size, plus the correction S of its curvature (curvaturemodel.h). mu
  // starts at gnStartDamping and moves by 10 after each step, down to
  // gnDamping (the model's undamped step); after a line search that found no
  // decrease it is raised by gnRaise, up to gnMaxDamping (near a steepest
  // descent scaled by h): damping.h gives the order of the attempts.
  double gnDamping = 1e-8;
  double gnStartDamping = 0.1;
  double gnRaise = 100.0;
  double gnMaxDamping = 1e8;
  double diagonalFloor = 1e-12;
  // A variable whose Gauss-Newton diagonal is at most this share of the
  // largest (in the variables scaled by their size) is not seen by the
  // residuals: its column of J is rounding, about 1e-10 of the largest.
  double unseen = 1e-20;
  // The optimality tolerance of the Gauss-Newton model: the decrease of f
  // that the model still promises is at most this share of f.
  double gnOptimality = 1e-12;
  // A correction of the model's curvature along a step is made when the
  // curvature f showed differs from the model's by more than this share.
  double curvatureChange = 0.01;
  // One correction raises the curvature along a step by at most this factor
  // (it may be made again at the next attempt).
  double curvatureRaise = 1e6;
};

}  // namespace activeset
