#pragma once
// The command line of esfit: the shared rows FE0 to FE5 of the model
// programs, then its own six rows.
//
//   esfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//          [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//          [-np number parents] [-nc number childs] [-ng number generations]
//          [-vr variation radius] [-dontAdaptVR] [-logAllF]
#include <iosfwd>

#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"

struct EsfitOptions {
  FrontEndOptions fe;
  int noOfParents = 0;      // -np, 0: one parent per free flux
  int noOfChilds = 0;       // -nc, children per parent
  int noOfGenerations = 0;  // -ng, 0 or 1: one generation
  double variation = 0.0;   // -vr, the start of the variation radius
  int dontAdaptVR = 0;      // -dontAdaptVR, the radius stays at -vr
  int logall = 0;           // -logAllF, every evaluation goes to the improved-point log
};

ArgTable esfitTable(EsfitOptions& o);

// The counts and the radius that cannot make a population or a run: a
// negative -np, -nc, -ng or -vr. Each is said in one line on err ("esfit: ..."); false when
// there is one (the run ends with exit status 1, like an option error).
bool esfitOptionsUsable(const EsfitOptions& o, std::ostream& err);

// Whether parents times children per parent (the children of a generation)
// stays within the range of int; otherwise one line on err.
bool esfitPopulationFits(int parents, int childs, std::ostream& err);
