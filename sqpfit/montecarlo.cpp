#include "sqpfit/montecarlo.h"

#include <cmath>

#include "misc/check.h"
#include "random/mt19937ar.h"
#include "random/rand.h"

void perturbMeasurements(const LaVectorDouble& G, const LaVectorDouble& v, LaVectorDouble& y) {
  FLUX_CHECK(G.size() == v.size());
  if (y.size() != G.size()) y.resize(G.size());
  for (int i = 0; i < G.size(); ++i) {
    const double z = box_muller_randn();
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
  MeasurementDistance d;
  for (int i = 0; i < G.size(); ++i) {
    const double diff = y(i) - G(i);
    d.dist += diff * diff;
    if (v(i) > 0.0) d.chi2 += diff * diff / v(i);
  }
  return d;
}
