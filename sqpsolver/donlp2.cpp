#include "sqpsolver/donlp2.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "misc/check.h"
#include "sqpsolver/activeset.h"

namespace {

using NloptHandle = std::unique_ptr<nlopt_opt_s, decltype(&nlopt_destroy)>;

// The constraints of one kind (equalities or inequalities) at the point where
// they were evaluated last, with their gradient rows (row-major, 0-based
// columns: the layout NLopt takes).
class ConstraintCache {
 public:
  ConstraintCache(SqpProblem& p, bool equalities, int m)
      : _p(p),
        _equalities(equalities),
        _m(m),
        _n(p.n),
        _x(static_cast<std::size_t>(p.n) + 1, 0.0),
        _value(static_cast<std::size_t>(m), 0.0),
        _grad(static_cast<std::size_t>(m) * p.n, 0.0),
        _row(static_cast<std::size_t>(p.n) + 1, 0.0) {}

  // NLopt's form at x (0-based): equalities h(x) = 0 as they are, inequalities
  // g(x) >= 0 as -g(x) <= 0; grad (may be null) the gradient rows of that form.
  void evaluate(const double* x, double* result, double* grad) {
    const double sign = _equalities ? 1.0 : -1.0;
    loadValues(x);
    for (int i = 0; i < _m; ++i) result[i] = sign * _value[i];
    if (grad == nullptr) return;
    loadGradients();
    const std::size_t count = _grad.size();
    for (std::size_t k = 0; k < count; ++k) grad[k] = sign * _grad[k];
  }

  // The largest violation at x (0-based): |h_i|, or -g_i where g_i < 0.
  double violation(const double* x) {
    loadValues(x);
    double worst = 0.0;
    for (int i = 0; i < _m; ++i) {
      const double v = _equalities ? std::fabs(_value[i]) : -_value[i];
      if (std::isnan(v)) return HUGE_VAL;  // a value that is not a number: violated without bound
      worst = std::max(worst, v);
    }
    return worst;
  }

 private:
  void loadValues(const double* x) {
    if (_valuesKnown && std::equal(x, x + _n, _x.begin() + 1)) return;
    std::copy(x, x + _n, _x.begin() + 1);
    for (int i = 0; i < _m; ++i) {
      if (_equalities)
        _p.eh(i + 1, _x.data(), _value[i]);
      else
        _p.eg(i + 1, _x.data(), _value[i]);
    }
    _valuesKnown = true;
    _gradientsKnown = false;
  }

  // Gradient rows at the point of the values.
  void loadGradients() {
    if (_gradientsKnown) return;
    for (int i = 0; i < _m; ++i) {
      if (_equalities)
        _p.egradh(i + 1, _x.data(), _row.data());
      else
        _p.egradg(i + 1, _x.data(), _row.data());
      std::copy(_row.begin() + 1, _row.end(), _grad.begin() + static_cast<std::size_t>(i) * _n);
    }
    _gradientsKnown = true;
  }

  SqpProblem& _p;
  bool _equalities;
  int _m;
  int _n;
  std::vector<double> _x;  // 1-based point of the values
  std::vector<double> _value;
  std::vector<double> _grad;
  std::vector<double> _row;  // 1-based gradient of one constraint
  bool _valuesKnown = false;
  bool _gradientsKnown = false;
};

// The state of one solve: the problem, NLopt's handle, the values at the
// points evaluated last and a stop the solve asks for.
struct Solve {
  Solve(SqpProblem& p, nlopt_opt o)
      : problem(p),
        opt(o),
        x(static_cast<std::size_t>(p.n) + 1, 0.0),
        grad(static_cast<std::size_t>(p.n) + 1, 0.0),
        equalities(p, true, p.nh),
        inequalities(p, false, p.ng) {}

  // Whether x (0-based) is the point of the objective values.
  bool atObjectivePoint(const double* xs) const {
    return valueKnown && std::equal(xs, xs + problem.n, x.begin() + 1);
  }

  // A stop asked for at the end of a step takes effect at the first request
  // for a new point, so that NLopt has recorded the point of that step.
  bool stopHere(const double* xs) {
    if (stop == SqpStatus::NotRun || atObjectivePoint(xs)) return false;
    nlopt_force_stop(opt);
    return true;
  }

  SqpProblem& problem;
  nlopt_opt opt;
  std::vector<double> x;     // 1-based point of the objective values
  std::vector<double> grad;  // 1-based gradient at x
  double f = 0.0;
  bool valueKnown = false;
  bool gradientKnown = false;
  ConstraintCache equalities;
  ConstraintCache inequalities;
  SqpStatus stop = SqpStatus::NotRun;  // the reason of a stop the solve asked for
};

double objective(unsigned n, const double* xs, double* grad, void* data) {
  Solve& s = *static_cast<Solve*>(data);
  SqpProblem& p = s.problem;
  if (s.stopHere(xs)) {
    if (grad != nullptr) std::fill(grad, grad + n, 0.0);
    return HUGE_VAL;
  }
  if (!s.atObjectivePoint(xs)) {
    std::copy(xs, xs + n, s.x.begin() + 1);
    p.ef(s.x.data(), s.f);
    s.valueKnown = true;
    s.gradientKnown = false;
    if (!std::isfinite(s.f)) {
      s.stop = SqpStatus::NonFinite;
      nlopt_force_stop(s.opt);
    }
  }
  if (grad != nullptr) {
    if (!s.gradientKnown) {
      p.egradf(s.x.data(), s.grad.data());
      s.gradientKnown = true;
      ++p.gradientCalls;
      if (!std::all_of(s.grad.begin() + 1, s.grad.end(),
                       [](double v) { return std::isfinite(v); })) {
        s.stop = SqpStatus::NonFinite;
        nlopt_force_stop(s.opt);
      } else if (p.gradientCalls >= p.iterma && s.stop == SqpStatus::NotRun) {
        s.stop = SqpStatus::IterationLimit;
      }
    }
    std::copy(s.grad.begin() + 1, s.grad.end(), grad);
  }
  return s.f;
}

void constraints(ConstraintCache& cache, Solve& s, unsigned m, double* result, unsigned n,
                 const double* xs, double* grad) {
  if (s.stopHere(xs)) {
    std::fill(result, result + m, 0.0);
    if (grad != nullptr) std::fill(grad, grad + static_cast<std::size_t>(m) * n, 0.0);
    return;
  }
  cache.evaluate(xs, result, grad);
}

void equalityConstraints(unsigned m, double* result, unsigned n, const double* xs, double* grad,
                         void* data) {
  Solve& s = *static_cast<Solve*>(data);
  constraints(s.equalities, s, m, result, n, xs, grad);
}

void inequalityConstraints(unsigned m, double* result, unsigned n, const double* xs, double* grad,
                           void* data) {
  Solve& s = *static_cast<Solve*>(data);
  constraints(s.inequalities, s, m, result, n, xs, grad);
}

SqpStatus statusOf(nlopt_result r) {
  switch (r) {
    case NLOPT_SUCCESS:
    case NLOPT_STOPVAL_REACHED:
    case NLOPT_FTOL_REACHED:
    case NLOPT_XTOL_REACHED:
      return SqpStatus::Converged;
    case NLOPT_MAXEVAL_REACHED:
    case NLOPT_MAXTIME_REACHED:
      return SqpStatus::IterationLimit;
    case NLOPT_ROUNDOFF_LIMITED:
      return SqpStatus::Roundoff;
    default:
      return SqpStatus::Failure;
  }
}

void checkProblem(const SqpProblem& p) {
  const std::size_t functions = static_cast<std::size_t>(p.nh) + p.ng + 1;
  FLUX_CHECK(p.n >= 1 && p.nh >= 0 && p.ng >= 0);
  FLUX_CHECK(p.x.size() == static_cast<std::size_t>(p.n) + 1);
  for (int r = 1; r <= 3; ++r) FLUX_CHECK(p.gunit[r].size() == functions);
  for (std::size_t j = 0; j < functions; ++j) FLUX_CHECK(p.gunit[1][j] == -1);
  FLUX_CHECK(p.tau0 >= 0.0 && p.epsx >= 0.0 && p.iterma >= 1);
}

// NLopt's SLSQP on the problem, with the constraints of both kinds and the
// stopping rule; false when NLopt refuses the set-up (as it refuses more
// equalities than variables).
bool setUp(nlopt_opt opt, Solve& s) {
  const SqpProblem& p = s.problem;
  bool ok = nlopt_set_min_objective(opt, objective, &s) > 0;
  if (p.nh > 0) {
    const std::vector<double> tol(static_cast<std::size_t>(p.nh), p.tau0);
    ok = ok && nlopt_add_equality_mconstraint(opt, static_cast<unsigned>(p.nh), equalityConstraints,
                                              &s, tol.data()) > 0;
  }
  if (p.ng > 0) {
    const std::vector<double> tol(static_cast<std::size_t>(p.ng), p.tau0);
    ok = ok && nlopt_add_inequality_mconstraint(opt, static_cast<unsigned>(p.ng),
                                                inequalityConstraints, &s, tol.data()) > 0;
  }
  return ok && nlopt_set_xtol_rel(opt, p.epsx) > 0;
}

// The end of a solve, by either method: an end point outside the constraints
// by more than tau0 is reported as infeasible (unless the solve failed or met
// a value that is not a number), then solchk sees the result.
SqpStatus endSolve(SqpProblem& p, SqpStatus status) {
  if (!(p.constraintViolation <= p.tau0) && status != SqpStatus::NonFinite &&
      status != SqpStatus::Failure)
    status = SqpStatus::Infeasible;
  p.status = status;
  p.solchk();
  return status;
}

}  // namespace

SqpStatus donlp2(SqpProblem& p) {
  p.resetSolve();
  p.setup0();
  p.setup();
  checkProblem(p);

  if (p.linearConstraints && p.nh == 0) return endSolve(p, activeSetSolve(p));

  NloptHandle opt(nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(p.n)), &nlopt_destroy);
  FLUX_CHECK(opt != nullptr);
  Solve s(p, opt.get());
  std::vector<double> xs(p.x.begin() + 1, p.x.end());
  double fmin = HUGE_VAL;
  const nlopt_result r =
      setUp(opt.get(), s) ? nlopt_optimize(opt.get(), xs.data(), &fmin) : NLOPT_INVALID_ARGS;

  SqpStatus status = (r == NLOPT_FORCED_STOP && s.stop != SqpStatus::NotRun) ? s.stop : statusOf(r);
  std::copy(xs.begin(), xs.end(), p.x.begin() + 1);
  p.fx = (!std::isfinite(fmin) && s.atObjectivePoint(xs.data())) ? s.f : fmin;
  // The violation at the end point; its values are as a rule at hand already.
  p.constraintViolation =
      std::max(s.equalities.violation(xs.data()), s.inequalities.violation(xs.data()));
  return endSolve(p, status);
}
