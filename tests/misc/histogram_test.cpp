#include "misc/histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

const std::string kDashes(41, '-');

std::string histogram(std::vector<double> samples, int nbins) {
  std::ostringstream os;
  buildHistogram(samples, nbins, os);
  return os.str();
}

// The counts column of the table lines.
std::vector<int> counts(const std::string& text) {
  std::vector<int> result;
  std::istringstream in(text);
  std::string line;
  int dashLines = 0;
  while (std::getline(in, line)) {
    if (line == kDashes) {
      ++dashLines;
      continue;
    }
    if (dashLines != 1) continue;
    const auto t1 = line.find('\t');
    const auto t2 = line.find('\t', t1 + 1);
    const auto t3 = line.find('\t', t2 + 1);
    result.push_back(std::stoi(line.substr(t2 + 1, t3 - t2 - 1)));
  }
  return result;
}

int total(const std::vector<int>& c) {
  int s = 0;
  for (int x : c) s += x;
  return s;
}

TEST(Histogram, FourSamplesTwentyBins) {
  std::string expected =
      "Mean value : 2.5\n"
      "Standard deviation : 1.29099\n"
      "Lowest sample date : 1\n"
      "Highest sample date  : 4\n"
      "\n"
      "From\tto\tnumber\t\thistogram\n" +
      kDashes + "\n";
  const char* edges[] = {"0.8", "1",   "1.2", "1.4", "1.6", "1.8", "2",
                         "2.2", "2.4", "2.6", "2.8", "3",   "3.2", "3.4",
                         "3.6", "3.8", "4",   "4.2", "4.4", "4.6", "4.8"};
  for (int i = 0; i < 20; ++i) {
    const bool hit = i % 5 == 0;  // 1 in (0.8, 1], 2 in (1.8, 2], ...
    expected +=
        std::string(edges[i]) + "\t" + edges[i + 1] + "\t" + (hit ? "1\t\t*" : "0\t\t") + "\n";
  }
  expected += kDashes + "\n\n";
  EXPECT_EQ(histogram({1, 2, 3, 4}, 20), expected);
}

TEST(Histogram, AllEqualSamplesFallIntoOneBinNearThem) {
  const std::string text = histogram({5, 5, 5}, 4);
  EXPECT_EQ(text.substr(0, text.find("From")),
            "Mean value : 5\nStandard deviation : 0\nLowest sample date : 5\n"
            "Highest sample date  : 5\n\n");
  // The lowest edge, stepped up from 0 in widths of 0.01, ends a rounding
  // residue below 5: the bin (4.99999..., 5.00999...] holds the samples.
  EXPECT_NE(text.find("\n5\t5.01\t3\t\t***\n"), std::string::npos) << text;
  EXPECT_EQ(counts(text), (std::vector<int>{3, 0, 0, 0}));
}

TEST(Histogram, NearlyEqualSamplesNeverGiveANegativeVariance) {
  // 0.1 three times: the rounded sum of squares lies below mean * n * mean.
  const std::string text = histogram({0.1, 0.1, 0.1}, 2);
  EXPECT_NE(text.find("Standard deviation : 0\n"), std::string::npos) << text;
}

TEST(Histogram, OneSampleHasNoDeviation) {
  const std::string text = histogram({2.5}, 3);
  EXPECT_NE(text.find("Standard deviation : -nan\n"), std::string::npos) << text;
  EXPECT_EQ(counts(text), (std::vector<int>{1, 0, 0}));
}

// Samples whose squares (from about 1.34e154 on) or sum overflow have a mean
// and a deviation all the same: those of the samples scaled down, scaled back.
TEST(Histogram, MeanAndDeviationOfSamplesWhoseSquaresOverflow) {
  struct Case {
    std::vector<double> samples;
    const char* statistics;
  };
  const Case cases[] = {
      {{1e200, 3e200}, "Mean value : 2e+200\nStandard deviation : 1.41421e+200\n"},
      {{-1e300, 1e300}, "Mean value : 0\nStandard deviation : 1.41421e+300\n"},
      {{1.2e308, 1.4e308, 1.3e308}, "Mean value : 1.3e+308\nStandard deviation : 1e+307\n"},
      // Squares that do not overflow keep the plain sums.
      {{1e150, 3e150}, "Mean value : 2e+150\nStandard deviation : 1.41421e+150\n"},
  };
  for (const Case& c : cases) {
    const std::string text = histogram(c.samples, 4);
    EXPECT_EQ(text.substr(0, text.find("Lowest")), c.statistics);
    EXPECT_EQ(total(counts(text)), static_cast<int>(c.samples.size())) << c.statistics;
  }
}

TEST(Histogram, BarUnitGrowsWithTheLargestCount) {
  std::vector<double> samples(160, 1.02);
  samples.insert(samples.end(), 7, 1.52);
  const std::string text = histogram(samples, 20);  // width 0.05
  EXPECT_NE(text.find("\t160\t\t" + std::string(53, '*') + ">\n"),
            std::string::npos)
      << text;  // unit 160 / 80 + 1 = 3
  EXPECT_NE(text.find("\t7\t\t**>\n"), std::string::npos) << text;

  struct Case {
    int n, unit;
    const char* bar;
  };
  for (const Case& c :
       {Case{7, 3, "**>"}, Case{6, 3, "**"}, Case{0, 1, ""}, Case{2, 5, ">"}, Case{3, 1, "***"}}) {
    std::ostringstream os;
    starbar(c.n, c.unit, os);
    EXPECT_EQ(os.str(), c.bar) << c.n << "/" << c.unit;
  }
}

TEST(Histogram, EverySampleIsCountedInsideTheTable) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> samples;
    int nbins;
  };
  const Case cases[] = {
      {{0.5, 0.52}, 1},            // the maximum lies above the last edge
      {{0.0, 0.3, 0.7}, 3},        // minimum 0: the lowest edge is -m
      {{-1.0, -0.25, 0.5}, 4},     // negative minimum
      {{1e300, 1e300, 2e300}, 5},  // too many widths away from 0
      {{-1e300, 1e300}, 5},        // the span overflows
      {{1.0, inf}, 3},
      {{-inf, 1.0}, 3},
      {{nan, 1.0, 2.0}, 3},
      {{1.0, nan}, 3},
  };
  for (const Case& c : cases) {
    const std::vector<int> cnt = counts(histogram(c.samples, c.nbins));
    EXPECT_EQ(static_cast<int>(cnt.size()), c.nbins);
    EXPECT_EQ(total(cnt), static_cast<int>(c.samples.size()));
  }
  EXPECT_EQ(counts(histogram({0.5, 0.52}, 1)), (std::vector<int>{2}));
  // The minimum 0 lies in the first bin (-0.01, 0].
  EXPECT_NE(histogram({0.0}, 1).find("-0.01\t0\t1\t\t*\n"), std::string::npos);
}

TEST(HistogramDeath, NeedsSamplesAndBins) {
  std::vector<double> none;
  std::ostringstream os;
  EXPECT_DEATH(buildHistogram(none, 20, os), "!samples.empty\\(\\)");
  std::vector<double> one{1.0};
  EXPECT_DEATH(buildHistogram(one, 0, os), "nbins > 0");
}

}  // namespace
