// The cost of the cumomer simulation (NumericCumInp), per evaluation at a new
// flux point: the values pass (cumomer fractions) and the values-plus-Jacobian
// pass (with dc/dfb), each from a change of the free fluxes through the whole
// chain, as a fit evaluates them. Networks: generated ones of 100 and 400
// reactions (tests/misc/netgen.h, seed 1) and the published E. coli model,
// read where it lies (its benchmarks are skipped when it is absent).
//
// For comparison the same stage systems solved the dense way (a fresh dense
// LU per stage, the dense product M J; tests/cumnumeric/dense_stage_solve.h).
//
// Counters per evaluation, from the simulation's own timing trace: "stages_us"
// (the whole stage loop), "jac_rhs_us" (assembling the Jacobian's right-hand
// sides) and "jac_solve_us" (the Jacobian's solves); "cumomers" and
// "fluxes2n" give the size.
//
// A model build writes "feqm_whole.m" into the working directory, so the
// benchmarks run in a temporary directory of their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/benchutil.h"
#include "cumnumeric/numcuminp.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "tests/cumnumeric/dense_stage_solve.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

using fluxbench::network;

using fluxbench::traceMicroseconds;

// The free fluxes of evaluation i: the model's, with the first one moved a
// little, so that every evaluation is at a new flux point.
LaVectorDouble thetaAt(const LaVectorDouble& start, long i) {
  LaVectorDouble t = start;
  if (t.size() > 0) t(0) = start(0) * (1.0 + 1e-3 * static_cast<double>(i % 2 + 1));
  return t;
}

void run(benchmark::State& state, bool jacobian, bool dense) {
  const fluxbench::Network& net = network(static_cast<int>(state.range(0)));
  if (!net.model) {
    state.SkipWithError(net.error.c_str());
    return;
  }
  std::ostringstream trace;
  NumericCumInp num(*net.model, trace);
  const LaVectorDouble start = num.theta();
  FLXError err;
  num.cumFractVect(err, jacobian ? 1 : 0);  // the first factorisations
  LaVectorDouble c;
  LaGenMatDouble J;
  double stages = 0.0, rhs = 0.0, solve = 0.0;
  long i = 0;
  for (auto _ : state) {
    trace.str("");
    num.changeTheta(thetaAt(start, i++), err);
    if (dense) {
      numtest::denseStageSolve(num, num.fluxForwBackVect(), num.cumInp(), jacobian, c, J);
      benchmark::DoNotOptimize(c.addr());
    } else {
      benchmark::DoNotOptimize(num.cumFractVect(err, jacobian ? 1 : 0).addr());
    }
    state.PauseTiming();
    const std::string t = trace.str();
    stages += traceMicroseconds(t, "solving all stages");
    rhs += traceMicroseconds(t, "Building Eq. System");
    solve += traceMicroseconds(t, "solving dCFVdv");
    state.ResumeTiming();
  }
  const int cumomers = num.cumFractVect(err, 0).size();
  const int fluxes2n = num.fluxForwBackVect().size();
  if (!err) {
    const double n = static_cast<double>(state.iterations());
    if (!dense) {
      state.counters["stages_us"] = stages / n;
      if (jacobian) {
        state.counters["jac_rhs_us"] = rhs / n;
        state.counters["jac_solve_us"] = solve / n;
      }
    }
    state.counters["cumomers"] = cumomers;
    state.counters["fluxes2n"] = fluxes2n;
  } else {
    state.SkipWithError(err.errorText().chars());
  }
}

void BM_Values(benchmark::State& state) { run(state, false, false); }
void BM_ValuesJacobian(benchmark::State& state) { run(state, true, false); }
void BM_DenseValues(benchmark::State& state) { run(state, false, true); }
void BM_DenseValuesJacobian(benchmark::State& state) { run(state, true, true); }

// Arg 0: the E. coli model; otherwise the reactions of a generated network.
BENCHMARK(BM_Values)->Arg(100)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValuesJacobian)->Arg(100)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseValues)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseValuesJacobian)->Arg(100)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fluxbench::runInScratchFolder(argc, argv); }
