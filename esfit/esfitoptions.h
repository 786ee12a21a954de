#pragma once
// The command line of esfit: the shared rows of the model programs, then its
// own six rows.
//
//   esfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//          [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//          [-np number parents] [-nc number childs] [-ng number generations]
//          [-vr variation radius] [-dontAdaptVR] [-logAllF]
#include <string>

#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"

struct EsfitOptions : FrontEndOptions {
  // The refusal of the shared options (frontend/frontendoptions.h), else the
  // counts and the radius that cannot make a population or a run: a negative
  // -np, -nc, -ng or -vr, each in one line, in this order:
  //   "<program>: the number of parents (-np) must not be negative: <np>\n"
  //   "<program>: the number of childs per parent (-nc) must not be negative: <nc>\n"
  //   "<program>: the number of generations (-ng) must not be negative: <ng>\n"
  //   "<program>: the variation radius (-vr) must not be negative: <vr>\n"
  // The run then ends with exit status 1, like an option error.
  std::string refusal(const char* program) const override;

  // The number of parents: -np, or one per free flux when -np is 0.
  int parents(int freeFluxes) const;
  // Whether parents times children per parent (the children of a
  // generation) stays within the range of int: empty, or the line
  //   "<program>: <parents> parents with <nc> childs each make more childs than one
  //    generation can hold (<INT_MAX>)\n"
  // Known only once the model gives the number of free fluxes: esfit asks
  // after the model step and then ends with exit status 1.
  std::string populationRefusal(const char* program, int freeFluxes) const;

  int noOfParents = 0;      // -np, 0: one parent per free flux
  int noOfChilds = 0;       // -nc, children per parent
  int noOfGenerations = 0;  // -ng, 0 or 1: one generation
  double variation = 0.0;   // -vr, the start of the variation radius
  int dontAdaptVR = 0;      // -dontAdaptVR, the radius stays at -vr
  int logall = 0;           // -logAllF, every evaluation goes to the improved-point log
};

ArgTable esfitTable(EsfitOptions& o);
