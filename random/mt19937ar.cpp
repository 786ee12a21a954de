#include "random/mt19937ar.h"

#include <random>

// std::mt19937 is MT19937 with the reference parameters and the reference
// seeding by one integer; its default seed is the reference default 5489.
static std::mt19937& generator() {
  static std::mt19937 gen;
  return gen;
}

void init_genrand(unsigned long s) {
  generator().seed(static_cast<std::mt19937::result_type>(s & 0xffffffffUL));
}

unsigned long genrand_int32() { return static_cast<unsigned long>(generator()()); }

double genrand_real2() { return static_cast<double>(genrand_int32()) * (1.0 / 4294967296.0); }
