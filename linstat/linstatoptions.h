#pragma once
// The command line of linstat: the shared rows FE0 to FE4 of the model
// programs, its own rows -r and -s, then the shared row FE5.
//
//   linstat  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//            [-olog Output-Log-Filename] [-odebug Output-Debug-Filename]
//            [-r Ref-Flx-filename] [-s stopFlag] [-a alpha]
#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

struct LinstatOptions {
  FrontEndOptions fe;
  // -r: the reference FLX file without its ".flx", whose fitted group scales
  // are taken over; empty: none.
  String RefFlxFileName;
  // -s: 0 goes on with a rank-deficient system, anything else stops there.
  int stopFlag = 0;
};

ArgTable linstatTable(LinstatOptions& o);
