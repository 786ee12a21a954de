// The SQP solver's own work: solves of a cheap convex quadratic of the size of
// a real flux fit (36 free fluxes, a lower and an upper bound on each and 60
// general rows), so that nearly all the time is the solver's and the layer's,
// not the objective's, by SLSQP (BM_SqpSolve/0) and by the method for linear
// inequalities (BM_SqpSolve/1). Reports the steps and the time per step; the
// start point move is timed on the same rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "sqpsolver/donlp2.h"
#include "sqpsolver/feasiblestart.h"

namespace {

constexpr int kVariables = 36;
constexpr int kGeneralRows = 60;

// Deterministic numbers in [0, 1).
class Lcg {
 public:
  double next() {
    _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(_state >> 11) / 9007199254740992.0;
  }

 private:
  unsigned long long _state = 12345;
};

// Rows 0 <= x_j <= 1 and general rows a . x >= b that the point 0.5 (all
// entries) satisfies.
struct Rows {
  LaGenMatDouble A;
  LaVectorDouble b;
  Rows() : A(2 * kVariables + kGeneralRows, kVariables), b(2 * kVariables + kGeneralRows) {
    for (int j = 0; j < kVariables; ++j) {
      A(2 * j, j) = 1.0;       // x_j >= 0
      A(2 * j + 1, j) = -1.0;  // x_j <= 1
      b(2 * j + 1) = -1.0;
    }
    Lcg r;
    for (int i = 2 * kVariables; i < A.size(0); ++i) {
      double atHalf = 0.0;
      for (int j = 0; j < kVariables; ++j) {
        A(i, j) = r.next() - 0.5;
        atHalf += 0.5 * A(i, j);
      }
      b(i) = atHalf - 0.1;
    }
  }
};

// sum_j w_j (x_j - c_j)^2 with targets outside the box, so that many rows are
// active at the optimum.
class Quadratic : public SqpProblem {
 public:
  explicit Quadratic(const Rows& rows) : _rows(rows), _w(kVariables + 1), _c(kVariables + 1) {
    Lcg r;
    for (int j = 1; j <= kVariables; ++j) {
      _w[j] = 0.5 + r.next();
      _c[j] = 3.0 * r.next() - 1.0;
    }
    setSize(kVariables, 0, rows.A.size(0));
  }
  void start() {
    for (int j = 1; j <= n; ++j) x[j] = 0.5;
  }
  void ef(const double xs[], double& f) override {
    ++icf;
    f = 0.0;
    for (int j = 1; j <= n; ++j) f += _w[j] * (xs[j] - _c[j]) * (xs[j] - _c[j]);
  }
  void egradf(const double xs[], double grad[]) override {
    ++icgf;
    for (int j = 1; j <= n; ++j) grad[j] = 2.0 * _w[j] * (xs[j] - _c[j]);
  }
  void eg(int i, const double xs[], double& g) override {
    g = -_rows.b(i - 1);
    for (int j = 0; j < n; ++j) g += _rows.A(i - 1, j) * xs[j + 1];
  }
  void egradg(int i, const double[], double grad[]) override {
    for (int j = 0; j < n; ++j) grad[j + 1] = _rows.A(i - 1, j);
  }

 private:
  const Rows& _rows;
  std::vector<double> _w;
  std::vector<double> _c;
};

// Argument 0: SLSQP; 1: the method for linear inequalities.
void BM_SqpSolve(benchmark::State& state) {
  const Rows rows;
  Quadratic p(rows);
  p.linearConstraints = state.range(0) == 1;
  long steps = 0;
  for (auto _ : state) {
    p.start();
    donlp2(p);
    steps += p.gradientCalls;
  }
  state.counters["steps"] = static_cast<double>(p.gradientCalls);
  state.counters["evaluations"] = static_cast<double>(p.icf);
  state.counters["time_per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (p.status != SqpStatus::Converged) state.SkipWithError("the solve did not converge");
}
BENCHMARK(BM_SqpSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MoveIntoFeasible(benchmark::State& state) {
  const Rows rows;
  std::vector<double> start(kVariables + 1, 0.0);
  Lcg r;
  for (int j = 1; j <= kVariables; ++j) start[j] = 3.0 * r.next() - 1.0;
  for (auto _ : state) {
    const FeasibleStart s = moveIntoFeasible(rows.A, rows.b, start);
    benchmark::DoNotOptimize(s.distance);
    if (!s.moved) state.SkipWithError("the start point was not moved");
  }
}
BENCHMARK(BM_MoveIntoFeasible)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
