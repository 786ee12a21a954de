/*
 * Seeds the shared MT19937 stream from the clock and turns pairs of its uniforms into normal
 * deviates, keeping the second of each pair in function statics.
 */
#include "random/rand.h"

#include <cmath>
#include <ctime>

#include "random/mt19937ar.h"

void init_rand() { init_genrand(static_cast<unsigned long>(std::time(nullptr))); }

double box_muller_randn() {
  static bool haveSpare = false;
  static double spare = 0.0;
  if (haveSpare) {
    haveSpare = false;
    return spare;
  }
  double x1, x2, w;
  do {
    x1 = 2.0 * genrand_real2() - 1.0;
    x2 = 2.0 * genrand_real2() - 1.0;
    w = x1 * x1 + x2 * x2;
  } while (!random_detail::polarAccepts(w));
  // Since w lies in (0, 1), log(w) is negative and the root's argument is positive.
  const double f = std::sqrt(-2.0 * std::log(w) / w);
  spare = x2 * f;
  haveSpare = true;
  return x1 * f;
}
