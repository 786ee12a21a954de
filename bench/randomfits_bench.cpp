// The SQP flux fit on many random cases with a known optimum (the cases of
// tests/misc/randomfits.h: generated networks of 10 to 30 reactions, exact
// measurements with deviations from 1e-5 to 10, optima inside, at a net flux
// of 0 and on a row, alpha 0, 0.001 and 0.01), several random starts each:
// how many fits end "converged", how many of those a fit from their printed
// end point leaves where they are, how many reach the known optimum, and how
// the others ended. The longer run of the test tests/sqpfit/randomfits_test.cpp.
//
//   build/bench/randomfits_bench [--cases N] [--starts K] [--first-seed S] [--verbose]
//                                [--write DIR]
//
// Defaults: 200 cases (seeds 1 .. 200; a seed that makes no case is counted
// and skipped), 5 starts each. --verbose prints every case and every fit.
// --write DIR writes, for every start of every case, the model with its exact
// measured values and the start as its free values into
// DIR/seed<S>-start<K>.flx, to be fitted by the program:
// build/sqpfit/sqpfit DIR/seed<S>-start<K>.flx -flx -a <the case's alpha>.
// The fits run in a temporary directory of their own (removed at the end),
// each start in a child process: a fit that the numerics end (a singular
// stage system) is counted, and the run goes on.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "sqpsolver/sqpstatus.h"
#include "tests/misc/randomfits.h"

namespace {

// The counts of a group of fits.
struct Counts {
  long fits = 0;
  long converged = 0;
  long refitLower = 0;          // converged, but the refit from the printed end point went lower
  long convergedAtOptimum = 0;  // converged, the refit not lower, at the optimum
  long convergedAbove = 0;      // converged, the refit not lower, above the optimum
  long otherAtOptimum = 0;      // not converged, but at the optimum
  long reached = 0;             // at the optimum, whatever the status
  long notStarted = 0;          // setStart found no point inside the rows
  long endedProcess = 0;        // the fit ended the process (a singular stage system)
  long penalised = 0;           // fits that evaluated a point outside the inequalities
  std::map<std::string, long> otherEnds;  // not converged, by status

  void add(const Counts& o) {
    fits += o.fits;
    converged += o.converged;
    refitLower += o.refitLower;
    convergedAtOptimum += o.convergedAtOptimum;
    convergedAbove += o.convergedAbove;
    otherAtOptimum += o.otherAtOptimum;
    reached += o.reached;
    notStarted += o.notStarted;
    endedProcess += o.endedProcess;
    penalised += o.penalised;
    for (const auto& e : o.otherEnds) otherEnds[e.first] += e.second;
  }
  void print(const std::string& head) const {
    std::printf("%-17s %5ld %6ld %8ld %8ld %8ld %7ld %7ld %8ld %5.1f %%\n", head.c_str(), fits,
                converged, converged - refitLower, refitLower, convergedAbove,
                fits - converged - endedProcess - notStarted, otherAtOptimum, reached,
                fits > 0 ? 100.0 * reached / fits : 0.0);
  }
  static void printHead() {
    std::printf("%-17s %5s %6s %8s %8s %8s %7s %7s %8s\n", "", "fits", "conv.", "survived", "refit",
                "conv.", "other", "other", "at the");
    std::printf("%-17s %5s %6s %8s %8s %8s %7s %7s %8s\n", "", "", "", "refit", "lower", "above",
                "ends", "at opt.", "optimum");
  }
};

int argValue(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

std::string argText(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return "";
}

bool hasFlag(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int cases = argValue(argc, argv, "--cases", 200);
  const int starts = argValue(argc, argv, "--starts", 5);
  const int firstSeed = argValue(argc, argv, "--first-seed", 1);
  const bool verbose = hasFlag(argc, argv, "--verbose");
  const std::string writeDir = argText(argc, argv, "--write");
  if (cases < 1 || starts < 1 || firstSeed < 0) {
    std::fprintf(stderr,
                 "usage: randomfits_bench [--cases N] [--starts K] [--first-seed S] [--verbose] "
                 "[--write DIR]\n");
    return 1;
  }
  const std::filesystem::path writePath =
      writeDir.empty() ? std::filesystem::path() : std::filesystem::absolute(writeDir);

  const std::filesystem::path oldDir = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "fluxbenchXXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  std::filesystem::current_path(dir);

  const auto t0 = std::chrono::steady_clock::now();
  Counts all;
  std::map<std::string, Counts> byKind;
  std::map<std::string, long> skipped;
  long made = 0;
  double worstDrop = 0.0;  // the largest (f_end - f_refit) / f_end of a converged fit
  for (int k = 0; k < cases; ++k) {
    const std::uint32_t seed = static_cast<std::uint32_t>(firstSeed + k);
    const fluxtest::RandomFitCase c = fluxtest::makeRandomFitCase(seed);
    if (!c.made()) {
      ++skipped[c.error];
      if (verbose) std::printf("seed %u: no case: %s\n", seed, c.error.c_str());
      continue;
    }
    ++made;
    if (!writePath.empty()) {
      const std::vector<std::vector<double>> x = fluxtest::randomStarts(c, starts);
      for (int s = 0; s < starts; ++s) {
        const std::string text = fluxtest::flxWithValues(c, x[static_cast<std::size_t>(s)]);
        const std::string name = (writePath / ("seed" + std::to_string(seed) + "-start" +
                                               std::to_string(s + 1) + ".flx"))
                                     .string();
        std::ofstream out(name);
        out << text;
        if (text.empty() || !out.flush())
          std::fprintf(stderr, "randomfits_bench: %s not written\n", name.c_str());
      }
    }
    const fluxtest::RandomCaseOutcome out = fluxtest::runRandomCase(c, starts);
    Counts n;
    for (const fluxtest::RandomStartOutcome& s : out.starts) {
      ++n.fits;
      if (!s.ended.empty()) {
        ++n.endedProcess;
        continue;
      }
      if (!s.fit.started) {
        ++n.notStarted;
        continue;
      }
      if (s.fit.penalised > 0) ++n.penalised;
      const bool atOptimum = fluxtest::reachesOptimum(s.fit.f, out.optimum, out.floor);
      if (atOptimum) ++n.reached;
      if (s.fit.status == SqpStatus::Converged) {
        ++n.converged;
        const bool survived =
            s.refit.started && fluxtest::survivesRefit(s.fit.f, s.refit.f, out.floor);
        if (!survived) {
          ++n.refitLower;
          if (s.refit.started && s.fit.f > 0.0)
            worstDrop = std::max(worstDrop, (s.fit.f - s.refit.f) / s.fit.f);
        } else if (atOptimum) {
          ++n.convergedAtOptimum;
        } else {
          ++n.convergedAbove;
        }
      } else {
        ++n.otherEnds[sqpStatusText(s.fit.status)];
        if (atOptimum) ++n.otherAtOptimum;
      }
    }
    all.add(n);
    byKind[std::string("optimum ") + fluxtest::randomOptimumText(c.optimum)].add(n);
    byKind[c.alpha == 0.0 ? "alpha 0" : "alpha > 0"].add(n);
    if (verbose) {
      if (c.optimum == fluxtest::RandomOptimum::OnRow)
        std::printf("%s; best f %.10g, floor %.3g\n", c.summary().c_str(), out.optimum, out.floor);
      else
        std::printf("%s; f at the true point %.3g, floor %.3g\n", c.summary().c_str(),
                    out.trueValue, out.floor);
      for (const fluxtest::RandomStartOutcome& s : out.starts) {
        if (!s.ended.empty()) {
          std::printf("  the process ended (%s)\n", s.ended.c_str());
          continue;
        }
        if (!s.fit.started) {
          std::printf("  start not moved onto the rows\n");
          continue;
        }
        std::printf("  %s, %d steps, f = %.10g", sqpStatusText(s.fit.status), s.fit.steps, s.fit.f);
        if (s.refitted)
          std::printf("; refit: %s, %d steps, f = %.10g", sqpStatusText(s.refit.status),
                      s.refit.steps, s.refit.f);
        std::printf("\n");
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::printf("Random fits: seeds %d .. %d, %ld cases made, %d starts each, %.1f s\n", firstSeed,
              firstSeed + cases - 1, made, starts, seconds);
  for (const auto& s : skipped)
    std::printf("  seeds without a case (%s): %ld\n", s.first.c_str(), s.second);
  Counts::printHead();
  all.print("all");
  for (const auto& k : byKind) k.second.print(k.first);
  std::printf(
      "conv.: ended \"converged\"; survived refit: and a fit from its printed end point "
      "did not end lower; refit lower: it did (largest drop %.3g of f); conv. above: "
      "survived the refit, but above the optimum; other ends: not \"converged\"; other "
      "at opt.: of those, at the optimum anyway.\n",
      worstDrop);
  std::printf("Ended otherwise:");
  if (all.otherEnds.empty()) std::printf(" none");
  for (const auto& e : all.otherEnds) std::printf(" %s %ld;", e.first.c_str(), e.second);
  std::printf("\n");
  std::printf("Fits that ended the process (a stage system singular): %ld\n", all.endedProcess);
  std::printf("Fits that evaluated a point outside the flux inequalities: %ld\n", all.penalised);
  if (all.notStarted > 0) std::printf("Starts not moved onto the rows: %ld\n", all.notStarted);

  std::filesystem::current_path(oldDir);
  std::filesystem::remove_all(dir);
  return 0;
}
