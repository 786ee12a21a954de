/*
 * Computes the Newton step of the quadratic model on the working set's face and the curvature of a
 * move that leaves one of the set's rows. solve builds Z'BZ and -Z'g from the null-space columns
 * of Q, factors Z'BZ by Cholesky into _faceL, solves, and maps the result back as d = Z p.
 * leavingCurvature reuses that factor, so it must follow a successful solve with the same working
 * set and B. Work vectors are reused across calls.
 */
#include "sqpsolver/facestep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace activeset {

bool FaceStep::solve(const Vec& B, const Vec& g, Vec& d) {
  const int n = _set.variables();
  const int k = _set.size();
  const int r = n - k;
  // d is cleared first so that a full working set (r == 0) returns the zero step.
  std::fill(d.begin(), d.end(), 0.0);
  if (r == 0) return true;
  // Z begins at column k of Q: the r columns after the working set's k rows, each n long.
  const double* Z = _set.column(k);  // n x r, column-major
  // BZ (n x r), then M = Z' B Z (r x r) and z'g.
  Vec& BZ = _work1;
  BZ.assign(static_cast<std::size_t>(n) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int j = 0; j < n; ++j)
        s += B[static_cast<std::size_t>(i) * n + j] * Z[static_cast<std::size_t>(c) * n + j];
      BZ[static_cast<std::size_t>(c) * n + i] = s;
    }
  // M is built in _faceL so that its Cholesky factor overwrites it in place and stays for
  // leavingCurvature.
  Vec& M = _faceL;
  M.assign(static_cast<std::size_t>(r) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int rr = 0; rr < r; ++rr)
      M[static_cast<std::size_t>(c) * r + rr] =
          dot(Z + static_cast<std::size_t>(rr) * n, BZ.data() + static_cast<std::size_t>(c) * n, n);
  Vec& rhs = _work3;
  rhs.assign(static_cast<std::size_t>(r), 0.0);
  for (int c = 0; c < r; ++c) rhs[c] = -dot(Z + static_cast<std::size_t>(c) * n, g.data() + 1, n);
  // Cholesky M = L L' (L in the lower part, column-major).
  for (int c = 0; c < r; ++c) {
    double diag = M[static_cast<std::size_t>(c) * r + c];
    for (int t = 0; t < c; ++t)
      diag -= M[static_cast<std::size_t>(t) * r + c] * M[static_cast<std::size_t>(t) * r + c];
    // The negated test also rejects NaN. With r = 1 it is the single pivot z'Bz: 4 gives l = 2,
    // and -z'g = 6 gives p = 6 / 4 = 1.5.
    if (!(diag > 0.0)) return false;
    const double l = std::sqrt(diag);
    M[static_cast<std::size_t>(c) * r + c] = l;
    for (int rr = c + 1; rr < r; ++rr) {
      double s = M[static_cast<std::size_t>(c) * r + rr];
      for (int t = 0; t < c; ++t)
        s -= M[static_cast<std::size_t>(t) * r + rr] * M[static_cast<std::size_t>(t) * r + c];
      M[static_cast<std::size_t>(c) * r + rr] = s / l;
    }
  }
  // Solve L y = rhs, L' p = y.
  for (int c = 0; c < r; ++c) {
    double s = rhs[c];
    for (int t = 0; t < c; ++t) s -= M[static_cast<std::size_t>(t) * r + c] * rhs[t];
    rhs[c] = s / M[static_cast<std::size_t>(c) * r + c];
  }
  // Back substitution with L' reads L's column c at row t from M[c*r + t].
  for (int c = r - 1; c >= 0; --c) {
    double s = rhs[c];
    for (int t = c + 1; t < r; ++t) s -= M[static_cast<std::size_t>(c) * r + t] * rhs[t];
    rhs[c] = s / M[static_cast<std::size_t>(c) * r + c];
  }
  for (int c = 0; c < r; ++c)
    for (int j = 0; j < n; ++j) d[j] += Z[static_cast<std::size_t>(c) * n + j] * rhs[c];
  _set.keepBounds(d);
  return true;
}

double FaceStep::leavingCurvature(int c, const Vec& B) {
  const int n = _set.variables();
  const int k = _set.size();
  const int r = n - k;
  // y = R^-T e_c: R' y = e_c, R' lower triangular.
  Vec& y = _work2;
  // R' y = e_c, with e_c the unit vector of position c in the working set.
  _set.solveRTransposedUnit(c, y);
  // p = Q1 y, Bp.
  Vec& p = _work3;
  p.assign(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < n; ++j) p[j] += _set.column(i)[j] * y[i];
  Vec& Bp = _work1;
  Bp.assign(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) Bp[i] = dot(B.data() + static_cast<std::size_t>(i) * n, p.data(), n);
  double curvature = dot(p.data(), Bp.data(), n);
  // Minus the part the face takes up: |L^-1 Z'Bp|^2.
  const double* Z = _set.column(k);
  // z reuses y's buffer, which is no longer needed once p is built.
  Vec& z = y;
  z.assign(static_cast<std::size_t>(r), 0.0);
  for (int cc = 0; cc < r; ++cc) z[cc] = dot(Z + static_cast<std::size_t>(cc) * n, Bp.data(), n);
  for (int cc = 0; cc < r; ++cc) {
    double s = z[cc];
    // Forward solve with the factor the last solve left in _faceL.
    for (int t = 0; t < cc; ++t) s -= _faceL[static_cast<std::size_t>(t) * r + cc] * z[t];
    z[cc] = s / _faceL[static_cast<std::size_t>(cc) * r + cc];
    curvature -= z[cc] * z[cc];
  }
  return curvature;
}

}  // namespace activeset
