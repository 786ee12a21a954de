/*
 * Holds the state that every optimiser shares: an iteration limit, a tolerance, a residue history
 * and a pointer to the objective. A copy gets its own residue list but points to the same
 * objective. Iteration count and objective name are read through that pointer, so it must be set
 * first.
 */
#include "coool/optima.h"

#include "misc/check.h"

Optima::Optima() : Optima(0) {}

// The defaults are 1000 iterations, tolerance 0, an empty history, no objective and no success.
Optima::Optima(int v)
    : iterMax(1000),
      tol(0.0),
      residue(new List<double>()),
      fp(nullptr),
      isVerbose(v),
      isSuccess(0) {}

Optima::~Optima() = default;

Optima::Optima(const Optima& o)
    : iterMax(o.iterMax),
      tol(o.tol),
      residue(new List<double>(*o.residue)),
      fp(o.fp),
      isVerbose(o.isVerbose),
      isSuccess(o.isSuccess) {}

// The residue is copied into the list already held, so the pointer stays valid and self-assignment
// is harmless.
Optima& Optima::operator=(const Optima& o) {
  iterMax = o.iterMax;
  tol = o.tol;
  *residue = *o.residue;
  fp = o.fp;
  isVerbose = o.isVerbose;
  isSuccess = o.isSuccess;
  return *this;
}

int Optima::numIterations() const {
  FLUX_CHECK(fp != nullptr);
  return fp->iterations();
}

const char* Optima::objName() const {
  FLUX_CHECK(fp != nullptr);
  return fp->className();
}

const char* Optima::optName() const { return "Abstract Optima"; }

// Returns a copy of the whole history after the append.
List<double> Optima::appendResidue(double r) {
  *residue += r;
  return *residue;
}

// First and final residue need at least one appended value.
double Optima::firstResidue() const { return residue->first(); }
double Optima::finalResidue() const { return residue->last(); }
List<double> Optima::allResidue() const { return *residue; }
// Each value is divided by the first; a first residue of 0 prints a message and gives the history
// unchanged.
List<double> Optima::normResidue() const { return residue->normalize(); }
