// The pieces of sqpfit's Monte-Carlo and bootstrap runs: the order of the
// random draws (M normal deviates, the second of a pair kept for the next
// draw also across runs, then n uniforms) against the polar method worked by
// hand on the generator with a fixed seed; Dist and MC_Chi2; the result file.
#include "sqpfit/montecarlo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "misc/histogram.h"
#include "random/mt19937ar.h"
#include "random/rand.h"
#include "sqpfit/montecarlofile.h"
#include "tests/misc/testutil.h"

namespace {

// The polar Box-Muller method by hand on the generator's uniforms.
class HandDeviates {
 public:
  double next() {
    if (_have) {
      _have = false;
      return _spare;
    }
    double x1, x2, w;
    do {
      x1 = 2.0 * genrand_real2() - 1.0;
      x2 = 2.0 * genrand_real2() - 1.0;
      w = x1 * x1 + x2 * x2;
    } while (w >= 1.0 || w == 0.0);
    const double f = std::sqrt(-2.0 * std::log(w) / w);
    _spare = x2 * f;
    _have = true;
    return x1 * f;
  }

 private:
  bool _have = false;
  double _spare = 0.0;
};

// Leaves box_muller_randn without a waiting deviate, whatever ran before.
void drainWaitingDeviate() {
  init_genrand(1);
  const double firstOfAPair = HandDeviates().next();
  init_genrand(1);
  // A fresh pair gives firstOfAPair and keeps its second: take it too.
  if (box_muller_randn() == firstOfAPair) box_muller_randn();
}

LaVectorDouble vec(const std::vector<double>& v) {
  LaVectorDouble r(static_cast<int>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<int>(i)) = v[i];
  return r;
}

TEST(MonteCarloDraws, DeviatesThenUniformsFromOneStreamWithTheWaitingDeviateCarriedOn) {
  drainWaitingDeviate();
  // Three measurements (an odd number: the second deviate of the second
  // pair waits for the next run) and two free fluxes.
  const LaVectorDouble G = vec({0.5, 10.0, -2.0});
  const LaVectorDouble v = vec({0.01, 4.0, 0.25});
  init_genrand(4711);
  LaVectorDouble y1, y2;
  std::vector<double> x1(3, 9.0), x2(3, 9.0);
  perturbMeasurements(G, v, y1);
  uniformStart(x1);
  perturbMeasurements(G, v, y2);
  uniformStart(x2);

  init_genrand(4711);
  HandDeviates hand;
  std::vector<double> want1, want2, start1{0.0}, start2{0.0};
  for (int i = 0; i < 3; ++i) want1.push_back(G(i) + std::sqrt(v(i)) * hand.next());
  for (int j = 0; j < 2; ++j) start1.push_back(genrand_real2());
  for (int i = 0; i < 3; ++i) want2.push_back(G(i) + std::sqrt(v(i)) * hand.next());
  for (int j = 0; j < 2; ++j) start2.push_back(genrand_real2());

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(y1(i), want1[i]) << i;
    EXPECT_EQ(y2(i), want2[i]) << i;
  }
  EXPECT_EQ(x1, start1);
  EXPECT_EQ(x2, start2);
  for (int j = 1; j <= 2; ++j) {
    EXPECT_GE(x1[j], 0.0);
    EXPECT_LT(x1[j], 1.0);
  }
  EXPECT_NE(y1(0), y2(0));
}

TEST(MonteCarloDraws, AMeasurementWithoutDeviationKeepsItsValueAndAddsNoChi2) {
  drainWaitingDeviate();
  init_genrand(7);
  const LaVectorDouble G = vec({1.0, 2.0, 3.0});
  const LaVectorDouble v = vec({0.25, 0.0, 4.0});
  LaVectorDouble y;
  perturbMeasurements(G, v, y);
  EXPECT_EQ(y(1), 2.0);

  const MeasurementDistance d = measurementDistance(G, v, vec({1.5, 2.0, 1.0}));
  EXPECT_EQ(d.dist, 0.25L + 0.0L + 4.0L);
  EXPECT_DOUBLE_EQ(d.chi2, 0.25 / 0.25 + 4.0 / 4.0);
  EXPECT_TRUE(std::isfinite(measurementDistance(G, v, y).chi2));
}

// Deviations up to about 1.34e154 are accepted: their perturbations can lie
// beyond, and so can Dist. MC_Chi2 and Dist stay finite; Dist is the true sum
// where the sum of doubles overflows, and that sum of doubles elsewhere.
TEST(MonteCarloDraws, DistAndChi2OfPerturbationsWhoseSquaresOverflow) {
  const double sigma = 1.3e154;
  const LaVectorDouble G = vec({5.0, 0.6, 2.0});
  const LaVectorDouble v = vec({sigma * sigma, sigma * sigma, 0.25});
  // Perturbations of 1.5 and -2.5 deviations, and 2 deviations of 0.5.
  const LaVectorDouble y = vec({5.0 + 1.5 * sigma, 0.6 - 2.5 * sigma, 3.0});
  const MeasurementDistance d = measurementDistance(G, v, y);
  EXPECT_TRUE(std::isfinite(d.chi2));
  EXPECT_NEAR(d.chi2, 1.5 * 1.5 + 2.5 * 2.5 + 4.0, 1e-13);
  const long double squares = (1.5L * 1.5L + 2.5L * 2.5L) * static_cast<long double>(sigma) *
                                  static_cast<long double>(sigma) +
                              1.0L;
  EXPECT_GT(d.dist, static_cast<long double>(std::numeric_limits<double>::max()));
  EXPECT_TRUE(std::isfinite(d.dist));
  EXPECT_NEAR(static_cast<double>(d.dist / squares), 1.0, 1e-15);

  // Below the overflow both are the plain sums of doubles.
  const LaVectorDouble small = vec({5.0 + 1e150, 0.6 - 1e150, 3.0});
  const MeasurementDistance s = measurementDistance(G, v, small);
  const double d0 = small(0) - G(0), d1 = small(1) - G(1);
  EXPECT_EQ(s.dist, static_cast<long double>(d0 * d0 + d1 * d1 + 1.0));
  EXPECT_EQ(s.chi2, d0 * d0 / v(0) + d1 * d1 / v(1) + 1.0 / 0.25);
}

class MonteCarloFileTest : public fluxtest::TempDirTest {};

TEST_F(MonteCarloFileTest, HeaderRunLinesAndHistograms) {
  EXPECT_EQ(MonteCarloFile::fileName(String("net.ftbl"), false), "net.ftbl.mc_sto");
  EXPECT_EQ(MonteCarloFile::fileName(String("net.ftbl"), true), "net.ftbl.bs_sto");

  std::ostringstream err;
  MonteCarloFile file("sqpfit", err);
  ASSERT_TRUE(file.open("net.ftbl.bs_sto", 5, 2, {String("v1__NET"), String("v2__XCH")}, true));
  // The header is on disk before the first run.
  const std::string header =
      "NoMeas\tnoMonteCarlo\tnoFreeFlux\tMC Method\n"
      "5\t2\t2\tbootstrap_mc\n"
      "Dist\tMC_Chi2\tv1__NET\tv2__XCH\n";
  EXPECT_EQ(fluxtest::readFile("net.ftbl.bs_sto"), header);
  file.runLine(1.5, 2.25, {0.0, 3.125, 0.5});
  // Each run line is on disk as soon as it is written.
  EXPECT_EQ(fluxtest::readFile("net.ftbl.bs_sto"), header + "1.5  2.25  3.125  0.5  \n");
  file.runLine(0.000123456789, 1e7, {0.0, 2.875, 0.25});
  // A Dist above the largest double is written as the number it is.
  file.runLine(6.25e308L, 8.5, {0.0, 2.875, 0.25});
  file.histograms({{3.125, 0.5}, {2.875, 0.25}});
  EXPECT_TRUE(file.close());
  EXPECT_EQ(err.str(), "");

  std::vector<double> first{3.125, 2.875}, second{0.5, 0.25};
  std::ostringstream hist1, hist2;
  buildHistogram(first, 20, hist1);
  buildHistogram(second, 20, hist2);
  EXPECT_EQ(fluxtest::readFile("net.ftbl.bs_sto"), header +
                                                       "1.5  2.25  3.125  0.5  \n"
                                                       "0.000123457  1e+07  2.875  0.25  \n"
                                                       "6.25e+308  8.5  2.875  0.25  \n"
                                                       "\nHistogram:\n"
                                                       "\n\tv1__NET\n" +
                                                       hist1.str() + "\n\tv2__XCH\n" + hist2.str());
}

TEST_F(MonteCarloFileTest, AFileThatCannotBeCreatedIsSaid) {
  std::ostringstream err;
  MonteCarloFile file("sqpfit", err);
  EXPECT_FALSE(file.open("no/such/net.ftbl.mc_sto", 1, 1, {String("a")}, false));
  EXPECT_EQ(err.str(),
            "sqpfit: cannot write file 'no/such/net.ftbl.mc_sto': No such file or directory\n");
}

}  // namespace
