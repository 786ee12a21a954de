#pragma once
// The linear pieces the active-set method (activeset.h) works with: the
// problem's inequality rows a_i . x >= b_i (i < m), read once through
// egradg and eg, and after them the kinks of a piecewise smooth objective,
// k_i . x = c_i (read through ekink, with the Gauss-Newton model only). Per
// row: its norm |a_i|, its slack a_i . x - b_i at the current point (a
// kink's of either sign), the variable it bounds alone, and the length of a
// move along its normal that changes the variables by their size.
#include <cstddef>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/sqpproblem.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class ConstraintRows {
 public:
  ConstraintRows(SqpProblem& p, const ActiveSetOptions& options);

  int variables() const { return _n; }
  // The inequality rows; the kinks follow them.
  int inequalities() const { return _m; }
  // The rows read: the inequalities and the kinks.
  int count() const { return _m + _k; }
  // Room for the inequalities and every kink the problem names.
  int capacity() const { return _m + _p.nk; }
  bool isKink(int i) const { return i >= _m; }

  double at(int i, int j) const { return _a[static_cast<std::size_t>(i) * _n + j]; }
  const double* row(int i) const { return _a.data() + static_cast<std::size_t>(i) * _n; }
  double norm(int i) const { return _norm[i]; }
  double slack(int i) const { return _slack[i]; }
  // The variable of a row of one entry (a bound), else -1.
  int bound(int i) const { return _bound[i]; }
  // |a_i| / |a_i ./ size|: the length of the normal move of the variables'
  // size (size_j = max(|x0_j|, 1)).
  double moveScale(int i) const { return _rowScale[i]; }

  // Reads the rows (egradg) and their slacks at x (eg); the right-hand sides
  // follow from both.
  void readRows(const Vec& x);
  // The move scales of the inequality rows for shape_j = 1 / size_j^2.
  void scaleRows(const Vec& shape);
  // Reads the kinks (ekink) into the rows after the inequalities, with their
  // move scales; their slacks follow with computeSlacks.
  void readKinks(const Vec& shape);
  // The slacks at x from eg (the start and the end point); a kink's slack is
  // k . x - c, of either sign.
  void readSlacks(const Vec& x);
  // The slacks at x from the rows read (the points in between, without a
  // callback).
  void computeSlacks(const Vec& x);

  // Moves a start point x outside the rows inside them (moveIntoFeasible);
  // slacks down to the rounding of the rows' sums count as satisfied. False
  // when no point satisfies the rows.
  bool moveInside(Vec& x);
  // The inequality rows the start point x lies on (slack at most activeShare
  // of the row's sum scale), tightest first.
  std::vector<int> activeAtStart(const Vec& x) const;
  // Whether the start point x lies on kink i, within the rounding of its sum.
  // Later the method knows it: a point lies on a kink that it reached by the
  // ratio test or that is in the working set (KinkSides).
  bool onKinkAtStart(int i, const Vec& x) const;
  // Whether the point of the slacks computed lies on kink i as far as x
  // resolves: a move of epsx of the variables' size along its normal reaches
  // it. Which side of it the objective's own rounding (its net fluxes come
  // from sums of far larger terms than the kink's row) puts such a point on
  // is not known.
  bool onKinkWithinResolution(int i) const { return _onKink[i] != 0; }
  // The largest violation of an inequality row at the slacks read, 0 when
  // none is violated.
  double violation() const;

 private:
  // Row i from the 1-based gradient of its function.
  void storeRow(int i, const Vec& grad);
  void scaleRow(int i, const Vec& shape);
  // The scale of the rounding of row i's sum at x: |b_i| + sum_j |a_ij x_j|.
  double sumScale(int i, const Vec& x) const;
  // The kinks' slacks at x (after those of the inequalities).
  void computeKinkSlacks(const Vec& x);

  SqpProblem& _p;
  const ActiveSetOptions& _options;
  int _n;
  int _m;
  int _k = 0;  // the kinks read (with the Gauss-Newton model only)
  Vec _a;      // (m + k) x n rows, row-major
  Vec _norm;
  Vec _slack;
  std::vector<char> _onKink;  // per row: a kink the point lies on as far as x resolves
  Vec _b;  // right-hand sides a_i . x0 - g_i(x0), for the start move; c_i of a kink
  Vec _rowScale;
  std::vector<int> _bound;
};

}  // namespace activeset
