#include "sqpfit/netfluxkinks.h"

#include <cmath>

#include "cumnumeric/numalpha.h"
#include "misc/check.h"

namespace {

// Two normalised hyperplanes are one when their entries agree to this share
// of their size (rounding of the equality solve that forms the rows).
constexpr double kSameHyperplane = 1e-10;

bool sameHyperplane(const std::vector<double>& a, double va, const std::vector<double>& b,
                    double vb) {
  for (std::size_t j = 0; j < a.size(); ++j)
    if (std::fabs(a[j] - b[j]) > kSameHyperplane) return false;
  return std::fabs(va - vb) <= kSameHyperplane * (1.0 + std::fabs(va) + std::fabs(vb));
}

}  // namespace

NetFluxKinks::NetFluxKinks(NumericAlpha& chain) {
  const LaGenMatDouble& J = chain.fluxNetXch01JMatr();
  const LaVectorDouble& v = chain.fluxNetXch01Vect();
  const LaVectorDouble& theta = chain.theta();
  const int n = v.size() / 2;
  const int nT = J.size(1);
  FLUX_CHECK(J.size(0) == 2 * n && theta.size() == nT);
  for (int i = 0; i < n; ++i) {
    if (!chain.hasKink(i)) continue;
    // net_i = a . theta + e, a the net row; scaled so that its largest entry
    // is 1: net_i = scale (row . theta - value).
    int top = -1;
    for (int t = 0; t < nT; ++t)
      if (J(i, t) != 0.0 && (top < 0 || std::fabs(J(i, t)) > std::fabs(J(i, top)))) top = t;
    if (top < 0) continue;
    const double scale = J(i, top);
    std::vector<double> row(static_cast<std::size_t>(nT));
    double atTheta = 0.0;
    for (int t = 0; t < nT; ++t) {
      row[static_cast<std::size_t>(t)] = J(i, t) / scale;
      atTheta += J(i, t) * theta(t);
    }
    const double value = -(v(i) - atTheta) / scale;
    const int orientation = scale > 0.0 ? 1 : -1;
    Kink* kink = nullptr;
    for (Kink& k : _kinks)
      if (sameHyperplane(k.row, k.value, row, value)) kink = &k;
    if (kink == nullptr) {
      _kinks.push_back(Kink());
      kink = &_kinks.back();
      kink->row = row;
      kink->value = value;
    }
    kink->fluxes.push_back(i);
    kink->orientations.push_back(orientation);
  }
}

const NetFluxKinks::Kink& NetFluxKinks::at(int k) const {
  FLUX_CHECK(k >= 0 && k < size());
  return _kinks[static_cast<std::size_t>(k)];
}
