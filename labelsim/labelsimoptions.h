#pragma once
// The command line of labelsim: the shared rows of the model programs and
// nothing else; their values are checked by FrontEndOptions::refusal.
//
//   labelsim  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//             [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"

ArgTable labelsimTable(FrontEndOptions& o);
