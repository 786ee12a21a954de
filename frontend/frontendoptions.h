#pragma once
// The option rows that the model programs share (FE0 to FE5), and their
// storage. Each program builds its table from these rows and its own:
//
//   FrontEndOptions o;
//   ArgTable table{frontEndRow(0, o), frontEndRow(1, o), ..., frontEndRow(5, o),
//                  ArgRow::integer("-m", " monte carlo", &montecarlo, "0", "...")};
//
//   row  usage text                         storage
//   FE0   Network-Model-Filename (required) FTBLFileName
//   FE1  [-flx]                             flxFlag
//   FE2  [-oflx Output-FLX-Filename]        OFLXFileName
//   FE3  [-olog Output-Log-Filename]        OLOGFileName
//   FE4  [-odebug Output-Debug-Filename]    ODEBUGFileName
//   FE5  [-a alpha]                         alpha (max_alpha in sqpfit)
//
// The argument names begin with a blank and the descriptions with tabs; the
// descriptions of FE2 to FE4 lack their closing parenthesis, and FE3 names
// labelsim in every program. All of it shows in the usage text as it stands.
// The model programs accept -olog and -odebug and never read them; tabtrans
// uses them.
#include <iosfwd>

#include "argtable/argrow.h"
#include "string_gpp/String_gpp.h"

struct FrontEndOptions {
  String FTBLFileName;    // FE0, the model file (FTBL, or FLX with -flx)
  int flxFlag = 0;        // FE1 -flx
  String OFLXFileName;    // FE2 -oflx
  String OLOGFileName;    // FE3 -olog
  String ODEBUGFileName;  // FE4 -odebug
  double alpha = 0.0;     // FE5 -a
};

// Shared row FEk, k from 0 to 5, with its storage in o.
ArgRow frontEndRow(int k, FrontEndOptions& o);

// False, with the line
//   "<program>: the smoothing factor (-a) must be a finite number not below 0: <alpha>\n"
// on err, when alpha is negative or not finite: the run then ends with exit
// status 1 before the model file is read.
bool frontEndOptionsUsable(const char* program, const FrontEndOptions& o, std::ostream& err);
