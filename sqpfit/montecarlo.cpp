/*
 * Draws one run's perturbed measurements and start point from the shared MT19937 stream, and
 * measures how far the perturbed measurements lie from the reference.
 */
#include "sqpfit/montecarlo.h"

#include <cmath>
#include <limits>

#include "misc/check.h"
#include "misc/squareovervariance.h"
#include "random/mt19937ar.h"
#include "random/rand.h"

void perturbMeasurements(const LaVectorDouble& G, const LaVectorDouble& v, LaVectorDouble& y) {
  FLUX_CHECK(G.size() == v.size());
  // y is resized only when its size differs, and every element is then overwritten.
  if (y.size() != G.size()) y.resize(G.size());
  for (int i = 0; i < G.size(); ++i) {
    const double z = box_muller_randn();
    // A variance of 0 gives sqrt(0) = 0, so y_i = G_i, but a deviate is still drawn and the stream
    // advances.
    y(i) = G(i) + std::sqrt(v(i)) * z;
  }
}

void uniformStart(std::vector<double>& x) {
  FLUX_CHECK(!x.empty());
  x[0] = 0.0;
  for (std::size_t j = 1; j < x.size(); ++j) x[j] = genrand_real2();
}

MeasurementDistance measurementDistance(const LaVectorDouble& G, const LaVectorDouble& v,
                                        const LaVectorDouble& y) {
  FLUX_CHECK(G.size() == v.size() && G.size() == y.size());
  // A long double reaches beyond the largest double (Dist of perturbations
  // above about 1.34e154).
  static_assert(std::numeric_limits<long double>::max_exponent >
                    2 * std::numeric_limits<double>::max_exponent,
                "Dist needs a long double wider than a double");
  MeasurementDistance d;
  double dist = 0.0;
  for (int i = 0; i < G.size(); ++i) {
    const double diff = y(i) - G(i);
    dist += diff * diff;
    if (v(i) > 0.0) d.chi2 += squareOverVariance(diff, v(i));
  }
  d.dist = dist;
  // Dist is summed again in long double only when the double sum overflowed, so a finite Dist is
  // exactly the double sum.
  if (!std::isfinite(dist)) {
    long double wide = 0.0L;
    for (int i = 0; i < G.size(); ++i) {
      const long double diff = static_cast<long double>(y(i)) - static_cast<long double>(G(i));
      wide += diff * diff;
    }
    d.dist = wide;
  }
  return d;
}
