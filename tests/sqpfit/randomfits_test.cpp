// The SQP flux fit on seeded random cases with a known optimum
// (tests/misc/randomfits.h): generated networks with exact measurements whose
// deviations span 1e-5 to 10 in one model, optima inside the inequalities, at
// a net flux of 0 and on a row, alpha 0 and above 0, several random starts
// each, every fit made as sqpfit makes it.
//
// A fit that says "converged" must be at an optimum: a fit from the end point
// it prints may not end lower (by more than 1e-6 of f and the rounding floor
// of f, randomfits.h). No fit may end the process. And most starts must reach
// the known optimum (within 1e-6 of it or the rounding floor): with exact
// measurements the true point has f about 0, and a sound local method reaches
// it unless a genuine local minimum of the non-convex labelling fit holds it
// (the starts lie up to a factor 3 away in every net free flux, the exchange
// fluxes anywhere in (0, 1)); for a case whose optimum lies on a row the best
// of its starts stands for the optimum. We ask for 80 % of all starts: one in
// five is left for such minima, and a method that ends early, crawls to the
// step limit or stalls on more of these fits than that is at fault.
//
// The seeds are fixed, so every run fits the same cases; a longer run of the
// same cases is bench/randomfits_bench.cpp. Two single starts show parts of
// the method that flux fits need: a fresh start that takes the working set
// anew, and a line search that takes no trial of the point's value.
#include "tests/misc/randomfits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sqpsolver/sqpstatus.h"
#include "tests/misc/testutil.h"

namespace {

using fluxtest::RandomFitCase;
using fluxtest::RandomOptimum;

// The cases: the first ten seeds that make one (seeds 1 and 8 find no
// reversible reaction that can carry a net flux of 0 with every other flux
// alive), a mix of the three optima and of alpha 0 and above 0 (the first
// test checks that), small enough for the sanitizer build.
const std::uint32_t kSeeds[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
constexpr int kStarts = 3;
// The share of all starts that must reach the known optimum.
constexpr double kReachedShare = 0.8;

class RandomFits : public fluxtest::TempDirTest {};

// The smallest slack of rows from .. to-1 of A x >= b at the true point.
double smallestSlack(const RandomFitCase& c, int from, int to) {
  double smallest = HUGE_VAL;
  for (int i = from; i < to; ++i) {
    double s = -c.b(i);
    for (int j = 0; j < c.A.size(1); ++j) s += c.A(i, j) * c.truth[static_cast<std::size_t>(j)];
    smallest = std::min(smallest, s);
  }
  return smallest;
}

TEST_F(RandomFits, TheCasesAreSoundAndMixed) {
  std::set<RandomOptimum> optima;
  bool alphaZero = false, alphaAbove = false;
  for (std::uint32_t seed : kSeeds) {
    const RandomFitCase c = fluxtest::makeRandomFitCase(seed);
    ASSERT_TRUE(c.made()) << "seed " << seed << ": " << c.error;
    SCOPED_TRACE(c.summary());
    optima.insert(c.optimum);
    (c.alpha == 0.0 ? alphaZero : alphaAbove) = true;
    EXPECT_GE(c.reactions, 10);
    EXPECT_LE(c.reactions, 30);
    EXPECT_GT(c.measurements(), 0);
    // The true point satisfies every row of the model but the added one,
    // which a cut-off case puts first (the user rows come first).
    const int rows = c.A.size(0);
    if (c.optimum == RandomOptimum::OnRow) {
      EXPECT_LT(smallestSlack(c, 0, 1), 0.0);
      EXPECT_GT(smallestSlack(c, 1, rows), 0.0);
    } else {
      EXPECT_GT(smallestSlack(c, 0, rows), 0.0);
      // f is 0 there up to rounding.
      fluxtest::RandomFitter fitter(c);
      EXPECT_LE(fitter.value(c.truth), fluxtest::roundingFloor(c));
    }
    // The floor stays far below f's unit (randomfits.h).
    EXPECT_LT(fluxtest::roundingFloor(c), 1e-4);
  }
  EXPECT_EQ(optima.size(), 3u);
  EXPECT_TRUE(alphaZero);
  EXPECT_TRUE(alphaAbove);
}

TEST_F(RandomFits, ConvergedFitsSurviveARefitAndMostStartsReachTheOptimum) {
  int fits = 0, reached = 0;
  std::string cases;  // a line per case, for the message of the share
  for (std::uint32_t seed : kSeeds) {
    const RandomFitCase c = fluxtest::makeRandomFitCase(seed);
    ASSERT_TRUE(c.made()) << "seed " << seed << ": " << c.error;
    const fluxtest::RandomCaseOutcome out = fluxtest::runRandomCase(c, kStarts);
    // The case in one line, with every fit, for a failure message.
    std::ostringstream line;
    line.precision(10);
    line << c.summary() << "; optimum " << out.optimum << ", floor " << out.floor << "; fits:";
    bool allSurvived = true;
    for (const fluxtest::RandomStartOutcome& s : out.starts) {
      ++fits;
      // A fit may not end the process (the numerics do at a singular stage
      // system); such a start reaches nothing.
      EXPECT_EQ(s.ended, "") << "a fit ended the process: " << c.summary();
      if (!s.ended.empty()) {
        line << " [ended the process]";
        continue;
      }
      ASSERT_TRUE(s.fit.started) << c.summary();
      // Every point evaluated lies inside the flux inequalities.
      EXPECT_EQ(s.fit.penalised, 0) << "penalised trials: " << c.summary();
      if (fluxtest::reachesOptimum(s.fit.f, out.optimum, out.floor)) ++reached;
      line << " [" << sqpStatusText(s.fit.status) << ", f " << s.fit.f;
      if (s.refitted) {
        line << ", refit f " << s.refit.f;
        if (!s.refit.started || !fluxtest::survivesRefit(s.fit.f, s.refit.f, out.floor))
          allSurvived = false;
      }
      line << "]";
    }
    EXPECT_TRUE(allSurvived) << "a converged fit that a refit from its end point lowers: "
                             << line.str();
    cases += line.str() + "\n";
  }
  EXPECT_GE(reached, kReachedShare * fits)
      << reached << " of " << fits << " starts reached the known optimum; the cases:\n"
      << cases;
}

// The fit of a case's start (seed, the start-th of randomStarts), which
// ends converged; floor: the case's rounding floor of f.
void convergedFit(int seed, int start, fluxtest::RandomFit& fit, double& floor) {
  const RandomFitCase c = fluxtest::makeRandomFitCase(seed);
  ASSERT_TRUE(c.made()) << c.error;
  fluxtest::RandomFitter fitter(c);
  fit = fitter.fit(fluxtest::randomStarts(c, start + 1)[static_cast<std::size_t>(start)]);
  floor = fluxtest::roundingFloor(c);
  ASSERT_TRUE(fit.started);
  EXPECT_EQ(fit.status, SqpStatus::Converged) << sqpStatusText(fit.status);
}

// Seed 84 (alpha 0.01), its first start: after 7 steps every damping fails on
// a working set that holds a row the point is not on (it joined where the
// step to it was below the resolution of x); no row is worth leaving. The
// fresh start takes the working set anew from the rows' slacks, without
// that row, and at the start damping: its step lowers f beyond the
// tolerance, and the fit ends converged at the optimum. A fresh start that
// kept the working set or the damping it reached (the largest, 1e8) would
// end there, "rounding errors limit the progress".
TEST_F(RandomFits, AFreshStartTakesTheWorkingSetAnewFromTheRowsSlacks) {
  fluxtest::RandomFit fit;
  double floor = 0.0;
  convergedFit(84, 0, fit, floor);
  if (HasFatalFailure()) return;
  EXPECT_LE(fit.f, floor);
}

// Seed 9 (an optimum where the net flux v12 is 0, alpha 0), its first start:
// the fit comes to the rounding floor of f within about 20 steps, where a
// net flux of about 1e-16 lies below the rounding of the flux sums that use
// it, so moves of it that change no value are still above its own
// resolution. A line search that took a trial of the point's value for a
// step would move it so at every step and reach the step limit.
TEST_F(RandomFits, AtTheRoundingFloorOfFNoTrialOfTheSameValueIsAStep) {
  fluxtest::RandomFit fit;
  double floor = 0.0;
  convergedFit(9, 0, fit, floor);
  if (HasFatalFailure()) return;
  EXPECT_LE(fit.steps, 60);
  EXPECT_LE(fit.f, floor);
}

// Seed 76 (alpha 0.001, an optimum inside), its first start: after every
// damping fails, the row whose leaving the model still finds worth most is
// one released before that blocked the next step at once. Released again,
// the attempts start at the start damping, whose step leaves it, and the
// fit ends converged at the optimum; held in the working set, it ended
// there, "rounding errors limit the progress", at f = 3.1e-8.
TEST_F(RandomFits, ARowHeldOnceIsReleasedAgainWhereEveryDampingFailed) {
  fluxtest::RandomFit fit;
  double floor = 0.0;
  convergedFit(76, 0, fit, floor);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(fluxtest::reachesOptimum(fit.f, 0.0, floor)) << fit.f;
}

// Seed 142 (alpha 0, an optimum where the net flux v4 is 0), its second
// start: the fit ends at the rounding floor of f with its step below the
// resolution of x, where a measurement of deviation 1e-5 leaves a rounding
// column unseen beside it. The step below the resolution of x is tried
// there, but counts only where it halves f: a decrease of rounding taken
// for a step kept the fit moving at the floor until it stopped, "rounding
// errors limit the progress".
TEST_F(RandomFits, AtTheRoundingFloorATrialBelowTheResolutionOfXCountsOnlyWhereItHalvesF) {
  fluxtest::RandomFit fit;
  double floor = 0.0;
  convergedFit(142, 1, fit, floor);
  if (HasFatalFailure()) return;
  EXPECT_LE(fit.f, floor);
}

}  // namespace
