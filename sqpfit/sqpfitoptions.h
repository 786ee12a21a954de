#pragma once
// The command line of sqpfit: the shared rows of the model programs (-a
// stores the alpha of the forward/backward map, max_alpha), then its own
// three rows.
//
//   sqpfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//           [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//           [-m monte carlo] [-bootstrap] [-logAllF]
//
//   -m          number of Monte-Carlo (or bootstrap) fits after the fit; 0: none
//   -bootstrap  perturb around the measured values instead of the fitted ones
//   -logAllF    log every objective evaluation, not only the improved ones
#include <string>

#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"

struct SqpfitOptions : FrontEndOptions {
  // The refusal of the shared options (frontend/frontendoptions.h), else a
  // negative -m:
  //   "<program>: the number of monte carlo games (-m) must not be negative: <m>\n"
  // The run then ends with exit status 1 before the model file is read.
  std::string refusal(const char* program) const override;

  int montecarlo = 0;  // -m
  int bootstrap = 0;   // -bootstrap
  int logall = 0;      // -logAllF
};

ArgTable sqpfitTable(SqpfitOptions& o);
