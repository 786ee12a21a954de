#include "misc/histogram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "misc/check.h"

void starbar(int n, int unit, std::ostream& os) {
  FLUX_CHECK(unit > 0);
  for (int k = 0; k < n / unit; ++k) os << '*';
  if (n % unit != 0) os << '>';
}

// Edge i of the table: the lower edge of bin i and the upper edge of bin i-1.
static double edge(double o, double m, int i) { return o + m * static_cast<double>(i); }

void buildHistogram(std::vector<double>& samples, int nbins, std::ostream& os) {
  FLUX_CHECK(!samples.empty());
  FLUX_CHECK(nbins > 0);

  // Statistics.
  const double n = static_cast<double>(samples.size());
  double mn = samples[0], mx = samples[0], sum = 0.0, sumSq = 0.0;
  for (double x : samples) {
    if (x < mn) mn = x;
    if (x > mx) mx = x;
    sum += x;
    sumSq += x * x;
  }
  double mean = sum / n;
  double variance = (sumSq - mean * (n * mean)) / (n - 1.0);
  if (variance < 0.0) variance = 0.0;  // rounding of nearly equal samples
  double deviation = std::sqrt(variance);
  if (n > 1.0 && (!std::isfinite(mean) || !std::isfinite(deviation))) {
    // Samples whose sum or squares overflow (squares from about 1.34e154
    // on), though mean and deviation are doubles: that figure of the samples
    // divided by the largest magnitude, then scaled back.
    const double scale = std::max(std::fabs(mn), std::fabs(mx));
    if (scale > 0.0 && std::isfinite(scale)) {
      double scaledSum = 0.0;
      for (double x : samples) scaledSum += x / scale;
      const double scaledMean = scaledSum / n;
      double squares = 0.0;
      for (double x : samples) {
        const double d = x / scale - scaledMean;
        squares += d * d;
      }
      if (!std::isfinite(mean)) mean = scaledMean * scale;
      if (!std::isfinite(deviation)) deviation = std::sqrt(squares / (n - 1.0)) * scale;
    }
  }
  os << "Mean value : " << mean << "\n"
     << "Standard deviation : " << deviation << "\n"
     << "Lowest sample date : " << mn << "\n"
     << "Highest sample date  : " << mx << "\n"
     << "\n";

  // Bin width: 0.01, 0.02, 0.05, 0.1, ... until it covers the span in nbins
  // bins. The loop ends for any span: m reaches infinity at the latest.
  const double target = (mx - mn) / nbins;
  double m = 0.01;
  for (int k = 1; m < target; ++k) m *= (k % 3 == 2) ? 2.5 : 2.0;

  // Lowest edge o, less than one width below the minimum: stepped from 0 in
  // widths, or computed directly where stepping would not end (a minimum
  // that is not finite, or too many widths away from 0).
  double o = 0.0;
  const double maxSteps = 1e7;
  if (std::isfinite(mn) && std::isfinite(m) && std::fabs(mn) / m <= maxSteps) {
    if (mn < 0.0) {
      while (!(o < mn)) o -= m;
    } else {
      while (o < mn) o += m;
      o -= m;
    }
  } else {
    o = (std::ceil(mn / m) - 1.0) * m;
  }

  // Counting: a sample goes to the first bin whose printed upper edge is not
  // below it; one above the last edge (or not comparable) to the last bin.
  std::vector<int> counts(static_cast<std::size_t>(nbins), 0);
  for (double x : samples) {
    int i = 0;
    while (i < nbins - 1 && !(x <= edge(o, m, i + 1))) ++i;
    ++counts[static_cast<std::size_t>(i)];
  }
  const int cmax = *std::max_element(counts.begin(), counts.end());
  const int unit = cmax / 80 + 1;

  const std::string dashes(41, '-');
  os << "From\tto\tnumber\t\thistogram\n" << dashes << "\n";
  for (int i = 0; i < nbins; ++i) {
    os << edge(o, m, i) << "\t" << edge(o, m, i + 1) << "\t" << counts[static_cast<std::size_t>(i)]
       << "\t\t";
    starbar(counts[static_cast<std::size_t>(i)], unit, os);
    os << "\n";
  }
  os << dashes << "\n\n";
}
