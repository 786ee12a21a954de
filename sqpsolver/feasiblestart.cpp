#include "sqpsolver/feasiblestart.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "misc/check.h"
#include "misc/rowrounding.h"

namespace {

// Relative shortfall accepted where the rows leave no room for the margin.
constexpr double kRoundoff = 1e-10;
// Bound on the evaluations of one least-distance solve (it takes a few).
constexpr int kMaxEval = 1000;
// Sweeps of the projections onto the rows that find a point inside them
// where SLSQP from the start point did not.
constexpr int kProjectionSweeps = 10000;
// SLSQP's least-distance solve ends where a step changes the point by less
// than this share of its size.
constexpr double kStepTolerance = 1e-14;
// A row depends on the rows taken before it (polishOntoRows) where the
// square of its part outside their span, the pivot of its Cholesky row, is
// at most this share of its square length.
constexpr double kDependentPivot = 1e-12;

using NloptHandle = std::unique_ptr<nlopt_opt_s, decltype(&nlopt_destroy)>;

// The least-distance problem over the rows that depend on x: min |y - x0|^2 / 2
// subject to a_i . y >= c_i. Keeps the nearest point met that passes the
// acceptance test of the solve.
struct LeastDistance {
  int n = 0;
  int m = 0;
  std::vector<double> a;      // m x n rows, row-major
  std::vector<double> b;      // right-hand sides of the rows
  std::vector<double> scale;  // |b_i| + sum_j |a_ij|
  std::vector<int> row;       // the row of A that each row is
  std::vector<double> c;      // right-hand sides the solver sees: b_i plus a margin
  // A point is accepted where a_i . y - b_i >= threshold_i * scale_i.
  std::vector<double> threshold;
  std::vector<double> x0;    // start point, 0-based
  std::vector<double> best;  // nearest accepted point
  double bestValue = HUGE_VAL;

  double slack(int i, const double* y) const {
    double s = 0.0;
    const double* r = a.data() + static_cast<std::size_t>(i) * n;
    for (int j = 0; j < n; ++j) s += r[j] * y[j];
    return s - b[i];
  }

  bool accepted(const double* y) const {
    for (int i = 0; i < m; ++i)
      if (!(slack(i, y) >= threshold[i] * scale[i])) return false;
    return true;
  }
};

double distanceObjective(unsigned n, const double* y, double* grad, void* data) {
  LeastDistance& p = *static_cast<LeastDistance*>(data);
  double f = 0.0;
  for (unsigned j = 0; j < n; ++j) {
    const double d = y[j] - p.x0[j];
    f += d * d;
    if (grad != nullptr) grad[j] = d;
  }
  f *= 0.5;
  if (f < p.bestValue && p.accepted(y)) {
    p.bestValue = f;
    p.best.assign(y, y + n);
  }
  return f;
}

// NLopt's form c_i - a_i . y <= 0.
void rowConstraints(unsigned m, double* result, unsigned n, const double* y, double* grad,
                    void* data) {
  const LeastDistance& p = *static_cast<const LeastDistance*>(data);
  for (unsigned i = 0; i < m; ++i) {
    result[i] = p.c[i] - (p.slack(static_cast<int>(i), y) + p.b[i]);
    if (grad != nullptr)
      for (unsigned j = 0; j < n; ++j) grad[i * n + j] = -p.a[i * n + j];
  }
}

// A point that satisfies every row a_i . y >= c_i, from y by projections
// onto the rows it fails, one after another, sweep after sweep (the
// projections converge to a point of the rows where any exists); false when
// kProjectionSweeps sweeps did not reach one.
bool projectOntoRows(const LeastDistance& p, std::vector<double>& y) {
  for (int sweep = 0; sweep < kProjectionSweeps; ++sweep) {
    bool inside = true;
    for (int i = 0; i < p.m; ++i) {
      const double* r = p.a.data() + static_cast<std::size_t>(i) * p.n;
      double ay = 0.0, aa = 0.0;
      for (int j = 0; j < p.n; ++j) {
        ay += r[j] * y[j];
        aa += r[j] * r[j];
      }
      const double short_ = p.c[i] - ay;
      if (!(short_ > 0.0)) continue;
      inside = false;
      // Onto the row and a margin's width beyond, so that rounding leaves it
      // inside.
      const double t = (short_ + kMoveMargin * p.scale[i]) / aa;
      for (int j = 0; j < p.n; ++j) y[j] += t * r[j];
    }
    if (inside) return true;
  }
  return false;
}

// One least-distance solve with the right-hand sides raised by margin_i
// times the rows' scale, accepting points whose slacks reach threshold_i
// times the scale; true when it met an accepted point. SLSQP starts at x0;
// where it meets no accepted point from there (far from the rows it can stop
// short of them), once more from a point of the rows found by projections.
bool solveLeastDistance(LeastDistance& p, const std::vector<double>& margin,
                        const std::vector<double>& threshold) {
  p.c.resize(static_cast<std::size_t>(p.m));
  for (int i = 0; i < p.m; ++i) p.c[i] = p.b[i] + margin[i] * p.scale[i];
  p.threshold = threshold;
  p.best.clear();
  p.bestValue = HUGE_VAL;

  NloptHandle opt(nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(p.n)), &nlopt_destroy);
  FLUX_CHECK(opt != nullptr);
  nlopt_set_min_objective(opt.get(), distanceObjective, &p);
  const std::vector<double> tol(static_cast<std::size_t>(p.m), 0.0);
  nlopt_add_inequality_mconstraint(opt.get(), static_cast<unsigned>(p.m), rowConstraints, &p,
                                   tol.data());
  nlopt_set_xtol_rel(opt.get(), kStepTolerance);
  nlopt_set_maxeval(opt.get(), kMaxEval);
  std::vector<double> y = p.x0;
  double f = 0.0;
  nlopt_optimize(opt.get(), y.data(), &f);
  if (!p.best.empty()) return true;
  y = p.x0;
  if (!projectOntoRows(p, y)) return false;
  distanceObjective(static_cast<unsigned>(p.n), y.data(), nullptr, &p);
  nlopt_optimize(opt.get(), y.data(), &f);
  return !p.best.empty();
}

// The same margin (or threshold) for every row.
std::vector<double> everyRow(const LeastDistance& p, double value) {
  return std::vector<double>(static_cast<std::size_t>(p.m), value);
}

// The rows of A that depend on x; false when a row without entries fails
// (0 >= b_i does not hold), so that no point satisfies the rows.
bool rowsOverX(const LaGenMatDouble& A, const LaVectorDouble& b, const std::vector<double>& x,
               LeastDistance& p) {
  const int rows = A.size(0);
  const int n = A.size(1);
  p.n = n;
  p.x0.assign(x.begin() + 1, x.end());
  for (int i = 0; i < rows; ++i) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += std::fabs(A(i, j));
    if (sum == 0.0) {
      if (!(b(i) <= 0.0)) return false;
      continue;
    }
    for (int j = 0; j < n; ++j) p.a.push_back(A(i, j));
    p.b.push_back(b(i));
    p.scale.push_back(std::fabs(b(i)) + sum);
    p.row.push_back(i);
    ++p.m;
  }
  return true;
}

// A point y on rows that leave no room, moved onto them: every variable that
// a row of its own (a bound) meets within the accepted shortfall takes that
// row's value exactly.
void landOnBounds(const LeastDistance& p, std::vector<double>& y) {
  for (int i = 0; i < p.m; ++i) {
    const double* r = p.a.data() + static_cast<std::size_t>(i) * p.n;
    const int only = boundVariable(r, p.n);
    if (only >= 0 && std::fabs(p.slack(i, y.data())) <= kRoundoff * p.scale[i])
      y[only] = p.b[i] / r[only];
  }
}

// A point y near rows that leave no room, moved onto them exactly: the rows
// it meets within the accepted shortfall, and every row it fails, hold with
// slack 0 after the least change of y that makes them equalities. A row that
// depends on the rows taken before it is left out: where it agrees with them
// it holds as well, where it contradicts them by a little it stays as it is.
// The change may make another row fail by a little: the caller repeats.
void polishOntoRows(const LeastDistance& p, std::vector<double>& y) {
  // The rows taken, their Cholesky factor L of A A' (row-major, lower) and
  // the right-hand sides -slack.
  std::vector<int> rows;
  std::vector<double> L, z;
  for (int i = 0; i < p.m; ++i) {
    if (!(p.slack(i, y.data()) <= kRoundoff * p.scale[i])) continue;
    const double* ai = p.a.data() + static_cast<std::size_t>(i) * p.n;
    const std::size_t k = rows.size();
    std::vector<double> l(k + 1, 0.0);
    double diag = 0.0;
    for (int j = 0; j < p.n; ++j) diag += ai[j] * ai[j];
    for (std::size_t c = 0; c < k; ++c) {
      const double* ac = p.a.data() + static_cast<std::size_t>(rows[c]) * p.n;
      double v = 0.0;
      for (int j = 0; j < p.n; ++j) v += ai[j] * ac[j];
      for (std::size_t t = 0; t < c; ++t) v -= l[t] * L[c * (c + 1) / 2 + t];
      l[c] = v / L[c * (c + 1) / 2 + c];
    }
    double pivot = diag;
    for (std::size_t t = 0; t < k; ++t) pivot -= l[t] * l[t];
    if (!(pivot > kDependentPivot * diag)) continue;  // depends on the rows taken
    l[k] = std::sqrt(pivot);
    L.insert(L.end(), l.begin(), l.end());
    rows.push_back(i);
    z.push_back(-p.slack(i, y.data()));
  }
  const std::size_t k = rows.size();
  if (k == 0) return;
  // (A A') w = z, then y += A' w.
  for (std::size_t r = 0; r < k; ++r) {
    double v = z[r];
    for (std::size_t t = 0; t < r; ++t) v -= L[r * (r + 1) / 2 + t] * z[t];
    z[r] = v / L[r * (r + 1) / 2 + r];
  }
  for (std::size_t r = k; r-- > 0;) {
    double v = z[r];
    for (std::size_t t = r + 1; t < k; ++t) v -= L[t * (t + 1) / 2 + r] * z[t];
    z[r] = v / L[r * (r + 1) / 2 + r];
  }
  for (std::size_t r = 0; r < k; ++r) {
    const double* ar = p.a.data() + static_cast<std::size_t>(rows[r]) * p.n;
    for (int j = 0; j < p.n; ++j) y[j] += ar[j] * z[r];
  }
}

// Whether every row holds at y (0-based) within the rounding of its sum,
// |b_i| + sum_j |a_ij y_j|.
bool withinRounding(const LeastDistance& p, const std::vector<double>& y) {
  for (int i = 0; i < p.m; ++i) {
    const double* r = p.a.data() + static_cast<std::size_t>(i) * p.n;
    if (!(p.slack(i, y.data()) >= -kRowRounding * rowSumScale(r, p.b[i], y.data(), p.n)))
      return false;
  }
  return true;
}

// The smallest slack of all rows at y (1-based), as the rows are written.
double smallestSlack(const LaGenMatDouble& A, const LaVectorDouble& b,
                     const std::vector<double>& y) {
  const int rows = A.size(0);
  const int n = A.size(1);
  double smallest = HUGE_VAL;
  for (int i = 0; i < rows; ++i) {
    double s = 0.0;
    for (int j = 0; j < n; ++j) s += A(i, j) * y[j + 1];
    s -= b(i);
    if (!(s >= smallest)) smallest = s;  // a value that is not a number is the smallest
  }
  return rows == 0 ? 0.0 : smallest;
}

}  // namespace

int boundVariable(const double* row, int n) {
  int only = -1;
  for (int j = 0; j < n; ++j) {
    if (row[j] == 0.0) continue;
    if (only >= 0) return -1;
    only = j;
  }
  return only;
}

LaVectorDouble rowsWithMargin(const LaGenMatDouble& A, const LaVectorDouble& b,
                              const std::vector<bool>& withoutRoom) {
  const int rows = A.size(0);
  const int n = A.size(1);
  FLUX_CHECK(b.size() == rows);
  FLUX_CHECK(withoutRoom.empty() || withoutRoom.size() == static_cast<std::size_t>(rows));
  LaVectorDouble raised(rows);
  for (int i = 0; i < rows; ++i) {
    if (!withoutRoom.empty() && withoutRoom[static_cast<std::size_t>(i)]) {
      raised(i) = b(i);
      continue;
    }
    double scale = std::fabs(b(i));
    for (int j = 0; j < n; ++j) scale += std::fabs(A(i, j));
    raised(i) = b(i) + kMoveMargin * scale;
  }
  return raised;
}

std::vector<bool> rowsWithoutRoom(const LaGenMatDouble& A, const LaVectorDouble& b,
                                  const std::vector<double>& x) {
  const int rows = A.size(0);
  FLUX_CHECK(b.size() == rows && x.size() == static_cast<std::size_t>(A.size(1)) + 1);
  std::vector<bool> noRoom(static_cast<std::size_t>(rows), false);
  if (!std::all_of(x.begin() + 1, x.end(), [](double v) { return std::isfinite(v); }))
    return noRoom;
  LeastDistance p;
  if (!rowsOverX(A, b, x, p)) return noRoom;
  // The nearest point on the rows as written.
  if (!solveLeastDistance(p, everyRow(p, 0.0), everyRow(p, -kRoundoff))) return noRoom;
  const std::vector<double> y = p.best;
  // A row it lies on leaves room when the rows hold a point inside it by the
  // margin (the others as written).
  for (int i = 0; i < p.m; ++i) {
    if (p.slack(i, y.data()) > kMoveMargin * p.scale[i]) continue;
    std::vector<double> margin = everyRow(p, 0.0);
    std::vector<double> threshold = everyRow(p, -kRoundoff);
    margin[static_cast<std::size_t>(i)] = kMoveMargin;
    threshold[static_cast<std::size_t>(i)] = kMoveMargin / 2;
    if (!solveLeastDistance(p, margin, threshold))
      noRoom[static_cast<std::size_t>(p.row[i])] = true;
  }
  return noRoom;
}

FeasibleStart moveIntoFeasible(const LaGenMatDouble& A, const LaVectorDouble& b,
                               const std::vector<double>& x) {
  const int rows = A.size(0);
  const int n = A.size(1);
  FLUX_CHECK(b.size() == rows && x.size() == static_cast<std::size_t>(n) + 1);

  FeasibleStart result;
  result.x = x;
  result.x[0] = 0.0;
  if (!std::all_of(x.begin() + 1, x.end(), [](double v) { return std::isfinite(v); })) {
    result.status = SqpStatus::Failure;
    result.minSlack = smallestSlack(A, b, result.x);
    return result;
  }
  result.minSlack = smallestSlack(A, b, result.x);
  if (result.minSlack >= 0.0) {
    result.status = SqpStatus::Converged;
    return result;
  }

  // Rows without a non-zero entry do not depend on x: 0 >= b_i holds or not.
  LeastDistance p;
  if (!rowsOverX(A, b, x, p)) {
    result.status = SqpStatus::Infeasible;
    return result;
  }

  // First with the margin, accepting only points inside every row; where the
  // rows leave no room for it (a flat set), on the rows within rounding, and
  // then onto the bounds it meets.
  std::vector<double> y;
  if (solveLeastDistance(p, everyRow(p, kMoveMargin), everyRow(p, kMoveMargin / 2))) {
    y = p.best;
  } else if (solveLeastDistance(p, everyRow(p, 0.0), everyRow(p, -kRoundoff))) {
    // On the rows as they are written, within the rounding of their sums:
    // the point SLSQP found, moved onto the rows it meets and onto the
    // bounds among them. Rows that no point satisfies but that lie within
    // SLSQP's tolerance of each other fail here.
    y = p.best;
    landOnBounds(p, y);
    for (int round = 0; round <= p.m && !withinRounding(p, y); ++round) {
      polishOntoRows(p, y);
      landOnBounds(p, y);
    }
    if (!withinRounding(p, y)) {
      result.status = SqpStatus::Infeasible;
      return result;
    }
  } else {
    result.status = SqpStatus::Infeasible;
    return result;
  }
  double d2 = 0.0;
  for (int j = 0; j < n; ++j) {
    result.x[j + 1] = y[j];
    d2 += (y[j] - p.x0[j]) * (y[j] - p.x0[j]);
  }
  result.status = SqpStatus::Converged;
  result.moved = true;
  result.distance = std::sqrt(d2);
  result.minSlack = smallestSlack(A, b, result.x);
  return result;
}

FeasibleStart moveOntoRows(const LaGenMatDouble& A, const LaVectorDouble& b,
                           const std::vector<double>& x, LaVectorDouble& rhs) {
  rhs = rowsWithMargin(A, b);
  FeasibleStart start = moveIntoFeasible(A, rhs, x);
  if (start.status == SqpStatus::Converged) return start;
  // Rows that leave no room for the margin (a flux pinned by its rows) go as
  // written, the others keep it.
  const std::vector<bool> noRoom = rowsWithoutRoom(A, b, x);
  if (std::find(noRoom.begin(), noRoom.end(), true) != noRoom.end()) {
    rhs = rowsWithMargin(A, b, noRoom);
    start = moveIntoFeasible(A, rhs, x);
    if (start.status == SqpStatus::Converged) return start;
  }
  // No room for the margin anywhere: the rows as written.
  rhs = b;
  return moveIntoFeasible(A, rhs, x);
}
