#pragma once
// The command line of labelsim: the shared rows FE0 to FE5 of the model
// programs and nothing else.
//
//   labelsim  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//             [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"

ArgTable labelsimTable(FrontEndOptions& o);
