#pragma once
// The command line of tabtrans: four of the shared rows of the model
// programs, all text values.
//
//   tabtrans  Network-Model-Filename [-oflx Output-FLX-Filename] [-olog Output-Log-Filename]
//             [-odebug Output-Debug-Filename]
//
// Empty output names stand for the FTBL file name with ".flx", ".log" or
// ".debug" appended (tabtransOutputName).
#include "argtable/argtable.h"
#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

// The shared rows ModelFile, OutputFlx, OutputLog and OutputDebug, storing
// into o. No value of them is refused.
ArgTable tabtransTable(FrontEndOptions& o);

// The name of an output file: value, or, when value is empty, the FTBL file
// name with suffix appended.
String tabtransOutputName(const String& value, const String& ftblFileName, const char* suffix);
