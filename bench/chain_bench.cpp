// The set-up of a fit and one evaluation on long chains of reactions
// (bench/chainmodel.sh N: a linear chain of two-carbon pools, 4 free net and
// 4 free exchange fluxes, 13 measurements), where the size of the flux system
// dominates and the labelling is small:
//
//   BM_ChainModelBuild/N  the FTBL file to the network model (check, FLX
//                         text, model build)
//   BM_ChainSetUp/N       what sqpfit does on the model before its first
//                         evaluation: the inequalities over the free fluxes
//                         (with their trace), the Jacobian of the net and
//                         exchange fluxes by the free fluxes, the objective
//                         on the same factors of the equality system, the
//                         kinks of the net fluxes
//   BM_ChainEvaluation/N  one value and gradient of the objective at a new
//                         point (two points near the file's, in turn)
//
// The models are written by the script into the benchmark's scratch folder;
// the trace of the numerics is discarded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "CumSimFun/cumsimfun.h"
#include "bench/benchutil.h"
#include "cumnumeric/numtheta.h"
#include "fdbdata/fdbdata.h"
#include "logger/loggerhelper.h"
#include "sqpfit/netfluxkinks.h"
#include "tests/misc/caughtoutput.h"
#include "tests/misc/ftblmodel.h"

namespace {

// The FTBL file of the chain of n reactions, written once.
const std::string& chainFile(int n) {
  static std::map<int, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  const std::string file = "chain" + std::to_string(n) + ".ftbl";
  const std::string command =
      std::string("bash '") + FLUX_CHAIN_SCRIPT + "' " + std::to_string(n) + " > " + file;
  files[n] = std::system(command.c_str()) == 0 ? file : std::string();
  return files[n];
}

const fluxbench::Network& chain(int n) {
  static std::map<int, fluxbench::Network> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  fluxbench::Network& net = cache[n];
  const std::string& file = chainFile(n);
  if (file.empty()) {
    net.error = std::string("cannot run ") + FLUX_CHAIN_SCRIPT;
    return net;
  }
  const fluxtest::CaughtOutput quiet;
  net.model = fluxtest::modelOfFtbl(file, net.error);
  return net;
}

void BM_ChainModelBuild(benchmark::State& state) {
  const std::string& file = chainFile(static_cast<int>(state.range(0)));
  if (file.empty()) {
    state.SkipWithError("cannot write the chain model");
    return;
  }
  fluxtest::CaughtOutput quiet;
  for (auto _ : state) {
    std::string error;
    const std::unique_ptr<MMFdbData> model = fluxtest::modelOfFtbl(file, error);
    benchmark::DoNotOptimize(model.get());
    quiet.clear();
  }
}

// The chain of the benchmark's argument, or null (the run marked skipped) when it cannot be built.
const MMFdbData* chainOfState(benchmark::State& state) {
  const fluxbench::Network& net = chain(static_cast<int>(state.range(0)));
  if (!net.model) state.SkipWithError(net.error.c_str());
  return net.model.get();
}

void BM_ChainSetUp(benchmark::State& state) {
  const MMFdbData* const built = chainOfState(state);
  if (!built) return;
  const MMFdbData& model = *built;
  std::ostream& trace = fluxbench::nullStream();
  const std::vector<long> freeFluxes = model.fluxIndicesOfFreeFluxes();
  const int n = static_cast<int>(model.fluxFreeDim());
  for (auto _ : state) {
    NumericTheta theta(model, trace);
    benchmark::DoNotOptimize(theta.thetaInEqCnstrMat(freeFluxes).addr());
    benchmark::DoNotOptimize(theta.fluxNetXch01JMatr().addr());
    LoggerHelper log("out.fimprove.donlp2.txt", -1, true, String(""), 0);
    CumSimFun objective(n, model, log, 0, 0.0, trace);
    objective.newCumNum().shareEqualSystem(theta);
    const NetFluxKinks kinks(objective.newCumNum());
    benchmark::DoNotOptimize(kinks.size());
  }
  state.counters["fluxes"] = static_cast<double>(model.fluxNameVect().size());
}

Model<double> modelOf(const LaVectorDouble& x) {
  Model<double> m(x.size());
  for (int j = 0; j < x.size(); ++j) m[j] = x(j);
  return m;
}

void BM_ChainEvaluation(benchmark::State& state) {
  const MMFdbData* const built = chainOfState(state);
  if (!built) return;
  const MMFdbData& model = *built;
  std::ostream& trace = fluxbench::nullStream();
  LoggerHelper log("out.fimprove.donlp2.txt", -1, true, String(""), 0);
  CumSimFun fun(static_cast<int>(model.fluxFreeDim()), model, log, 0, 0.0, trace);
  // Two points near the file's: the uptake (the first free flux) lowered a
  // little; the first evaluations make the factors.
  const LaVectorDouble start = model.getFreeFluxes_of_FluxEqualConstrVect();
  Model<double> point[2] = {modelOf(start), modelOf(start)};
  point[0][0] = start(0) * 0.999;
  point[1][0] = start(0) * 0.998;
  fun.performance(point[1]);
  fun.getGradient(point[1]);
  long i = 0;
  for (auto _ : state) {
    const Model<double>& p = point[i++ % 2];
    benchmark::DoNotOptimize(fun.performance(p));
    benchmark::DoNotOptimize(fun.getGradient(p));
  }
}

BENCHMARK(BM_ChainModelBuild)->Arg(249)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainSetUp)->Arg(249)->Arg(999)->Arg(1999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainEvaluation)->Arg(249)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fluxbench::runInScratchFolder(argc, argv); }
