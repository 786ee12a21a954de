#pragma once
// ProgramFrontEnd: the head of the model programs sqpfit, esfit, linstat and
// labelsim, from the command line to the FLX text of the model. A program
// declares its option table (the shared rows FE0 to FE5 of
// frontend/frontendoptions.h and its own) and runs:
//
//   FrontEndOptions o;                      // with the program's own storage
//   ArgTable table = labelsimTable(o);
//   ProgramFrontEnd front("labelsim", table, o, ECHO_COMMAND_LINE);
//   int status = 0;
//   if (!front.readCommandLine(argc, argv, status)) return status;     // 0 or 1
//   ModelStep step("labelsim", o.FTBLFileName, ModelStep::VERSION_LINE_FIRST,
//                  ModelStep::FLX_AND_MODEL_DUMPS);
//   String text;
//   if (!front.readModelText(step.outputNames(), text, status)) return status;  // 1
//   if (!step.run(text, std::cout)) return 2;
//   ... the program's own part on step.model() ...
//
// readCommandLine: no argument gives the usage text (status 0), an option
// error the two "ERROR:" lines (status 1); then the command-line echo when
// the program has one (linstat, labelsim); then a smoothing factor (-a) that
// is negative or not finite is refused in one line on standard error (status
// 1, frontend/frontendoptions.h).
//
// readModelText: first every output name of the run is compared with the
// model file and with every other: the FLX file of the FTBL road, the names
// the program passes (its dumps, its result files) and the MATLAB files of
// the model's equality system ("feqm_whole.m", "feqm_stoch.m",
// "feqm_netequ.m", "feqm_xchequ.m"). One that names the model file (by name,
// or through another path or a link), or two that name one file, are
// refused on standard error and the run ends with status 1 before anything
// is read or written. Then the FTBL road
// (frontend/ftblroad.h: check, report and status 1, or conversion and the FLX
// file) or, with -flx, the FLX road (frontend/flxroad.h; -oflx is not read).
// The text handed on holds no white space.
//
// Everything goes to standard output, except the lines about files that
// cannot be written, about a refused -a and about refused output names,
// which go to standard error.
#include <vector>

#include "argtable/argtable.h"
#include "frontend/commandline.h"
#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

class ProgramFrontEnd {
 public:
  // program: the name in the lines on standard error; table: the program's
  // option table, whose shared rows store into options. Both must outlive
  // the object.
  ProgramFrontEnd(const char* program, ArgTable& table, FrontEndOptions& options,
                  CommandLineEcho echo);

  // Usage text, option error or echo; false when main is to return status.
  bool readCommandLine(int argc, const char* const* argv, int& status);

  // The model text without white space; false when main is to return status
  // (1: a refused output name or a failed FTBL check).
  bool readModelText(const std::vector<String>& outputs, String& text, int& status);

 private:
  const char* _program;
  ArgTable& _table;
  FrontEndOptions& _options;
  CommandLineEcho _echo;
};
