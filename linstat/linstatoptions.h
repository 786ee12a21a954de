#pragma once
// The command line of linstat: the shared rows of the model programs up to
// -odebug, its own rows -r and -s, then the shared row -a. Its values are
// checked as the shared ones are (FrontEndOptions::refusal).
//
//   linstat  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//            [-olog Output-Log-Filename] [-odebug Output-Debug-Filename]
//            [-r Ref-Flx-filename] [-s stopFlag] [-a alpha]
#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

struct LinstatOptions : FrontEndOptions {
  // -r: the reference FLX file without its ".flx", whose fitted group scales
  // are taken over; empty: none.
  String RefFlxFileName;
  // -s: 0 goes on with a rank-deficient system, anything else stops there.
  int stopFlag = 0;
};

ArgTable linstatTable(LinstatOptions& o);
