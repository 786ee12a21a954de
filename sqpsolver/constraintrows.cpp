/*
 * Keeps the linear rows and the kinks as one dense row-major table: the first ng entries are the
 * rows read through egradg and eg, the next nk the kinks read through ekink. Each entry keeps its
 * coefficients, its norm, its scale in the variables' shape, its slack and its right-hand side b.
 * The right-hand side is derived as a.x minus the slack eg gives, so the later slacks can be
 * recomputed from the stored rows without calling eg again. readKinks must follow readRows, whose
 * assignment of _b would otherwise zero the kinks' constants.
 */
#include "sqpsolver/constraintrows.h"

#include <algorithm>
#include <cmath>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "misc/rowrounding.h"
#include "sqpsolver/feasiblestart.h"

namespace activeset {

ConstraintRows::ConstraintRows(SqpProblem& p, const ActiveSetOptions& options)
    : _p(p),
      _options(options),
      _n(p.n),
      _m(p.ng),
      _a(static_cast<std::size_t>(p.ng + p.nk) * p.n),
      _norm(static_cast<std::size_t>(p.ng + p.nk)),
      _slack(static_cast<std::size_t>(p.ng + p.nk)),
      _onKink(static_cast<std::size_t>(p.ng + p.nk), 0),
      _rowScale(static_cast<std::size_t>(p.ng + p.nk)),
      _bound(static_cast<std::size_t>(p.ng + p.nk), -1) {}

void ConstraintRows::storeRow(int i, const Vec& grad) {
  double norm2 = 0.0;
  for (int j = 0; j < _n; ++j) {
    // The gradient arrives 1-based (grad[1..n]), and the row is stored 0-based.
    _a[static_cast<std::size_t>(i) * _n + j] = grad[j + 1];
    norm2 += grad[j + 1] * grad[j + 1];
  }
  _norm[i] = std::sqrt(norm2);
  _bound[i] = boundVariable(row(i), _n);
}

void ConstraintRows::scaleRow(int i, const Vec& shape) {
  double scaled2 = 0.0;
  for (int j = 0; j < _n; ++j) scaled2 += at(i, j) * at(i, j) * shape[j];
  // This is the ratio of the plain norm to the shape-weighted norm, with 0 where the weighted sum
  // vanishes. For example, a=(3,4) with shape (1,1) gives 5/5 = 1.
  _rowScale[i] = scaled2 > 0.0 ? _norm[i] / std::sqrt(scaled2) : 0.0;
}

void ConstraintRows::readRows(const Vec& x) {
  Vec grad(static_cast<std::size_t>(_n) + 1, 0.0);
  for (int i = 0; i < _m; ++i) {
    std::fill(grad.begin(), grad.end(), 0.0);
    _p.egradg(i + 1, x.data(), grad.data());
    storeRow(i, grad);
  }
  readSlacks(x);
  _b.assign(static_cast<std::size_t>(_m + _p.nk), 0.0);
  // The right-hand side is chosen so that a.x - b reproduces the slack eg read at x.
  for (int i = 0; i < _m; ++i) _b[i] = dot(row(i), x.data() + 1, _n) - _slack[i];
}

void ConstraintRows::scaleRows(const Vec& shape) {
  for (int i = 0; i < _m; ++i) scaleRow(i, shape);
}

void ConstraintRows::readKinks(const Vec& shape) {
  Vec grad(static_cast<std::size_t>(_n) + 1, 0.0);
  for (int kk = 0; kk < _p.nk; ++kk) {
    const int i = _m + kk;
    std::fill(grad.begin(), grad.end(), 0.0);
    double c = 0.0;
    _p.ekink(kk + 1, grad.data(), c);
    storeRow(i, grad);
    _b[i] = c;
    scaleRow(i, shape);
  }
  _k = _p.nk;
}

void ConstraintRows::readSlacks(const Vec& x) {
  for (int i = 0; i < _m; ++i) _p.eg(i + 1, x.data(), _slack[i]);
  computeKinkSlacks(x);
}

void ConstraintRows::computeSlacks(const Vec& x) {
  for (int i = 0; i < _m; ++i) _slack[i] = dot(row(i), x.data() + 1, _n) - _b[i];
  computeKinkSlacks(x);
}

void ConstraintRows::computeKinkSlacks(const Vec& x) {
  for (int i = _m; i < count(); ++i) {
    _slack[i] = dot(row(i), x.data() + 1, _n) - _b[i];
    // A kink counts as the point lying on it when its slack is within the resolution epsx, scaled
    // by the row's own norm and shape.
    _onKink[i] = std::fabs(_slack[i]) <= _p.epsx * _rowScale[i] * _norm[i] ? 1 : 0;
  }
}

double ConstraintRows::sumScale(int i, const Vec& x) const {
  return rowSumScale(row(i), _b[i], x.data() + 1, _n);
}

bool ConstraintRows::moveInside(Vec& x) {
  // Slacks down to the rounding of the rows' sums count as satisfied (a
  // start moved onto rows that leave no room lies on them within it).
  bool inside = true;
  for (int i = 0; i < _m; ++i)
    if (!(_slack[i] >= -_options.rounding * sumScale(i, x))) inside = false;
  if (inside) return true;
  LaGenMatDouble A(_m, _n);
  LaVectorDouble b(_m);
  for (int i = 0; i < _m; ++i) {
    for (int j = 0; j < _n; ++j) A(i, j) = at(i, j);
    b(i) = _b[i];
  }
  const FeasibleStart moved = moveIntoFeasible(A, b, x);
  // On failure, x is left as it was.
  if (moved.status != SqpStatus::Converged) return false;
  x = moved.x;
  readSlacks(x);
  return true;
}

std::vector<int> ConstraintRows::activeAtStart(const Vec& x) const {
  std::vector<int> order;
  for (int i = 0; i < _m; ++i)
    if (_slack[i] <= _options.activeShare * sumScale(i, x)) order.push_back(i);
  // Tightest rows come first, so the working set tries them before looser ones.
  std::sort(order.begin(), order.end(), [this](int a, int b) { return _slack[a] < _slack[b]; });
  return order;
}

bool ConstraintRows::onKinkAtStart(int i, const Vec& x) const {
  return std::fabs(_slack[i]) <= _options.activeShare * sumScale(i, x);
}

double ConstraintRows::violation() const {
  double worst = 0.0;
  // Only the ng rows count here; kinks never add to the violation. With every slack nonnegative,
  // the result is 0.
  for (int i = 0; i < _m; ++i) worst = std::max(worst, -_slack[i]);
  return worst;
}

}  // namespace activeset
