#pragma once
// The Mersenne Twister MT19937 uniform generator, one for the whole process,
// with the reference generator's interface. Before any seeding it runs from
// the reference default seed 5489.

// Seeds the generator with one integer (its low 32 bits), as the reference
// generator's init_genrand does.
void init_genrand(unsigned long s);

// The next 32-bit output of the generator.
unsigned long genrand_int32();

// A uniform double in [0, 1): the next 32-bit output divided by 2^32.
double genrand_real2();
