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
// A smoothing too narrow to be resolved is no smoothing. The smoothed
// maximum differs from the plain one by at most alpha, and only where the net
// flux lies within a few alpha of 0, with a curvature of about 1/alpha there.
// A fit resolves a flux to about 1e-10 of its size (a step that changes no
// free flux by more than that is below the resolution of x), and a net flux
// is a sum of fluxes up to the size of the model's largest (fluxScale). So
// an alpha of at most kAlphaResolution (1e-10) times fluxScale smooths
// nothing a fit can follow: every flux then keeps the kink of alpha 0, with
// its values, derivatives, kink sides and no smoothing curvature, in every
// program. (Fits do not follow such a smoothing: from perturbed starts on a
// network of 102 reactions they ended short of the optimum, "converged" or
// at the step limit, at alphas from 1e-14 to 4e-12 of its flux scale, and at
// none from 1e-11 to 1e-9 of it.) The scale is the model's, so the kinks are
// the same at every point of a fit.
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
  // The alpha given, also one that smooths nothing (smooths()).
  double alpha() const { return _alpha; }

  // The share of fluxScale at or below which alpha smooths nothing.
  static constexpr double kAlphaResolution = 1e-10;
  // The size of the model's net fluxes: the largest magnitude of the net
  // values of its free and constrained fluxes (its start point) and of its
  // measured fluxes; 0 when all are 0. A property of the model.
  double fluxScale() const { return _fluxScale; }
  // Whether alpha smooths: |alpha| above kAlphaResolution fluxScale. When
  // not, every flux is as at alpha 0.
  bool smooths() const { return _smoothingAlpha != 0.0; }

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
  // net flux passes 0 (max without smoothing): every flux where alpha does
  // not smooth (smooths()), otherwise the fluxes that are not smoothed.
  bool hasKink(int i) const { return alphaOf(i) == 0.0; }
  // The side of its kink whose derivatives the Jacobians take for flux i
  // (0 .. n-1): +1 that of a positive net flux, -1 that of a negative one,
  // wherever the net flux lies; 0, the default, by the sign of the net flux
  // (the mean of both sides at a net flux of exactly 0). The one-sided
  // derivatives of a point on a kink. No effect on a flux without kink.
  void setKinkSide(int i, int side);
  // The second derivative of the forward (and of the backward) flux of flux
  // i by its net flux at the current fluxes: 2 a^2 / (4 a^2 + net^2)^(3/2)
  // for a smoothed flux (alpha a), 0 for a flux with a kink.
  double smoothingCurvature(int i);

 protected:
  // The smoothed maximum 0.5 ((x + y) + sqrt(4 a^2 + (x - y)^2)), computed
  // without a square leaving the range of doubles: at least max(x, y), at
  // most max(x, y) + a.
  double max_a(double x, double y, double a) const;

  double _alpha;
  NumCount _alpha_res_counter = 1;
  // fluxScale, from the model; the alpha of the smoothed fluxes: _alpha, or
  // 0 where it smooths nothing.
  double _fluxScale = 0.0;
  double _smoothingAlpha = 0.0;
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

  // _oneWayFlux from the model's input and output flux lists, _fluxScale
  // from its flux values.
  void initFromModel();
  // _smoothingAlpha from _alpha and _fluxScale.
  void setSmoothingAlpha();
  // The alpha that smooths flux i: 0 for a one-way flux and where alpha
  // smooths nothing.
  double alphaOf(int i) const {
    return _oneWayFlux[static_cast<std::size_t>(i)] ? 0.0 : _smoothingAlpha;
  }
};
