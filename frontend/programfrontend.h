#pragma once
// ProgramFrontEnd: the head of the model programs sqpfit, esfit, linstat and
// labelsim, from the command line to the numerical network model, in one
// call. A program declares its option table (the shared rows FE0 to FE5 of
// frontend/frontendoptions.h and its own), what it adds to the head, and
// runs:
//
//   FrontEndOptions o;                      // with the program's own storage
//   ProgramFrontEnd front("labelsim", labelsimTable(o), o, ECHO_COMMAND_LINE,
//                         ModelStep::VERSION_LINE_FIRST, ModelStep::FLX_AND_MODEL_DUMPS);
//   ProgramFrontEnd::OwnPart own;
//   own.outputNames = [] { return std::vector<String>{"fluxStochMatr.txt"}; };
//   if (!front.run(argc, argv, own)) return front.exitStatus();   // 0, 1 or 2
//   ... the program's own part on front.model() ...
//
// run() goes, in this order:
//   1. the command line: no argument gives the usage text (status 0), an
//      option error the two "ERROR:" lines (status 1); then the command-line
//      echo when the program has one (linstat, labelsim); then a smoothing
//      factor (-a) that is negative or not finite is refused in one line on
//      standard error (status 1, frontend/frontendoptions.h);
//   2. the program's own option checks (OwnPart::checkOptions);
//   3. every output name of the run is compared with the model file and with
//      every other: the FLX file of the FTBL road, the model step's dumps, the
//      program's own files (OwnPart::outputNames) and the MATLAB files of
//      the model's equality system ("feqm_whole.m", "feqm_stoch.m",
//      "feqm_netequ.m", "feqm_xchequ.m"). One that names the model file (by
//      name, or through another path or a link), or two that name one file,
//      are refused on standard error and the run ends with status 1 before
//      anything is read or written;
//   4. the FTBL road (frontend/ftblroad.h: check, report and status 1, or
//      conversion and the FLX file) or, with -flx, the FLX road
//      (frontend/flxroad.h; -oflx is not read); the text handed on holds no
//      white space;
//   5. the model step (frontend/modelstep.h) with the program's version line
//      and dumps, OwnPart::beforeParse just before the FLX text is parsed;
//      an error in the FLX text or the model is printed and ends the run
//      with status 2;
//   6. for a fit (OwnPart::fit), a measurement the fit cannot weight
//      (fdbdata/measweights.h): a line per such measurement on standard
//      error, "<program>: " in front, and status 2.
//
// Everything goes to standard output, except the lines about files that
// cannot be written, about a refused -a, about refused output names and
// about measurements a fit cannot weight, which go to standard error.
#include <functional>
#include <optional>
#include <vector>

#include "argtable/argtable.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxerr.h"
#include "frontend/commandline.h"
#include "frontend/frontendoptions.h"
#include "frontend/modelstep.h"
#include "string_gpp/String_gpp.h"

class ProgramFrontEnd {
 public:
  // What a program adds to the head; a part left empty adds nothing.
  struct OwnPart {
    // After the command line: the program's own option checks (and what it
    // reads before the model file); 0 to go on, otherwise the exit status.
    std::function<int()> checkOptions;
    // The program's own output files, after the options are read.
    std::function<std::vector<String>()> outputNames;
    // Right before the FLX text is parsed: after the version line that comes
    // first and the creation of the dumps.
    std::function<void()> beforeParse;
    // A fit refuses a model with a measurement it cannot weight.
    bool fit = false;
  };

  // program: the name in the lines on standard error; table: the program's
  // option table, whose shared rows store into options. The name and the
  // storage of every row must outlive the object.
  ProgramFrontEnd(const char* program, ArgTable table, FrontEndOptions& options,
                  CommandLineEcho echo, ModelStep::VersionLine version, ModelStep::Dumps dumps);
  ProgramFrontEnd(const ProgramFrontEnd&) = delete;
  ProgramFrontEnd& operator=(const ProgramFrontEnd&) = delete;

  // Steps 1 to 6; false when main is to return exitStatus().
  bool run(int argc, const char* const* argv, const OwnPart& own);
  // After run() returned false: 0 after the usage text, 1 or 2 (see above).
  int exitStatus() const { return _status; }

  // After run() returned true: the model and the error record of the step.
  const MMFdbData& model() const;
  FLXError& error();

 private:
  // Step 1; false when main is to return status.
  bool readCommandLine(int argc, const char* const* argv, int& status);
  // Steps 3 and 4: the model text; false when main is to return status 1.
  bool readModelText(const std::vector<String>& outputs, String& text);
  // Step 6: false after the lines on standard error.
  bool measurementsWeightable() const;

  const char* _program;
  ArgTable _table;
  FrontEndOptions& _options;
  CommandLineEcho _echo;
  ModelStep::VersionLine _version;
  ModelStep::Dumps _dumps;
  int _status = 0;
  std::optional<ModelStep> _step;  // made once the model file name is known
};
