#include "sqpsolver/feasiblestart.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "misc/check.h"

namespace {

// Relative margin by which a moved point lies inside the rows.
constexpr double kMargin = 1e-9;
// Relative shortfall accepted where the rows leave no room for the margin.
constexpr double kRoundoff = 1e-10;
// Bound on the evaluations of one least-distance solve (it takes a few).
constexpr int kMaxEval = 1000;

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
  std::vector<double> c;      // right-hand sides the solver sees: b_i plus a margin
  std::vector<double> x0;     // start point, 0-based
  double threshold = 0.0;     // a point is accepted where a_i . y - b_i >= threshold * scale_i
  std::vector<double> best;   // nearest accepted point
  double bestValue = HUGE_VAL;

  double slack(int i, const double* y) const {
    double s = 0.0;
    const double* row = a.data() + static_cast<std::size_t>(i) * n;
    for (int j = 0; j < n; ++j) s += row[j] * y[j];
    return s - b[i];
  }

  bool accepted(const double* y) const {
    for (int i = 0; i < m; ++i)
      if (!(slack(i, y) >= threshold * scale[i])) return false;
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

// One least-distance solve with the right-hand sides raised by margin times
// the rows' scale, accepting points whose slacks reach threshold times the
// scale; true when it met an accepted point.
bool solveLeastDistance(LeastDistance& p, double margin, double threshold) {
  p.c.resize(static_cast<std::size_t>(p.m));
  for (int i = 0; i < p.m; ++i) p.c[i] = p.b[i] + margin * p.scale[i];
  p.threshold = threshold;
  p.best.clear();
  p.bestValue = HUGE_VAL;

  NloptHandle opt(nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(p.n)), &nlopt_destroy);
  FLUX_CHECK(opt != nullptr);
  nlopt_set_min_objective(opt.get(), distanceObjective, &p);
  const std::vector<double> tol(static_cast<std::size_t>(p.m), 0.0);
  nlopt_add_inequality_mconstraint(opt.get(), static_cast<unsigned>(p.m), rowConstraints, &p,
                                   tol.data());
  nlopt_set_xtol_rel(opt.get(), 1e-14);
  nlopt_set_maxeval(opt.get(), kMaxEval);
  std::vector<double> y = p.x0;
  double f = 0.0;
  nlopt_optimize(opt.get(), y.data(), &f);
  return !p.best.empty();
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

LaVectorDouble rowsWithMargin(const LaGenMatDouble& A, const LaVectorDouble& b) {
  const int rows = A.size(0);
  const int n = A.size(1);
  FLUX_CHECK(b.size() == rows);
  LaVectorDouble raised(rows);
  for (int i = 0; i < rows; ++i) {
    double scale = std::fabs(b(i));
    for (int j = 0; j < n; ++j) scale += std::fabs(A(i, j));
    raised(i) = b(i) + kMargin * scale;
  }
  return raised;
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
  p.n = n;
  p.x0.assign(x.begin() + 1, x.end());
  for (int i = 0; i < rows; ++i) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += std::fabs(A(i, j));
    if (sum == 0.0) {
      if (!(b(i) <= 0.0)) {
        result.status = SqpStatus::Infeasible;
        return result;
      }
      continue;
    }
    for (int j = 0; j < n; ++j) p.a.push_back(A(i, j));
    p.b.push_back(b(i));
    p.scale.push_back(std::fabs(b(i)) + sum);
    ++p.m;
  }

  // First with the margin, accepting only points inside every row; where the
  // rows leave no room for it (a flat set), on the rows within rounding.
  if (!solveLeastDistance(p, kMargin, kMargin / 2) && !solveLeastDistance(p, 0.0, -kRoundoff)) {
    result.status = SqpStatus::Infeasible;
    return result;
  }
  double d2 = 0.0;
  for (int j = 0; j < n; ++j) {
    result.x[j + 1] = p.best[j];
    d2 += (p.best[j] - p.x0[j]) * (p.best[j] - p.x0[j]);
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
  // No room for the margin: the rows as written.
  rhs = b;
  return moveIntoFeasible(A, rhs, x);
}
