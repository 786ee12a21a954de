#include "sqpsolver/activeset.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "misc/check.h"
#include "sqpsolver/feasiblestart.h"

namespace {

// Armijo constant of the line search.
constexpr double kArmijo = 1e-4;
// Backtracking steps before the line search gives up.
constexpr int kMaxBacktracks = 40;
// A row is active at the start point when its slack is at most this share of
// |b_i| + sum_j |a_ij| |x_j| (a moved start point lies inside by 1e-9 of a
// similar scale).
constexpr double kActiveShare = 1e-8;
// A normalised row is independent of the working set when its part outside
// the set's span is longer than this.
constexpr double kIndependent = 1e-9;
// The point is stationary on its face when the predicted decrease of the
// objective is at most this share of |f|.
constexpr double kDecreaseShare = 1e-13;

using Vec = std::vector<double>;

double dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int j = 0; j < n; ++j) s += a[j] * b[j];
  return s;
}

double maxAbs(const Vec& v) {
  double m = 0.0;
  for (double e : v) m = std::max(m, std::fabs(e));
  return m;
}

bool allFinite(const double* v, int n) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[j])) return false;
  return true;
}

class ActiveSet {
 public:
  explicit ActiveSet(SqpProblem& p)
      : _p(p),
        _n(p.n),
        _m(p.ng),
        _a(static_cast<std::size_t>(p.ng) * p.n),
        _norm(static_cast<std::size_t>(p.ng)),
        _slack(static_cast<std::size_t>(p.ng)),
        _x(static_cast<std::size_t>(p.n) + 1, 0.0),
        _xt(static_cast<std::size_t>(p.n) + 1, 0.0),
        _g(static_cast<std::size_t>(p.n) + 1, 0.0),
        _gt(static_cast<std::size_t>(p.n) + 1, 0.0),
        _d(static_cast<std::size_t>(p.n)),
        _h(static_cast<std::size_t>(p.n) * p.n, 0.0),
        _inW(static_cast<std::size_t>(p.ng), false),
        _ignored(static_cast<std::size_t>(p.ng), false) {}

  SqpStatus run();

 private:
  double row(int i, int j) const { return _a[static_cast<std::size_t>(i) * _n + j]; }
  const double* rowPtr(int i) const { return _a.data() + static_cast<std::size_t>(i) * _n; }
  double& h(int i, int j) { return _h[static_cast<std::size_t>(i) * _n + j]; }

  // Reads the rows (egradg) and their slacks at x (eg); the right-hand sides
  // follow from both.
  void readRows();
  // The slacks at x from eg (the start and the end point) or from the rows
  // read (the points in between, without a callback).
  void readSlacks(const Vec& x);
  void computeSlacks(const Vec& x);
  // Moves a start point outside the rows inside them; false when no point
  // satisfies the rows.
  bool moveStartInside();
  // ef and egradf at x (1-based); false when either is not a finite number.
  bool evaluate(const Vec& x, double& f, Vec& g, bool withGradient);

  // The QR factors of the working set's normalised rows (as columns): Q
  // (n x n, column-major), R (k x k, upper, column-major).
  void factorWorkingSet();
  // Whether row i is independent of the working set's rows.
  bool independentOfWorkingSet(int i) const;
  void addRow(int i);
  void dropRow(std::size_t position);
  // The step d on the face of the working set; false when the reduced
  // Hessian is not positive definite.
  bool faceStep();
  // The multipliers of the working set's normalised rows at the face step.
  Vec multipliers() const;
  // Damped BFGS update with s = x+ - x and y = g+ - g.
  void updateHessian(const Vec& s, const Vec& y);
  void resetHessian(double scale);
  // B = c diag(shape), c from the first update (1 before it).
  void resetToShape();

  SqpProblem& _p;
  int _n;
  int _m;
  Vec _a;       // m x n rows, row-major
  Vec _norm;    // |a_i|
  Vec _slack;   // a_i . x - b_i at the current point, from eg
  Vec _b;       // right-hand sides a_i . x0 - g_i(x0), for the start move
  Vec _x, _xt;  // current and trial point, 1-based
  Vec _g, _gt;  // their gradients, 1-based
  double _f = 0.0;
  Vec _d;      // the face step, 0-based
  Vec _h;      // B, row-major
  Vec _shape;  // 1 / max(|x0_j|, 1)^2
  bool _hScaled = false;
  bool _freshHessian = true;  // B has not been updated since it was set
  double _shapeScale = 1.0;   // the factor c of the first update
  std::vector<int> _w;        // the working set, in order of entry
  std::vector<bool> _inW;
  std::vector<bool> _ignored;  // rows left out of the ratio test until the next step
  // Work space of the linear algebra, grown to its size once.
  Vec _work1, _work2, _work3;
  Vec _q;  // n x n, column-major
  Vec _r;  // k x k, column-major
};

void ActiveSet::readRows() {
  Vec grad(static_cast<std::size_t>(_n) + 1, 0.0);
  for (int i = 0; i < _m; ++i) {
    std::fill(grad.begin(), grad.end(), 0.0);
    _p.egradg(i + 1, _x.data(), grad.data());
    double norm2 = 0.0;
    for (int j = 0; j < _n; ++j) {
      _a[static_cast<std::size_t>(i) * _n + j] = grad[j + 1];
      norm2 += grad[j + 1] * grad[j + 1];
    }
    _norm[i] = std::sqrt(norm2);
  }
  readSlacks(_x);
  _b.resize(static_cast<std::size_t>(_m));
  for (int i = 0; i < _m; ++i) _b[i] = dot(rowPtr(i), _x.data() + 1, _n) - _slack[i];
}

void ActiveSet::readSlacks(const Vec& x) {
  for (int i = 0; i < _m; ++i) _p.eg(i + 1, x.data(), _slack[i]);
}

void ActiveSet::computeSlacks(const Vec& x) {
  for (int i = 0; i < _m; ++i) _slack[i] = dot(rowPtr(i), x.data() + 1, _n) - _b[i];
}

bool ActiveSet::moveStartInside() {
  bool inside = true;
  for (int i = 0; i < _m; ++i)
    if (!(_slack[i] >= 0.0)) inside = false;
  if (inside) return true;
  LaGenMatDouble A(_m, _n);
  LaVectorDouble b(_m);
  for (int i = 0; i < _m; ++i) {
    for (int j = 0; j < _n; ++j) A(i, j) = row(i, j);
    b(i) = _b[i];
  }
  const FeasibleStart moved = moveIntoFeasible(A, b, _x);
  if (moved.status != SqpStatus::Converged) return false;
  _x = moved.x;
  readSlacks(_x);
  return true;
}

bool ActiveSet::evaluate(const Vec& x, double& f, Vec& g, bool withGradient) {
  _p.ef(x.data(), f);
  if (!std::isfinite(f)) return false;
  if (!withGradient) return true;
  _p.egradf(x.data(), g.data());
  ++_p.itstep;
  return allFinite(g.data() + 1, _n);
}

void ActiveSet::factorWorkingSet() {
  const int k = static_cast<int>(_w.size());
  // N: the normalised rows as columns, n x k, column-major; reduced in place
  // by Householder reflections, which are applied to the identity for Q.
  Vec& N = _work1;
  N.assign(static_cast<std::size_t>(_n) * k, 0.0);
  for (int c = 0; c < k; ++c)
    for (int j = 0; j < _n; ++j)
      N[static_cast<std::size_t>(c) * _n + j] = row(_w[c], j) / _norm[_w[c]];
  _q.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  for (int j = 0; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + j] = 1.0;
  Vec& v = _work2;
  v.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < k; ++c) {
    double* col = N.data() + static_cast<std::size_t>(c) * _n;
    double norm2 = 0.0;
    for (int j = c; j < _n; ++j) norm2 += col[j] * col[j];
    const double norm = std::sqrt(norm2);
    if (norm == 0.0) continue;
    const double alpha = col[c] > 0.0 ? -norm : norm;
    std::fill(v.begin(), v.end(), 0.0);
    for (int j = c; j < _n; ++j) v[j] = col[j];
    v[c] -= alpha;
    const double vv = dot(v.data() + c, v.data() + c, _n - c);
    if (vv == 0.0) continue;
    // Apply I - 2 v v' / v'v to the remaining columns of N and to Q (Q holds
    // the product of the reflections: Q = H_1 H_2 ... applied on the right).
    for (int cc = c; cc < k; ++cc) {
      double* o = N.data() + static_cast<std::size_t>(cc) * _n;
      const double t = 2.0 * dot(v.data() + c, o + c, _n - c) / vv;
      for (int j = c; j < _n; ++j) o[j] -= t * v[j];
    }
    for (int r = 0; r < _n; ++r) {
      // Row r of Q times the reflection.
      double t = 0.0;
      for (int j = c; j < _n; ++j) t += _q[static_cast<std::size_t>(j) * _n + r] * v[j];
      t = 2.0 * t / vv;
      for (int j = c; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + r] -= t * v[j];
    }
  }
  _r.assign(static_cast<std::size_t>(k) * k, 0.0);
  for (int c = 0; c < k; ++c)
    for (int r = 0; r <= c; ++r)
      _r[static_cast<std::size_t>(c) * k + r] = N[static_cast<std::size_t>(c) * _n + r];
}

bool ActiveSet::independentOfWorkingSet(int i) const {
  if (_norm[i] == 0.0) return false;
  const int k = static_cast<int>(_w.size());
  if (k >= _n) return false;
  // The part of the normalised row in the span of the first k columns of Q.
  double inside2 = 0.0;
  for (int c = 0; c < k; ++c) {
    const double t = dot(_q.data() + static_cast<std::size_t>(c) * _n, rowPtr(i), _n) / _norm[i];
    inside2 += t * t;
  }
  return 1.0 - inside2 > kIndependent * kIndependent;
}

void ActiveSet::addRow(int i) {
  _w.push_back(i);
  _inW[i] = true;
  factorWorkingSet();
}

void ActiveSet::dropRow(std::size_t position) {
  _inW[_w[position]] = false;
  _w.erase(_w.begin() + static_cast<long>(position));
  factorWorkingSet();
}

bool ActiveSet::faceStep() {
  const int k = static_cast<int>(_w.size());
  const int r = _n - k;
  std::fill(_d.begin(), _d.end(), 0.0);
  if (r == 0) return true;
  const double* Z = _q.data() + static_cast<std::size_t>(k) * _n;  // n x r, column-major
  // HZ (n x r), then M = Z' H Z (r x r) and z'g.
  Vec& HZ = _work1;
  HZ.assign(static_cast<std::size_t>(_n) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int i = 0; i < _n; ++i) {
      double s = 0.0;
      for (int j = 0; j < _n; ++j)
        s += _h[static_cast<std::size_t>(i) * _n + j] * Z[static_cast<std::size_t>(c) * _n + j];
      HZ[static_cast<std::size_t>(c) * _n + i] = s;
    }
  Vec& M = _work2;
  M.assign(static_cast<std::size_t>(r) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int rr = 0; rr < r; ++rr)
      M[static_cast<std::size_t>(c) * r + rr] = dot(
          Z + static_cast<std::size_t>(rr) * _n, HZ.data() + static_cast<std::size_t>(c) * _n, _n);
  Vec& rhs = _work3;
  rhs.assign(static_cast<std::size_t>(r), 0.0);
  for (int c = 0; c < r; ++c)
    rhs[c] = -dot(Z + static_cast<std::size_t>(c) * _n, _g.data() + 1, _n);
  // Cholesky M = L L' (L in the lower part, column-major).
  for (int c = 0; c < r; ++c) {
    double diag = M[static_cast<std::size_t>(c) * r + c];
    for (int t = 0; t < c; ++t)
      diag -= M[static_cast<std::size_t>(t) * r + c] * M[static_cast<std::size_t>(t) * r + c];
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
  for (int c = r - 1; c >= 0; --c) {
    double s = rhs[c];
    for (int t = c + 1; t < r; ++t) s -= M[static_cast<std::size_t>(c) * r + t] * rhs[t];
    rhs[c] = s / M[static_cast<std::size_t>(c) * r + c];
  }
  for (int c = 0; c < r; ++c)
    for (int j = 0; j < _n; ++j) _d[j] += Z[static_cast<std::size_t>(c) * _n + j] * rhs[c];
  return true;
}

Vec ActiveSet::multipliers() const {
  const int k = static_cast<int>(_w.size());
  // g + B d = N lambda with N = Q1 R: lambda = R^-1 Q1' (g + B d).
  Vec t(static_cast<std::size_t>(_n));
  for (int i = 0; i < _n; ++i)
    t[i] = _g[i + 1] + dot(_h.data() + static_cast<std::size_t>(i) * _n, _d.data(), _n);
  Vec lambda(static_cast<std::size_t>(k));
  for (int c = 0; c < k; ++c)
    lambda[c] = dot(_q.data() + static_cast<std::size_t>(c) * _n, t.data(), _n);
  for (int c = k - 1; c >= 0; --c) {
    double s = lambda[c];
    for (int t2 = c + 1; t2 < k; ++t2) s -= _r[static_cast<std::size_t>(t2) * k + c] * lambda[t2];
    const double diag = _r[static_cast<std::size_t>(c) * k + c];
    lambda[c] = diag != 0.0 ? s / diag : 0.0;
  }
  return lambda;
}

void ActiveSet::resetHessian(double scale) {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = scale;
  _freshHessian = true;
}

void ActiveSet::resetToShape() {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = _shape[j] * _shapeScale;
  _freshHessian = true;
}

void ActiveSet::updateHessian(const Vec& s, const Vec& y) {
  const double sy = dot(s.data(), y.data(), _n);
  if (!_hScaled) {
    // The first update starts from a diagonal matrix that matches the
    // curvature just seen, shaped by the size of the variables at the start
    // point: c / max(|x0_j|, 1)^2 (fluxes of some hundreds beside exchange
    // fluxes in [0, 1]).
    double sDs = 0.0;
    for (int j = 0; j < _n; ++j) sDs += s[j] * s[j] * _shape[j];
    if (sy > 0.0 && sDs > 0.0) {
      _shapeScale = sy / sDs;
      resetToShape();
    }
    _hScaled = true;
  }
  Vec& Hs = _work1;
  Hs.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i)
    Hs[i] = dot(_h.data() + static_cast<std::size_t>(i) * _n, s.data(), _n);
  const double sHs = dot(s.data(), Hs.data(), _n);
  if (!(sHs > 0.0)) return;
  // Powell's damping keeps B positive definite.
  const double theta = sy >= 0.2 * sHs ? 1.0 : 0.8 * sHs / (sHs - sy);
  Vec& rv = _work2;
  rv.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i) rv[i] = theta * y[i] + (1.0 - theta) * Hs[i];
  const double sr = dot(s.data(), rv.data(), _n);
  if (!(sr > 0.0)) return;
  for (int i = 0; i < _n; ++i)
    for (int j = 0; j < _n; ++j) h(i, j) += rv[i] * rv[j] / sr - Hs[i] * Hs[j] / sHs;
}

SqpStatus ActiveSet::run() {
  std::copy(_p.x.begin(), _p.x.end(), _x.begin());
  _x[0] = 0.0;
  readRows();
  if (!moveStartInside()) {
    std::copy(_x.begin(), _x.end(), _p.x.begin());
    _p.ef(_x.data(), _f);
    _p.fx = _f;
    double worst = 0.0;
    for (double s : _slack) worst = std::max(worst, -s);
    _p.constraintViolation = worst;
    return SqpStatus::Infeasible;
  }

  SqpStatus status = SqpStatus::Converged;
  resetHessian(1.0);
  _shape.resize(static_cast<std::size_t>(_n));
  for (int j = 0; j < _n; ++j) {
    const double size = std::max(std::fabs(_x[j + 1]), 1.0);
    _shape[j] = 1.0 / (size * size);
  }
  if (!evaluate(_x, _f, _g, true)) {
    status = SqpStatus::NonFinite;
  } else {
    // The rows the start point lies on, tightest first.
    std::vector<int> order;
    for (int i = 0; i < _m; ++i) {
      double scale = std::fabs(_b[i]);
      for (int j = 0; j < _n; ++j) scale += std::fabs(row(i, j)) * std::fabs(_x[j + 1]);
      if (_slack[i] <= kActiveShare * scale) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [this](int a, int b) { return _slack[a] < _slack[b]; });
    factorWorkingSet();
    for (int i : order)
      if (independentOfWorkingSet(i)) addRow(i);

    Vec s(static_cast<std::size_t>(_n)), y(static_cast<std::size_t>(_n));
    int lastDropped = -1;
    int stepsWithoutMove = 0;
    while (true) {
      if (_p.itstep >= _p.iterma) {
        status = SqpStatus::IterationLimit;
        break;
      }
      if (!faceStep()) {
        // Rounding has spoilt B: start it anew.
        resetHessian(1.0);
        _hScaled = false;
        if (!faceStep()) {
          status = SqpStatus::Failure;
          break;
        }
      }
      const double slope = dot(_g.data() + 1, _d.data(), _n);  // g.d <= 0
      const double xScale = maxAbs(_x) + _p.epsx;
      const bool stationary =
          maxAbs(_d) <= _p.epsx * xScale || -slope <= kDecreaseShare * std::fabs(_f);
      if (stationary) {
        if (_w.empty()) break;
        const Vec lambda = multipliers();
        std::size_t q = 0;
        for (std::size_t c = 1; c < lambda.size(); ++c)
          if (lambda[c] < lambda[q]) q = c;
        const double tolerance = 1e-9 * (maxAbs(_g) + 1e-300);
        if (lambda[q] >= -tolerance) break;  // optimal: no row wants to be left
        lastDropped = _w[q];
        dropRow(q);
        if (++stepsWithoutMove > _n + _m) {
          status = SqpStatus::Roundoff;
          break;
        }
        continue;
      }

      // The first row the step would cross.
      double alphaMax = HUGE_VAL;
      int blocking = -1;
      const double dNorm = std::sqrt(dot(_d.data(), _d.data(), _n));
      for (int i = 0; i < _m; ++i) {
        if (_inW[i] || _ignored[i]) continue;
        const double ad = dot(rowPtr(i), _d.data(), _n);
        if (!(ad < -1e-14 * _norm[i] * dNorm)) continue;
        const double alpha = std::max(_slack[i], 0.0) / -ad;
        if (alpha < alphaMax) {
          alphaMax = alpha;
          blocking = i;
        }
      }
      double alpha = std::min(1.0, alphaMax);
      if (blocking >= 0 && alpha * maxAbs(_d) <= 1e-15 * xScale) {
        // A row the point lies on blocks the step at once: it joins the set.
        if (blocking == lastDropped) break;  // it was just left: optimal within rounding
        if (independentOfWorkingSet(blocking)) {
          addRow(blocking);
        } else {
          // Within rounding a combination of the set's rows, which the step
          // keeps: it cannot be crossed by more than rounding. Left out of
          // the ratio test until the next step.
          _ignored[blocking] = true;
        }
        if (++stepsWithoutMove > _n + _m) {
          status = SqpStatus::Roundoff;
          break;
        }
        continue;
      }

      // Backtracking line search.
      double ft = 0.0;
      bool accepted = false;
      for (int t = 0; t < kMaxBacktracks; ++t) {
        for (int j = 0; j < _n; ++j) _xt[j + 1] = _x[j + 1] + alpha * _d[j];
        _p.ef(_xt.data(), ft);
        if (!std::isfinite(ft)) {
          status = SqpStatus::NonFinite;
          break;
        }
        if (ft <= _f + kArmijo * alpha * slope) {
          accepted = true;
          break;
        }
        const double denom = 2.0 * (ft - _f - slope * alpha);
        double next = denom > 0.0 ? -slope * alpha * alpha / denom : 0.5 * alpha;
        next = std::min(std::max(next, 0.1 * alpha), 0.5 * alpha);
        alpha = next;
        if (alpha * maxAbs(_d) <= 1e-16 * xScale) break;
      }
      if (status == SqpStatus::NonFinite) break;
      if (!accepted) {
        // No decrease along the quasi-Newton step (a kink of the objective,
        // or curvature the matrix has wrong): once more along the step of a
        // fresh diagonal matrix before giving up.
        if (!_freshHessian) {
          resetToShape();
          continue;
        }
        status = SqpStatus::Roundoff;
        break;
      }
      _p.egradf(_xt.data(), _gt.data());
      ++_p.itstep;
      const bool gradientFinite = allFinite(_gt.data() + 1, _n);
      for (int j = 0; j < _n; ++j) {
        s[j] = _xt[j + 1] - _x[j + 1];
        y[j] = _gt[j + 1] - _g[j + 1];
      }
      std::swap(_x, _xt);
      std::swap(_g, _gt);
      _f = ft;
      computeSlacks(_x);
      if (!gradientFinite) {
        status = SqpStatus::NonFinite;
        break;
      }
      updateHessian(s, y);
      _freshHessian = false;
      stepsWithoutMove = 0;
      lastDropped = -1;
      std::fill(_ignored.begin(), _ignored.end(), false);
      if (alpha == alphaMax && blocking >= 0 && independentOfWorkingSet(blocking)) addRow(blocking);
    }
  }

  std::copy(_x.begin(), _x.end(), _p.x.begin());
  _p.x[0] = 0.0;
  _p.fx = _f;
  readSlacks(_x);
  double worst = 0.0;
  for (double sl : _slack) worst = std::max(worst, -sl);
  _p.constraintViolation = worst;
  return status;
}

}  // namespace

SqpStatus activeSetSolve(SqpProblem& problem) {
  ActiveSet solve(problem);
  return solve.run();
}
