#pragma once
// What the two models of the curvature of the active-set method
// (activeset.h) share: the model matrix B (n x n, row-major, positive
// definite on the face), the step g.d + d.B.d / 2 minimises on the face of
// the working set, and the variables' sizes at the start point that scale
// them. QuasiNewtonModel and GaussNewtonModel set B each their own way.
#include <cstddef>

#include "sqpsolver/constraintrows.h"
#include "sqpsolver/facestep.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class CurvatureModel {
 public:
  // The step d (0-based) on the face for the gradient g (1-based); false
  // when Z'BZ is not positive definite.
  bool faceStep(const Vec& g, Vec& d) { return _face.solve(_h, g, d); }

 protected:
  // shape: 1 / size_j^2 per variable, size_j = max(|x0_j|, 1) (filled by the
  // method before the model needs it).
  CurvatureModel(const ConstraintRows& rows, const WorkingSet& set, FaceStep& face,
                 const Vec& shape)
      : _rows(rows),
        _set(set),
        _face(face),
        _shape(shape),
        _n(rows.variables()),
        _h(static_cast<std::size_t>(_n) * _n, 0.0) {}

  double& h(int i, int j) { return _h[static_cast<std::size_t>(i) * _n + j]; }

  // The working set's part of g + B d at the model's minimum d on the face:
  // t[c] = (column c of Q) . (g + B d) for its k rows, t sized to size
  // (>= k, the rest 0), gBd the work of g + B d. The multipliers there
  // follow from R lambda = t (g + B d = N lambda, N = Q1 R).
  void rowCoordinates(const Vec& g, const Vec& d, Vec& gBd, Vec& t, std::size_t size) const {
    gBd.assign(static_cast<std::size_t>(_n), 0.0);
    for (int i = 0; i < _n; ++i)
      gBd[i] = g[i + 1] + dot(_h.data() + static_cast<std::size_t>(i) * _n, d.data(), _n);
    t.assign(size, 0.0);
    for (int c = 0; c < _set.size(); ++c) t[c] = dot(_set.column(c), gBd.data(), _n);
  }

  const ConstraintRows& _rows;
  const WorkingSet& _set;
  FaceStep& _face;
  const Vec& _shape;
  int _n;
  Vec _h;  // B, row-major
};

}  // namespace activeset
