#pragma once
// Random helpers on the MT19937 generator: seeding from the clock and
// standard normal deviates.

// Seeds MT19937 with the current calendar time in seconds.
void init_rand();

// One standard normal deviate (mean 0, variance 1) by the polar Box-Muller
// method. Each accepted pair of uniforms gives two deviates: the first is
// returned, the second waits for the next call (also across a new seeding).
double box_muller_randn();

namespace random_detail {
// Whether the polar method accepts a point with squared radius w: inside the
// unit circle and not the centre (where ln(w)/w has no value).
inline bool polarAccepts(double w) { return w < 1.0 && w != 0.0; }
}  // namespace random_detail
