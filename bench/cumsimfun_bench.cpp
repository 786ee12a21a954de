// The cost of the objective function (CumSimFun) per evaluation at a new flux
// point, as a fit pays it:
//
//   BM_Simulation      the values pass of the stage solver alone (the free
//                      fluxes changed, the cumomer fractions computed), on the
//                      objective's own chain: the yardstick of one value
//   BM_Value           one value at a point that does not improve the best
//   BM_ValueImproving  one value at a point that improves (the report written
//                      to standard output, the log and the scan file)
//   BM_ValueLogAll     one value at a point that does not improve, with
//                      log-all (the point record written to the log)
//   BM_ValueGradient   one value (not improving) and the gradient
//
// Networks: the published E. coli model, read where it lies (skipped when it
// is absent), and a seeded generated one (tests/misc/netgen.h: 80 reactions,
// 56 inner metabolites of up to 7 carbons with condensations, cleavages and
// reversible steps, 30 free fluxes, 120 cumomer measurements in 21 groups, 4
// flux measurements).
//
// The points: the free fluxes of the model file with one of them moved a
// little (two points in turn), so that every evaluation solves anew. For the
// points that do not improve (all but BM_ValueImproving's), the measured
// values are set to the simulation
// at the model's own point first and that point is evaluated: its value 0 is
// the best. Standard output goes into a text that each evaluation empties;
// counters per evaluation from the stage solver's own timing trace:
// "stages_us" (its whole stage loop), "jac_rhs_us" and "jac_solve_us" (the
// Jacobian's right-hand sides and solves; 0 with the gradient, which takes
// its row of the Jacobian by the adjoint and solves no Jacobian).
//
// The files (the model build's "feqm_whole.m", the log, the scan file) are
// written in a temporary directory of the benchmark's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "CumSimFun/cumsimfun.h"
#include "bench/benchutil.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "logger/loggerhelper.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

// The networks: 0 for E. coli, 1 for the generated one.
fluxtest::NetGenOptions generatedOptions() {
  fluxtest::NetGenOptions o;
  o.reactions = 80;
  o.seed = 1;
  o.reversibleShare = 0.1;
  o.fluxMeasuredShare = 0.05;
  o.cumomerMeasuredShare = 0.4;
  o.cumomersPerGroup = 6;
  o.labelledCoSubstrates = true;
  return o;
}

const fluxbench::Network& network(int which) {
  static std::map<int, fluxbench::Network> cache;
  auto it = cache.find(which);
  if (it != cache.end()) return it->second;
  fluxbench::Network& net = cache[which];
  net = which == 0 ? fluxbench::ecoliNetwork() : fluxbench::generatedNetwork(generatedOptions());
  return net;
}

using fluxbench::traceMicroseconds;

// The parameter model of the free fluxes x.
Model<double> modelOf(const LaVectorDouble& x) {
  Model<double> m(x.size());
  for (int j = 0; j < x.size(); ++j) m[j] = x(j);
  return m;
}

// The value of the chain at the free fluxes theta, or -1 when they violate a
// flux inequality.
double valueAt(NumericCumMeas& chain, const LaVectorDouble& theta) {
  FLXError err;
  chain.changeTheta(theta, err);
  chain.fluxIneqConstrChkVect(err);
  if (err) return -1.0;
  return chain.residuum_cumMeas_simCumMeas() + chain.residuum_fluxMeas_simFluxMeas();
}

// Two points near the model file's free fluxes: one free flux lowered by 0.1
// and by 0.2 %, the first free flux for which both points are feasible and
// give values that differ from each other and from the start's (the uptake of
// a single substrate, say, changes no labelling).
void choosePoints(NumericCumMeas& chain, const LaVectorDouble& start, LaVectorDouble (&theta)[2]) {
  const double r0 = valueAt(chain, start);
  for (int j = 0; j < start.size(); ++j) {
    for (int k = 0; k < 2; ++k) {
      theta[k] = start;
      theta[k](j) = start(j) * (1.0 - 1e-3 * (k + 1));
    }
    const double r1 = valueAt(chain, theta[0]), r2 = valueAt(chain, theta[1]);
    if (r1 >= 0 && r2 >= 0 && r1 != r2 && r1 != r0 && r2 != r0) break;
  }
  valueAt(chain, start);
}

enum Kind { kSimulation, kValue, kImproving, kLogAll, kGradient };

void run(benchmark::State& state, Kind kind) {
  const fluxbench::Network& net = network(static_cast<int>(state.range(0)));
  if (!net.model) {
    state.SkipWithError(net.error.c_str());
    return;
  }
  const MMFdbData& model = *net.model;
  std::ostringstream trace;
  {
    LoggerHelper log("out.fimprove.donlp2.txt", -1, true, String(""), 0);
    CumSimFun fun(static_cast<int>(model.fluxFreeDim()), model, log, kind == kLogAll ? 1 : 0, 0.0,
                  trace);
    NumericCumMeas& chain = fun.newCumNum();
    const LaVectorDouble start = model.getFreeFluxes_of_FluxEqualConstrVect();
    FLXError err;
    if (kind == kValue || kind == kLogAll || kind == kGradient) {
      // The simulation at the start point becomes the measurement: value 0.
      chain.changeTheta(start, err);
      const LaVectorDouble& simCum = chain.simCumMeas();
      const LaVectorDouble& simFlux = chain.simFluxMeas();
      LaVectorDouble w(simCum.size() + simFlux.size());
      for (int i = 0; i < simCum.size(); ++i) w(i) = simCum(i);
      for (int i = 0; i < simFlux.size(); ++i) w(simCum.size() + i) = simFlux(i);
      fun.changeMeasVect(w);
      fun.performance(modelOf(start));
    }
    LaVectorDouble theta[2];
    choosePoints(chain, start, theta);
    const Model<double> point[2] = {modelOf(theta[0]), modelOf(theta[1])};
    fun.performance(point[1]);  // the first factorisations
    if (kind == kGradient) fun.getGradient(point[1]);
    double stages = 0.0, rhs = 0.0, solve = 0.0;
    long i = 0;
    for (auto _ : state) {
      trace.str("");
      const int k = static_cast<int>(i++ % 2);
      switch (kind) {
        case kSimulation:
          chain.changeTheta(theta[k], err);
          benchmark::DoNotOptimize(chain.cumFractVect(err, 0).addr());
          break;
        case kValue:
        case kLogAll:
          benchmark::DoNotOptimize(fun.performance(point[k]));
          break;
        case kImproving:
          fun.resetBestMin();
          benchmark::DoNotOptimize(fun.performance(point[k]));
          break;
        case kGradient:
          benchmark::DoNotOptimize(fun.performance(point[k]));
          benchmark::DoNotOptimize(fun.getGradient(point[k]));
          break;
      }
      state.PauseTiming();
      const std::string t = trace.str();
      stages += traceMicroseconds(t, "solving all stages");
      rhs += traceMicroseconds(t, "Building Eq. System");
      solve += traceMicroseconds(t, "solving dCFVdv");
      state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["stages_us"] = stages / n;
    if (kind == kGradient) {
      state.counters["jac_rhs_us"] = rhs / n;
      state.counters["jac_solve_us"] = solve / n;
    }
    state.counters["cumomers"] = chain.cumFractVect(err, 0).size();
    state.counters["freefluxes"] = static_cast<double>(model.fluxFreeDim());
    state.counters["measurements"] = chain.cumMeasVect().size() + chain.fluxMeasVect().size();
  }
}

void BM_Simulation(benchmark::State& state) { run(state, kSimulation); }
void BM_Value(benchmark::State& state) { run(state, kValue); }
void BM_ValueImproving(benchmark::State& state) { run(state, kImproving); }
void BM_ValueLogAll(benchmark::State& state) { run(state, kLogAll); }
void BM_ValueGradient(benchmark::State& state) { run(state, kGradient); }

// Arg 0: the E. coli model; 1: the generated network.
BENCHMARK(BM_Simulation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Value)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueImproving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueLogAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueGradient)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return fluxbench::runInScratchFolder(argc, argv); }
