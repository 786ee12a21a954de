#pragma once
// NumericAlpha: the second layer of the numerics chain. It turns the net and
// exchange fluxes of NumericTheta into the forward and backward fluxes that
// the labelling balances need:
//
//   forward(i)  = max_a( net(i), 0, alpha) + xch(i)
//   backward(i) = max_a(-net(i), 0, alpha) + xch(i)
//
// with the smoothed maximum max_a, which is the plain maximum for alpha = 0
// and differentiable in the net flux for alpha > 0; forward - backward = net
// whatever alpha. A forward/backward vector holds the n forward fluxes, then
// the n backward fluxes, in the model's flux order.
//
// The smoothing rounds the kink of max(net, 0) for fluxes that may change
// direction, at the price of a forward and a backward flux each larger by up
// to alpha. The reactions of the input and output flux classes never change
// direction (their exchange flux is 0, their net flux kept at or above 0),
// and the labelling balances give their backward direction no labelling: an
// excess there would feed a metabolite more than it passes on. So they keep
// forward = max(net, 0) and backward = max(-net, 0) at every alpha, with the
// derivatives of the plain maximum; every other reaction is smoothed.
//
// It also gives the derivative chain of the forward and backward fluxes by
// the free fluxes, D = (dfb/dnetxch) (dnetxch/dx01) (dx01/dtheta), which the
// objective gradient and the flux statistics are built on.
#include <ostream>
#include <vector>

#include "cumnumeric/numcount.h"
#include "cumnumeric/numtheta.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

class MMFdbData;
class NumericTestAccess;

class NumericAlpha : public NumericTheta {
 public:
  // The NumericTheta layer on the model, tracing to trace; alpha 0.
  explicit NumericAlpha(const MMFdbData& fdbdata, std::ostream& trace);
  // A copy of the given layer (its trace stream too) with the given alpha.
  NumericAlpha(const NumericTheta& numTheta, double alpha);

  // Sets alpha; every later read of the forward/backward fluxes and their
  // Jacobian recomputes them, also when the value is the same.
  void changeAlpha(double alpha);
  double alpha() const { return _alpha; }

  // Forward fluxes followed by backward fluxes (2n).
  const LaVectorDouble& fluxForwBackVect();
  // d(forward, backward)/d(net, xch), 2n x 2n: rows in the forward/backward
  // layout, columns in the net/exchange layout. Each flux i has four entries:
  // (i, i), (i, n+i), (n+i, i) and (n+i, n+i); the exchange ones are 1.
  const LaGenMatDouble& fluxForwBackJMatr();
  // Its entries by the net fluxes (2n): (i) = (i, i), d forward(i)/d net(i),
  // and (n+i) = (n+i, i), d backward(i)/d net(i); without the dense matrix,
  // which is formed only when fluxForwBackJMatr is asked for.
  const LaVectorDouble& fluxForwBackJNet();
  // D = d(forward, backward)/d(theta) = fluxForwBackJMatr() fluxNetXchJMatr()
  // fluxNetXch01JMatr(), 2n x fluxFreeDim. The product is formed from the
  // four entries per flux of the first factor and the diagonal of the second,
  // which gives the values of the dense product without its dense work (nor
  // the dense factors).
  const LaGenMatDouble& fluxForwBackJMatr_theta();

  // Whether the forward and backward fluxes of flux i have a kink where its
  // net flux passes 0 (max without smoothing): at alpha 0 every flux, at
  // other alphas the fluxes that are not smoothed.
  bool hasKink(int i) const { return alphaOf(i) == 0.0; }
  // The side of its kink whose derivatives the Jacobians take for flux i
  // (0 .. n-1): +1 that of a positive net flux, -1 that of a negative one,
  // wherever the net flux lies; 0, the default, by the sign of the net flux
  // (the mean of both sides at a net flux of exactly 0). The one-sided
  // derivatives of a point on a kink. No effect on a flux without kink.
  void setKinkSide(int i, int side);
  // The second derivative of the forward (and of the backward) flux of flux
  // i by its net flux at the current fluxes: 2 a^2 / (4 a^2 + net^2)^(3/2)
  // for a smoothed flux (alpha a not 0), 0 for a flux with a kink.
  double smoothingCurvature(int i);

 protected:
  // The smoothed maximum 0.5 ((x + y) + sqrt(4 a^2 + (x - y)^2)), computed
  // without a square leaving the range of doubles: at least max(x, y), at
  // most max(x, y) + a.
  double max_a(double x, double y, double a) const;

  double _alpha;
  NumCount _alpha_res_counter = 1;
  // Per flux, in the model's flux order: 1 for the reactions of the input and
  // output flux classes, which are not smoothed, else 0.
  std::vector<char> _oneWayFlux;

  LaVectorDouble _fluxForwBackVect;
  NumCount _fluxForwBackVect_inp_alpha_counter = 0;
  NumCount _fluxForwBackVect_inp_fluxNetXchVect_counter = 0;
  NumCount _fluxForwBackVect_res_counter = 0;

  // The entries by the net fluxes; the dense matrix is written from them
  // when asked for, and records the result counter they had then.
  LaVectorDouble _fluxForwBackJNet;
  NumCount _fluxForwBackJMatr_inp_alpha_counter = 0;
  NumCount _fluxForwBackJMatr_inp_fluxNetXchVect_counter = 0;
  NumCount _fluxForwBackJMatr_inp_kinkSide_counter = 0;
  NumCount _fluxForwBackJMatr_res_counter = 0;
  LaGenMatDouble _fluxForwBackJMatr;
  NumCount _fluxForwBackJMatr_dense_counter = 0;

  // Per flux: the side set by setKinkSide.
  std::vector<signed char> _kinkSide;
  NumCount _kinkSide_res_counter = 0;

  LaGenMatDouble _fluxForwBackJMatr_theta;
  NumCount _fluxForwBackJMatr_theta_inp_fluxForwBackJMatr_counter = 0;
  NumCount _fluxForwBackJMatr_theta_inp_fluxNetXchJMatr_counter = 0;
  NumCount _fluxForwBackJMatr_theta_inp_fluxNetXch01JMatr_counter = 0;
  NumCount _fluxForwBackJMatr_theta_res_counter = 0;

 private:
  friend class NumericTestAccess;

  // _oneWayFlux from the model's input and output flux lists.
  void initOneWayFluxes();
  // The alpha that smooths flux i: 0 for a one-way flux.
  double alphaOf(int i) const { return _oneWayFlux[static_cast<std::size_t>(i)] ? 0.0 : _alpha; }
};
