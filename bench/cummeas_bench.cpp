// The cost of the measurement layer (NumericCumMeas) per evaluation of the
// objective at a new flux point, apart from the simulation below it: the
// chain's lower layers (flux solve, cumomer fractions and their Jacobian) are
// refreshed untimed, then the layer's own work is timed by hand:
//
//   BM_MeasValue      the value: the simulated measurements, the group scales
//                     (fitted on E. coli, fixed at 1 on the generated
//                     networks, whose random measurements may leave a group
//                     without simulated label), both residuals;
//   BM_MeasGradient   the gradient: both residual Jacobians;
//   BM_DenseGradient  the cumomer residual Jacobian the dense way, for
//                     comparison: S(s) + N as a dense matrix, a fresh LU of K,
//                     a solve for every cumomer, then 2 d' X.
//
// Networks: the published E. coli model, read where it lies (skipped when it
// is absent), and generated ones of 100 and 400 reactions (tests/misc/netgen.h,
// seed 1), 100 evaluations each. Times in microseconds. Counters: "cumMeas" and "cumomers" (the
// shape of S(s) + N), "planes" (the scaled groups), "fluxMeas".
//
// A model build writes "feqm_whole.m" into the working directory, so the
// benchmarks run in a temporary directory of their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/benchutil.h"
#include "cumnumeric/numcummeas.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/solve.h"
#include "lapackpp/lavli.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

using fluxbench::network;

enum class Work { kValue, kGradient, kDenseGradient };

// The cumomer residual Jacobian as 2 d' K^-1 (S(s) + N) with dense matrices.
void denseGradient(NumericCumMeas& num, LaGenMatDouble& M, LaGenMatDouble& X, LaGenMatDouble& g) {
  const LaVectorDouble& s = num.groupScales();
  const LaVectorDouble& sim = num.simCumMeas();
  M = num.cumMeasNotScaled();
  if (s.size() > 0) M += LaGenMatDouble(num.cumMeasScaled().product(s));
  LaGenMatDouble lu;
  LaVectorLongInt piv;
  la_solve(num.cumMeasCovMatrix(), X, M, lu, piv, 0);
  const int nM = sim.size();
  LaGenMatDouble r(1, nM);
  for (int i = 0; i < nM; ++i) r(0, i) = 2.0 * (sim(i) - num.cumMeasVect()(i));
  g = r * X;
}

void run(benchmark::State& state, Work work) {
  const int which = static_cast<int>(state.range(0));
  const fluxbench::Network& net = network(which);
  if (!net.model) {
    state.SkipWithError(net.error.c_str());
    return;
  }
  {
    NumericCumMeas num(*net.model, fluxbench::nullStream());
    if (which != 0) num.fixGroupScales(1);
    const LaVectorDouble start = num.theta();
    const int nM = num.cumMeasVect().size();
    const int nC = net.model->cumFractVect().size();
    LaGenMatDouble M(nM, nC), X(nM, nC), g;
    long i = 0;
    for (auto _ : state) {
      // A new point: the first free flux moved a little; the layers below
      // refreshed untimed.
      LaVectorDouble theta = start;
      if (theta.size() > 0) theta(0) = start(0) * (1.0 + 1e-3 * static_cast<double>(i++ % 2 + 1));
      FLXError err;
      num.changeTheta(theta, err);
      num.cumFractVect(err, 1);
      num.fluxForwBackJMatr_theta();
      if (work != Work::kValue) {
        num.simCumMeas();
        num.simFluxMeas();
      }
      const auto t0 = std::chrono::steady_clock::now();
      switch (work) {
        case Work::kValue:
          benchmark::DoNotOptimize(num.residuum_cumMeas_simCumMeas() +
                                   num.residuum_fluxMeas_simFluxMeas());
          break;
        case Work::kGradient:
          benchmark::DoNotOptimize(num.residuum_cumMeas_simCumMeasJMatr_cum().addr());
          benchmark::DoNotOptimize(num.residuum_fluxMeas_simFluxMeasJMatr().addr());
          break;
        case Work::kDenseGradient:
          denseGradient(num, M, X, g);
          benchmark::DoNotOptimize(g.addr());
          break;
      }
      const auto t1 = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["cumMeas"] = nM;
    state.counters["cumomers"] = nC;
    state.counters["planes"] = num.cumMeasScaled().planes();
    state.counters["fluxMeas"] = num.fluxMeasVect().size();
  }
}

void BM_MeasValue(benchmark::State& state) { run(state, Work::kValue); }
void BM_MeasGradient(benchmark::State& state) { run(state, Work::kGradient); }
void BM_DenseGradient(benchmark::State& state) { run(state, Work::kDenseGradient); }

// Arg 0: the E. coli model; otherwise the reactions of a generated network.
// A fixed number of iterations: only the layer's own microseconds count as
// time, the simulation around them would make the automatic count huge.
BENCHMARK(BM_MeasValue)
    ->Arg(100)
    ->Arg(400)
    ->Arg(0)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasGradient)
    ->Arg(100)
    ->Arg(400)
    ->Arg(0)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseGradient)
    ->Arg(400)
    ->Arg(0)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return fluxbench::runInScratchFolder(argc, argv); }
