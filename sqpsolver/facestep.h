#pragma once
// The step of a quadratic model g.d + d.B.d / 2 on the face of the working
// set (A_W d = 0), for the active-set method (activeset.h): d = Z p, Z the
// last n - k columns of Q (WorkingSet), (Z'BZ) p = -Z'g through the Cholesky
// factor of Z'BZ, which is kept for the curvature of a move that leaves a
// row of the set.
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class FaceStep {
 public:
  explicit FaceStep(const WorkingSet& set) : _set(set) {}

  // The step d (0-based) for B (n x n, row-major) and the gradient g
  // (1-based), with the variables the set bounds kept (WorkingSet::
  // keepBounds); false when Z'BZ is not positive definite.
  bool solve(const Vec& B, const Vec& g, Vec& d);
  // After solve: the curvature of the model along the move that leaves the
  // row at position c of the working set while the others hold, made
  // B-orthogonal to the face: p'Bp - (Z'Bp)' (Z'BZ)^-1 (Z'Bp) with
  // p = Q1 R^-T e_c.
  double leavingCurvature(int c, const Vec& B);

 private:
  const WorkingSet& _set;
  Vec _faceL;  // the Cholesky factor of Z'BZ, r x r, column-major
  // Work space, grown to its size once.
  Vec _work1, _work2, _work3;
};

}  // namespace activeset
