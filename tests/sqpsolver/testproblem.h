#pragma once
// Toy problems for the SQP solver tests: an objective given by two functions
// under dense linear rows (inequalities A x >= b, equalities E x = e), with a
// record of every call the solver makes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "sqpsolver/sqpproblem.h"

namespace sqptest {

using Point = std::vector<double>;  // 0-based
using Rows = std::vector<std::vector<double>>;

struct Objective {
  std::function<double(const Point&)> value;
  std::function<Point(const Point&)> gradient;
};

// sum_j w_j (x_j - c_j)^2.
inline Objective weightedSquares(Point w, Point c) {
  return {[w, c](const Point& x) {
            double f = 0.0;
            for (std::size_t j = 0; j < x.size(); ++j) f += w[j] * (x[j] - c[j]) * (x[j] - c[j]);
            return f;
          },
          [w, c](const Point& x) {
            Point g(x.size());
            for (std::size_t j = 0; j < x.size(); ++j) g[j] = 2.0 * w[j] * (x[j] - c[j]);
            return g;
          }};
}

// The Rosenbrock function (1 - x0)^2 + 100 (x1 - x0^2)^2, minimum 0 at (1, 1).
inline Objective rosenbrock() {
  return {[](const Point& x) {
            const double a = 1.0 - x[0], b = x[1] - x[0] * x[0];
            return a * a + 100.0 * b * b;
          },
          [](const Point& x) {
            const double a = 1.0 - x[0], b = x[1] - x[0] * x[0];
            return Point{-2.0 * a - 400.0 * x[0] * b, 200.0 * b};
          }};
}

class LinearProblem : public SqpProblem {
 public:
  LinearProblem(Objective objective, const Point& start, Rows a = {}, Point b = {}, Rows e = {},
                Point eRhs = {})
      : _objective(std::move(objective)),
        _a(std::move(a)),
        _b(std::move(b)),
        _e(std::move(e)),
        _eRhs(std::move(eRhs)) {
    setSize(static_cast<int>(start.size()), static_cast<int>(_e.size()),
            static_cast<int>(_a.size()));
    setStart(start);
  }

  void setStart(const Point& start) {
    for (int j = 0; j < n; ++j) x[j + 1] = start[j];
  }
  Point solution() const { return Point(x.begin() + 1, x.end()); }

  // Step limit set in setup(); 0 keeps the default.
  int stepLimit = 0;

  std::vector<std::string> calls;  // setup0, setup, solchk in call order
  std::vector<Point> valuePoints;  // points of the ef calls
  std::vector<Point> gradientPoints;
  SqpStatus statusAtSolchk = SqpStatus::NotRun;

  void setup0() override { calls.push_back("setup0"); }
  void setup() override {
    calls.push_back("setup");
    if (stepLimit > 0) iterma = stepLimit;
  }
  void solchk() override {
    calls.push_back("solchk");
    statusAtSolchk = status;
  }
  void ef(const double xs[], double& f) override {
    ++icf;
    valuePoints.emplace_back(xs + 1, xs + 1 + n);
    f = _objective.value(valuePoints.back());
  }
  void egradf(const double xs[], double grad[]) override {
    ++icgf;
    gradientPoints.emplace_back(xs + 1, xs + 1 + n);
    const Point g = _objective.gradient(gradientPoints.back());
    for (int j = 0; j < n; ++j) grad[j + 1] = g[j];
  }
  void eg(int i, const double xs[], double& g) override { g = row(_a[i - 1], xs) - _b[i - 1]; }
  void egradg(int i, const double[], double grad[]) override {
    for (int j = 0; j < n; ++j) grad[j + 1] = _a[i - 1][j];
  }
  void eh(int i, const double xs[], double& h) override { h = row(_e[i - 1], xs) - _eRhs[i - 1]; }
  void egradh(int i, const double[], double grad[]) override {
    for (int j = 0; j < n; ++j) grad[j + 1] = _e[i - 1][j];
  }

  double objectiveAt(const Point& p) const { return _objective.value(p); }
  Point gradientAt(const Point& p) const { return _objective.gradient(p); }
  // The smallest slack a_i . p - b_i of the inequality rows.
  double smallestSlack(const Point& p) const {
    double s = 1e300;
    for (std::size_t i = 0; i < _a.size(); ++i) {
      double v = -_b[i];
      for (std::size_t j = 0; j < p.size(); ++j) v += _a[i][j] * p[j];
      s = std::min(s, v);
    }
    return s;
  }

 private:
  double row(const std::vector<double>& r, const double xs[]) const {
    double s = 0.0;
    for (int j = 0; j < n; ++j) s += r[j] * xs[j + 1];
    return s;
  }

  Objective _objective;
  Rows _a;
  Point _b;
  Rows _e;
  Point _eRhs;
};

// A least-squares objective f = sum_i r_i(x)^2 with its Gauss-Newton matrix
// 2 J'J, given times 2^-matrixExponent (gaussNewtonExponent). Residuals
// that follow max(t, 0) or similar of a linear function t of x have kinks
// where t = 0: jacobian(x, side) gives J with kink k taken from side[k] (+1
// the side t > 0, -1 the other, 0 as the point lies; at t = 0 exactly the
// mean of both sides).
struct Residuals {
  std::function<Point(const Point&)> value;
  std::function<Rows(const Point&, const std::vector<int>&)> jacobian;
  Rows kinkRows;     // t_k = kinkRows[k] . x - kinkValues[k]
  Point kinkValues;
};

class LeastSquaresProblem : public LinearProblem {
 public:
  LeastSquaresProblem(const Residuals& r, const Point& start, Rows a = {}, Point b = {})
      : LinearProblem(objectiveOf(r), start, std::move(a), std::move(b)), _r(r) {
    nk = static_cast<int>(r.kinkRows.size());
    linearConstraints = true;
  }

  int gaussNewtonCalls = 0;
  int sideGradientCalls = 0;
  int matrixExponent = 0;

  void setup() override {
    LinearProblem::setup();
    gaussNewtonExponent = matrixExponent;
  }
  bool egaussnewton(const double xs[], double H[]) override {
    ++gaussNewtonCalls;
    const Point p(xs + 1, xs + 1 + n);
    const Rows J = _r.jacobian(p, std::vector<int>(static_cast<std::size_t>(nk), 0));
    const double two = std::ldexp(2.0, -matrixExponent);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        double h = 0.0;
        for (const auto& row : J) h += two * row[i] * row[j];
        H[i * n + j] = h;
      }
    return true;
  }
  void ekink(int i, double row[], double& c) override {
    for (int j = 0; j < n; ++j) row[j + 1] = _r.kinkRows[i - 1][j];
    c = _r.kinkValues[i - 1];
  }
  void egradfside(const double xs[], const int side[], double grad[]) override {
    ++sideGradientCalls;
    const Point p(xs + 1, xs + 1 + n);
    const Point g = gradientOf(_r, p, std::vector<int>(side + 1, side + 1 + nk));
    for (int j = 0; j < n; ++j) grad[j + 1] = g[j];
  }

 private:
  static Point gradientOf(const Residuals& r, const Point& x, const std::vector<int>& side) {
    const Point v = r.value(x);
    const Rows J = r.jacobian(x, side);
    Point g(x.size(), 0.0);
    for (std::size_t i = 0; i < v.size(); ++i)
      for (std::size_t j = 0; j < x.size(); ++j) g[j] += 2.0 * J[i][j] * v[i];
    return g;
  }
  static Objective objectiveOf(const Residuals& r) {
    return {[r](const Point& x) {
              double f = 0.0;
              for (double e : r.value(x)) f += e * e;
              return f;
            },
            [r](const Point& x) {
              return gradientOf(r, x, std::vector<int>(r.kinkRows.size(), 0));
            }};
  }
  Residuals _r;
};

inline LaGenMatDouble matrixOf(const Rows& rows, int columns) {
  LaGenMatDouble m(static_cast<int>(rows.size()), columns);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < columns; ++j) m(static_cast<int>(i), j) = rows[i][j];
  return m;
}

inline LaVectorDouble vectorOf(const Point& v) {
  LaVectorDouble r(static_cast<int>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<int>(i)) = v[i];
  return r;
}

}  // namespace sqptest
