#pragma once
// The random parts and the distances of sqpfit's Monte-Carlo and bootstrap
// runs. Every run draws from the one MT19937 stream (random/rand.h), in this
// order: first M normal deviates for the measurements (perturbMeasurements;
// each accepted pair of uniforms gives two deviates, and the second waits for
// the next draw, also into the next run), then n uniforms for the start point
// (uniformStart).
#include <vector>

#include "lapackpp/lavd.h"

// y_i = G_i + sqrt(v_i) z_i for i = 0 .. M-1 in this order, z_i a standard
// normal deviate (box_muller_randn). G and v have one size; y gets it.
void perturbMeasurements(const LaVectorDouble& G, const LaVectorDouble& v, LaVectorDouble& y);

// x[1..n] = uniforms in [0, 1) (genrand_real2), drawn in this order; x[0] = 0.
// x keeps its size n + 1 (at least 1).
void uniformStart(std::vector<double>& x);

// The distance of perturbed measurements y from the reference G, with the
// variances v: Dist = sum_i (y_i - G_i)^2 and MC_Chi2 = the sum of
// (y_i - G_i)^2 / v_i over the measurements with a positive variance (one
// without deviation keeps its reference value and adds nothing).
struct MeasurementDistance {
  double dist = 0.0;
  double chi2 = 0.0;
};
MeasurementDistance measurementDistance(const LaVectorDouble& G, const LaVectorDouble& v,
                                        const LaVectorDouble& y);
