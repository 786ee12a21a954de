#include "cumnumeric/numalpha.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "misc/check.h"

namespace {

// The smoothed maximum as written; exact up to rounding while no square
// underflows or overflows.
double smoothedMax(double x, double y, double a) {
  const double s = x + y;
  const double d = x - y;
  const double r = std::sqrt((a * 4.0) * a + d * d);
  return 0.5 * (r + s);
}

// While the largest magnitude of the arguments lies between these bounds, no
// square overflows, and a square that underflows belongs to a term far below
// the rounding of the largest argument.
const double kSmallestPlain = std::ldexp(1.0, -300);
const double kLargestPlain = std::ldexp(1.0, 300);

// The largest magnitude of the model's independent net flux values (free and
// constrained) and of its measured flux values.
double netFluxScale(const MMFdbData& model) {
  const long n = static_cast<long>(model.fluxNameVect().size());
  const std::vector<long> idxs = model.fluxIndicesOfIndependentFluxes();
  const LaVectorDouble values = model.getIndepFluxes_of_FluxEqualConstrVect_by_Index(idxs);
  double scale = 0.0;
  for (std::size_t k = 0; k < idxs.size(); ++k)
    if (idxs[k] < n) scale = std::max(scale, std::fabs(values(static_cast<int>(k))));
  const LaVectorDouble& measured = model.fluxMeasVect();
  for (int k = 0; k < measured.size(); ++k) scale = std::max(scale, std::fabs(measured(k)));
  return scale;
}

}  // namespace

NumericAlpha::NumericAlpha(const MMFdbData& fdbdata, std::ostream& trace)
    : NumericTheta(fdbdata, trace), _alpha(0.0) {
  initFromModel();
}

NumericAlpha::NumericAlpha(const NumericTheta& numTheta, double alpha)
    : NumericTheta(numTheta), _alpha(alpha) {
  initFromModel();
}

void NumericAlpha::initFromModel() {
  _fluxScale = netFluxScale(_fdbdata);
  setSmoothingAlpha();
  const std::vector<String>& names = _fdbdata.fluxNameVect();
  const std::vector<String>& inputs = _fdbdata.inputFluxes();
  const std::vector<String>& outputs = _fdbdata.outputFluxes();
  _oneWayFlux.assign(names.size(), 0);
  _kinkSide.assign(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool oneWay = std::find(inputs.begin(), inputs.end(), names[i]) != inputs.end() ||
                        std::find(outputs.begin(), outputs.end(), names[i]) != outputs.end();
    _oneWayFlux[i] = oneWay ? 1 : 0;
  }
}

void NumericAlpha::setKinkSide(int i, int side) {
  FLUX_CHECK(i >= 0 && static_cast<std::size_t>(i) < _kinkSide.size() && side >= -1 && side <= 1);
  if (_kinkSide[static_cast<std::size_t>(i)] == side) return;
  _kinkSide[static_cast<std::size_t>(i)] = static_cast<signed char>(side);
  ++_kinkSide_res_counter;
}

double NumericAlpha::smoothingCurvature(int i) {
  const double a = alphaOf(i);
  if (a == 0.0) return 0.0;
  const double net = fluxNetXchVect()(i);
  // With r = sqrt(4 a^2 + net^2): 2 a^2 / r^3 = (2a / r)^2 / (2 r), which
  // keeps every factor in range.
  const double r = std::hypot(2.0 * a, net);
  const double q = 2.0 * a / r;
  return q * q / (2.0 * r);
}

void NumericAlpha::changeAlpha(double alpha) {
  _alpha = alpha;
  setSmoothingAlpha();
  ++_alpha_res_counter;
}

void NumericAlpha::setSmoothingAlpha() {
  _smoothingAlpha = std::fabs(_alpha) > kAlphaResolution * _fluxScale ? _alpha : 0.0;
}

double NumericAlpha::max_a(double x, double y, double a) const {
  const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(a)});
  // Zero, not finite, or no square out of range: as written.
  if (largest == 0.0 || !std::isfinite(largest) ||
      (largest >= kSmallestPlain && largest <= kLargestPlain))
    return smoothedMax(x, y, a);
  // Otherwise on the arguments scaled by a power of two to about 1, which is
  // exact, and scaled back.
  const int e = std::ilogb(largest);
  return std::ldexp(smoothedMax(std::ldexp(x, -e), std::ldexp(y, -e), std::ldexp(a, -e)), e);
}

const LaVectorDouble& NumericAlpha::fluxForwBackVect() {
  const LaVectorDouble& v = fluxNetXchVect();
  NumInput inputs[] = {{_fluxForwBackVect_inp_fluxNetXchVect_counter, _fluxNetXchVect_res_counter},
                       {_fluxForwBackVect_inp_alpha_counter, _alpha_res_counter}};
  if (numUpToDate(inputs)) return _fluxForwBackVect;

  const int twoN = v.size();
  const int n = twoN / 2;
  FLUX_CHECK(static_cast<std::size_t>(n) == _oneWayFlux.size());
  if (_fluxForwBackVect.size() != twoN) _fluxForwBackVect.resize(twoN);
  for (int i = 0; i < n; ++i) {
    const double alpha = alphaOf(i);
    _fluxForwBackVect(i) = max_a(v(i), 0.0, alpha) + v(n + i);
    _fluxForwBackVect(n + i) = max_a(-v(i), 0.0, alpha) + v(n + i);
  }

  numRecomputed(inputs, _fluxForwBackVect_res_counter);
  return _fluxForwBackVect;
}

const LaVectorDouble& NumericAlpha::fluxForwBackJNet() {
  const LaVectorDouble& v = fluxNetXchVect();
  NumInput inputs[] = {{_fluxForwBackJMatr_inp_fluxNetXchVect_counter, _fluxNetXchVect_res_counter},
                       {_fluxForwBackJMatr_inp_alpha_counter, _alpha_res_counter},
                       {_fluxForwBackJMatr_inp_kinkSide_counter, _kinkSide_res_counter}};
  if (numUpToDate(inputs)) return _fluxForwBackJNet;

  const int twoN = v.size();
  const int n = twoN / 2;
  FLUX_CHECK(static_cast<std::size_t>(n) == _oneWayFlux.size());
  if (_fluxForwBackJNet.size() != twoN) _fluxForwBackJNet.resize(twoN);
  for (int i = 0; i < n; ++i) {
    const double net = v(i);
    const double alpha = alphaOf(i);
    // 2m - net and 2m + net are the square root inside max_a. Where it is 0
    // (alpha 0 and a net flux of 0) the derivatives take their value at net 0
    // for alpha not 0, 0.5 and -0.5, instead of 0/0.
    const double forwRoot = 2.0 * max_a(net, 0.0, alpha) - net;
    _fluxForwBackJNet(i) = forwRoot == 0.0 ? 0.5 : 0.5 * (1.0 + net / forwRoot);
    const double backRoot = 2.0 * max_a(-net, 0.0, alpha) + net;
    _fluxForwBackJNet(n + i) = backRoot == 0.0 ? -0.5 : -0.5 * (1.0 - net / backRoot);
    const int side = _kinkSide[static_cast<std::size_t>(i)];
    if (side != 0 && alpha == 0.0) {
      _fluxForwBackJNet(i) = side > 0 ? 1.0 : 0.0;
      _fluxForwBackJNet(n + i) = side > 0 ? 0.0 : -1.0;
    }
  }

  numRecomputed(inputs, _fluxForwBackJMatr_res_counter);
  return _fluxForwBackJNet;
}

const LaGenMatDouble& NumericAlpha::fluxForwBackJMatr() {
  const LaVectorDouble& byNet = fluxForwBackJNet();
  if (_fluxForwBackJMatr_dense_counter == _fluxForwBackJMatr_res_counter) return _fluxForwBackJMatr;

  // Four entries per flux; everything else stays 0 from the first sizing.
  const int twoN = byNet.size();
  const int n = twoN / 2;
  if (_fluxForwBackJMatr.size(0) != twoN || _fluxForwBackJMatr.size(1) != twoN)
    _fluxForwBackJMatr.resize(twoN, twoN);
  for (int i = 0; i < n; ++i) {
    _fluxForwBackJMatr(i, i) = byNet(i);
    _fluxForwBackJMatr(i, n + i) = 1.0;
    _fluxForwBackJMatr(n + i, i) = byNet(n + i);
    _fluxForwBackJMatr(n + i, n + i) = 1.0;
  }
  _fluxForwBackJMatr_dense_counter = _fluxForwBackJMatr_res_counter;
  return _fluxForwBackJMatr;
}

const LaGenMatDouble& NumericAlpha::fluxForwBackJMatr_theta() {
  const LaGenMatDouble& J01 = fluxNetXch01JMatr();
  const LaVectorDouble& X = fluxNetXchJDiag();
  const LaVectorDouble& FB = fluxForwBackJNet();
  NumInput inputs[] = {
      {_fluxForwBackJMatr_theta_inp_fluxNetXch01JMatr_counter, _fluxNetXch01JMatr_res_counter},
      {_fluxForwBackJMatr_theta_inp_fluxNetXchJMatr_counter, _fluxNetXchJMatr_res_counter},
      {_fluxForwBackJMatr_theta_inp_fluxForwBackJMatr_counter, _fluxForwBackJMatr_res_counter}};
  if (numUpToDate(inputs)) return _fluxForwBackJMatr_theta;

  const int twoN = FB.size();
  const int n = twoN / 2;
  const int freeDim = J01.size(1);
  FLUX_CHECK(X.size() == twoN && J01.size(0) == twoN);
  if (_fluxForwBackJMatr_theta.size(0) != twoN || _fluxForwBackJMatr_theta.size(1) != freeDim)
    _fluxForwBackJMatr_theta.resize(twoN, freeDim);

  // (FB X)(r, k) = FB(r, k) X(k, k), non-zero only for k = i and k = n + i in
  // the rows r = i and r = n + i of flux i (the exchange entries of FB are
  // 1); the product with J01 then sums the net term and the exchange term,
  // in the column order of the dense product.
  for (int i = 0; i < n; ++i) {
    const double xNet = X(i);
    const double xXch = X(n + i);
    const double forwNet = FB(i) * xNet;
    const double forwXch = 1.0 * xXch;
    const double backNet = FB(n + i) * xNet;
    const double backXch = 1.0 * xXch;
    for (int j = 0; j < freeDim; ++j) {
      const double dNet = J01(i, j);
      const double dXch = J01(n + i, j);
      _fluxForwBackJMatr_theta(i, j) = forwNet * dNet + forwXch * dXch;
      _fluxForwBackJMatr_theta(n + i, j) = backNet * dNet + backXch * dXch;
    }
  }

  numRecomputed(inputs, _fluxForwBackJMatr_theta_res_counter);
  return _fluxForwBackJMatr_theta;
}
