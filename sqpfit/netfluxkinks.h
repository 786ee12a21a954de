#pragma once
// NetFluxKinks: where the objective of the flux fit is not smooth, in the
// space of the free fluxes. Without smoothing the forward and backward fluxes
// of a reaction follow max(net, 0) and max(-net, 0), so the gradient of the
// objective jumps where a net flux passes 0: on the hyperplane row . theta =
// value of the net flux, a linear function of the free fluxes theta. Fluxes
// whose net fluxes vanish on one hyperplane (a chain of reactions that carry
// one flux, or a flux and its multiple) share one kink; a net flux that does
// not depend on the free fluxes has none.
#include <vector>

class NumericAlpha;

class NetFluxKinks {
 public:
  // No kinks.
  NetFluxKinks() = default;
  // The kinks of the chain's fluxes that have one (NumericAlpha::hasKink),
  // from the net rows of its Jacobian d(net, x01)/d(theta) and its net fluxes
  // at its current free fluxes.
  explicit NetFluxKinks(NumericAlpha& chain);

  int size() const { return static_cast<int>(_kinks.size()); }
  // Kink k's hyperplane row . theta = value; row has one entry per free flux,
  // its largest entry (the first of equal magnitude) 1.
  const std::vector<double>& row(int k) const { return at(k).row; }
  double value(int k) const { return at(k).value; }
  // The fluxes (model flux indices) whose net flux passes 0 there, and per
  // flux +1 when its net flux is positive on the side row . theta > value,
  // else -1.
  const std::vector<int>& fluxes(int k) const { return at(k).fluxes; }
  const std::vector<int>& orientations(int k) const { return at(k).orientations; }

 private:
  struct Kink {
    std::vector<double> row;
    double value = 0.0;
    std::vector<int> fluxes;
    std::vector<int> orientations;
  };
  const Kink& at(int k) const;

  std::vector<Kink> _kinks;
};
