// The cost of the model build: FLX text to a complete MMFdbData (the FLX
// parse and the fix point over the parse steps), on generated networks of 100,
// 400 and 1600 reactions (tests/misc/netgen.h, seed 1).
//
// A build writes "feqm_whole.m" into the working directory, so the benchmarks
// run in a temporary directory of their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/benchutil.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "string_gpp/stdstring.h"
#include "tests/misc/netgen.h"

namespace {

const fluxtest::GeneratedNetwork& network(int reactions) {
  static std::map<int, fluxtest::GeneratedNetwork> cache;
  auto it = cache.find(reactions);
  if (it == cache.end()) {
    fluxtest::NetGenOptions o;
    o.reactions = reactions;
    it = cache.emplace(reactions, fluxtest::generateNetwork(o)).first;
  }
  return it->second;
}

void BM_ModelBuild(benchmark::State& state) {
  const fluxtest::GeneratedNetwork& g = network(static_cast<int>(state.range(0)));
  const String text(g.text().c_str());
  for (auto _ : state) {
    FLXError err;
    FLXData flx(text, err);
    MMFdbData model;
    model.parse(flx, err);
    if (err) {
      const std::string message = textBeforeNul(err.errorText());
      state.SkipWithError(message.c_str());
      break;
    }
    benchmark::DoNotOptimize(model);
  }
  state.counters["reactions"] = g.reactions;
  state.counters["inner_isotopomers"] = static_cast<double>(g.innerIsotopomers);
}
BENCHMARK(BM_ModelBuild)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fluxbench::runInScratchFolder(argc, argv); }
