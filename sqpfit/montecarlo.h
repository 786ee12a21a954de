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
//
// Both stay finite for the deviations a model may have (up to about
// 1.34e154, whose perturbations reach beyond it): each term of MC_Chi2 is
// taken as ((y_i - G_i) / sqrt(v_i))^2 where the square overflows
// (misc/squareovervariance.h), and Dist, which can itself lie above the
// largest double, is summed in long double where the sum of doubles
// overflows. Elsewhere both are the sums of doubles they have always been
// (Dist then holds a double's value exactly and prints as that double).
struct MeasurementDistance {
  long double dist = 0.0L;
  double chi2 = 0.0;
};
MeasurementDistance measurementDistance(const LaVectorDouble& G, const LaVectorDouble& v,
                                        const LaVectorDouble& y);
