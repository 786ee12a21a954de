/*
 * Adapts the flux fit to the SQP solver's callbacks. Solver vectors hold x[1..n], while A, b and
 * the model buffer are 0-based, so every callback shifts indices by one. The constructor builds
 * the margined right-hand sides once; setStart moves the start point onto them, and eg evaluates
 * against them. The Gauss-Newton, kink and side-gradient callbacks need useObjectiveStructure
 * first: without it they return false or fail a check.
 */
#include "sqpfit/fitproblem.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "CumSimFun/cumsimfun.h"
#include "misc/check.h"

SqpFitProblem::SqpFitProblem(ObjectiveFunction& objective, const LaGenMatDouble& A,
                             const LaVectorDouble& b, std::ostream& trace)
    : _objective(objective),
      _A(A),
      _b(b),
      _trace(trace),
      _rhs(rowsWithMargin(A, b)),
      _model(A.size(1)) {
  // The check runs after the member initialisers, so _rhs and _model have already been built from
  // A and b by then.
  FLUX_CHECK(A.size(1) >= 1 && b.size() == A.size(0));
  setSize(A.size(1), 0, A.size(0));
  linearConstraints = true;
}

bool SqpFitProblem::setStart(const std::vector<double>& start, std::ostream& out) {
  FLUX_CHECK(start.size() == x.size());
  // The start point is moved against _rhs, the margined rows the solver sees, not against b.
  _start = moveOntoRows(_A, _b, start, _rhs);
  if (_start.status != SqpStatus::Converged) {
    // On failure x takes the caller's start unchanged, and x[0] is set to 0.
    for (int j = 1; j <= n; ++j) x[j] = start[j];
    x[0] = 0.0;
    return false;
  }
  x = _start.x;
  // A start that did not move already satisfies the solver's rows, so no line is written.
  if (!_start.moved) return true;
  // The smallest slack of the start point in the rows as written. A start
  // point on a row (slack 0) only moves inside by the margin: no line.
  double slack = HUGE_VAL;
  for (int i = 0; i < ng; ++i) {
    double s = -_b(i);
    for (int j = 0; j < n; ++j) s += _A(i, j) * start[j + 1];
    if (!(s >= slack)) slack = s;
  }
  // For example, a start on row i with A_i start = b_i has slack 0 and moves only by the margin,
  // so nothing is written; a slack of -0.2 writes the line.
  if (!(slack >= 0.0))
    out << "Start point moved by " << _start.distance
        << " onto the flux inequalities (smallest slack before: " << slack << ")\n";
  return true;
}

void SqpFitProblem::setup() {
  tau0 = 0.0001;
  te2 = 1;
  // Without useObjectiveStructure the exponent is left as it was.
  if (_structure != nullptr) gaussNewtonExponent = _structure->gaussNewtonExponent();
}

const Model<double>& SqpFitProblem::modelOf(const double xs[]) {
  // Every call overwrites the same buffer, so the returned reference holds only until the next
  // modelOf.
  for (int j = 0; j < n; ++j) _model[j] = xs[j + 1];
  return _model;
}

void SqpFitProblem::traceX(const double xs[]) {
  for (int j = 1; j <= n; ++j) _trace << xs[j] << " ";
  _trace << "\n";
}

void SqpFitProblem::ef(const double xs[], double& f) {
  ++icf;
  f = _objective.performance(modelOf(xs));
  _trace << "EF: " << f << "  ";
  traceX(xs);
}

void SqpFitProblem::egradf(const double xs[], double grad[]) {
  ++icgf;
  const Model<double>& m = modelOf(xs);
  _trace << "\nModel for grob32:\n" << m << "\n";
  const Vector<double>* g = _objective.getGradient(m);
  // A missing gradient or one of the wrong length stops at this check and is not passed to the
  // solver.
  FLUX_CHECK(g != nullptr && g->size() == n);
  for (int j = 0; j < n; ++j) grad[j + 1] = (*g)[j];
}

void SqpFitProblem::eg(int i, const double xs[], double& g) {
  FLUX_CHECK(i >= 1 && i <= ng);
  const int r = i - 1;
  double s = 0.0;
  for (int j = 0; j < n; ++j) s += _A(r, j) * xs[j + 1];
  // Example: A_r = (1, -1), x = (2, 1), b'_r = 0.5 gives g = 1 - 0.5 = 0.5, which is at least 0,
  // so x lies inside row r.
  g = s - _rhs(r);
  _trace << "EG:\ti: " << i << " gxi: " << g << " x: ";
  traceX(xs);
}

void SqpFitProblem::egradg(int i, const double[], double grad[]) {
  FLUX_CHECK(i >= 1 && i <= ng);
  // The rows are linear, so the gradient is row i-1 of A whatever x is.
  for (int j = 0; j < n; ++j) grad[j + 1] = _A(i - 1, j);
}

void SqpFitProblem::useObjectiveStructure(CumSimFun& objective, NetFluxKinks kinks) {
  // The addresses are compared so that the structure comes from the very objective that ef
  // evaluates.
  FLUX_CHECK(static_cast<const ObjectiveFunction*>(&objective) == &_objective);
  _structure = &objective;
  _kinks = std::move(kinks);
  nk = _kinks.size();
}

bool SqpFitProblem::egaussnewton(const double xs[], double H[]) {
  if (_structure == nullptr) return false;
  const LaGenMatDouble& G = _structure->gaussNewton(modelOf(xs));
  FLUX_CHECK(G.size(0) == n && G.size(1) == n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) H[static_cast<std::size_t>(i) * n + j] = G(i, j);
  return true;
}

bool SqpFitProblem::egaussnewtonknown(double d[]) {
  if (_structure == nullptr) return false;
  const std::vector<double>& s = _structure->gaussNewtonSmoothingDiagonal();
  // A smoothing diagonal of the wrong length is reported as not known rather than treated as an
  // error.
  if (s.size() != static_cast<std::size_t>(n)) return false;
  for (int j = 0; j < n; ++j) d[j] = s[static_cast<std::size_t>(j)];
  return true;
}

void SqpFitProblem::ekink(int i, double row[], double& c) {
  FLUX_CHECK(i >= 1 && i <= _kinks.size());
  const std::vector<double>& r = _kinks.row(i - 1);
  for (int j = 0; j < n; ++j) row[j + 1] = r[static_cast<std::size_t>(j)];
  c = _kinks.value(i - 1);
}

void SqpFitProblem::egradfside(const double xs[], const int side[], double grad[]) {
  FLUX_CHECK(_structure != nullptr);
  _sideFluxes.clear();
  _fluxSides.clear();
  for (int k = 0; k < _kinks.size(); ++k) {
    // side is 1-based, and a kink with side 0 adds no fluxes. Each flux gets the kink's side times
    // its orientation, so side -1 with orientation -1 gives +1.
    const int s = side[k + 1];
    if (s == 0) continue;
    const std::vector<int>& fluxes = _kinks.fluxes(k);
    const std::vector<int>& orientations = _kinks.orientations(k);
    for (std::size_t f = 0; f < fluxes.size(); ++f) {
      _sideFluxes.push_back(fluxes[f]);
      _fluxSides.push_back(s * orientations[f]);
    }
  }
  const Vector<double>& g = _structure->gradientOnKinkSides(modelOf(xs), _sideFluxes, _fluxSides);
  FLUX_CHECK(g.size() == n);
  for (int j = 0; j < n; ++j) grad[j + 1] = g[j];
}
