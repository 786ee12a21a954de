#pragma once
// What the benchmarks share: the networks they time (the published E. coli
// model, read where it lies, and seeded generated ones), built with their
// trace discarded; a stream that discards the trace of the numerics; the
// timings of the simulation's own trace lines; and the run in a scratch
// folder of its own (a model build writes "feqm_whole.m" into
// the working directory, the objective its log and scan files).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "tests/misc/caughtoutput.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace fluxbench {

// A model to time, or why there is none.
struct Network {
  std::unique_ptr<MMFdbData> model;
  std::string error;
};

// The E. coli model (FTBL check, FLX text, model build); "skipped: no <file>"
// when the file is absent.
inline Network ecoliNetwork() {
  Network net;
  if (!fluxtest::fileExists(fluxtest::ecoliFtbl())) {
    net.error = std::string("skipped: no ") + fluxtest::ecoliFtbl();
    return net;
  }
  const fluxtest::CaughtOutput quiet;
  net.model = fluxtest::modelOfFtbl(fluxtest::ecoliFtbl(), net.error);
  return net;
}

// The model of a generated network.
inline Network generatedNetwork(const fluxtest::NetGenOptions& o) {
  Network net;
  const std::string text = fluxtest::generateNetwork(o).text();
  FLXError err;
  std::unique_ptr<MMFdbData> m;
  {
    const fluxtest::CaughtOutput quiet;
    FLXData flx(String(text.c_str()), err);
    m.reset(new MMFdbData);
    if (!err) m->parse(flx, err);
  }
  if (!err) {
    net.model = std::move(m);
  } else {
    net.error = err.errorText().chars();
  }
  return net;
}

// The networks by number, each built once: 0 for E. coli, otherwise a
// generated one (seed 1) of that many reactions.
inline const Network& network(int which) {
  static std::map<int, Network> cache;
  auto it = cache.find(which);
  if (it != cache.end()) return it->second;
  Network& net = cache[which];
  if (which == 0) {
    net = ecoliNetwork();
  } else {
    fluxtest::NetGenOptions o;
    o.reactions = which;
    net = generatedNetwork(o);
  }
  return net;
}

// A stream that takes every character and keeps none, for the trace of the
// numerics and the objective where a benchmark does not read it.
inline std::ostream& nullStream() {
  struct Discard : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  static Discard discard;
  static std::ostream stream(&discard);
  return stream;
}

// Sums the microseconds of the trace lines that start with what (the lines end
// in " s: <seconds> mus: <microseconds>").
inline double traceMicroseconds(const std::string& trace, const std::string& what) {
  double us = 0.0;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, what.size(), what) != 0) continue;
    const std::size_t s = line.rfind(" s:");
    const std::size_t u = line.rfind(" mus:");
    if (s == std::string::npos || u == std::string::npos) continue;
    us += 1e6 * std::stod(line.substr(s + 3)) + std::stod(line.substr(u + 5));
  }
  return us;
}

// The benchmarks' main: runs them in a fresh temporary folder, removed after.
inline int runInScratchFolder(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::filesystem::path oldDir = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "fluxbenchXXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  std::filesystem::current_path(dir);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(oldDir);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace fluxbench
