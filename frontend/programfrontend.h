// ProgramFrontEnd: the head of the model programs sqpfit, esfit, linstat and
// labelsim, from the command line to the numerical network model, in one
// call. A program declares its option table (the shared rows of
// frontend/frontendoptions.h and its own) with its options struct (derived
// from FrontEndOptions, with the check of its values), what it adds to the
// head, and runs:
//
//   FrontEndOptions o;                      // or the program's own options
//   ProgramFrontEnd front(kProgram, labelsimTable(o), o, CommandLineEcho::On,
//                         ModelStep::VersionLine::First, ModelStep::Dumps::FlxAndModel);
//   ProgramFrontEnd::OwnPart own;
//   own.outputNames = [] { return std::vector<String>{"fluxStochMatr.txt"}; };
//   if (!front.run(argc, argv, own)) return front.exitStatus();   // 0, 1 or 2
//   ... the program's own part on front.model() ...
//
// The statuses are those of misc/exitstatus.h: 0 kExitUsage, 1
// kExitOptionError, 2 kExitModelError. run() goes, in this order:
//   1. the command line: no argument gives the usage text (status 0), an
//      option error the two "ERROR:" lines (status 1); then the command-line
//      echo when the program has one (linstat, labelsim);
//   2. the values of the options, checked at this one point
//      (FrontEndOptions::refusal, overridden by the program's options: a
//      smoothing factor -a that is negative or not finite, then the
//      program's own values): a refusal goes to standard error (status 1);
//   3. the program's early model file is read (OwnPart::readEarlyModel),
//      then the model file, and nothing is written: an FTBL file is checked
//      and, when the check lets the program go on, converted
//      (frontend/ftblroad.h); with -flx the FLX file is read as it stands
//      (frontend/flxroad.h; -oflx is not read). What the readers and the
//      converter print is kept for step 6;
//   4. the names of the files the run writes are judged: the model file and
//      the file of the program's early model (OwnPart::earlyModelFile) are
//      its inputs; when the model goes on, its outputs are the FLX file of
//      the FTBL road, the model step's dumps and the program's own files
//      (OwnPart::outputNames); the MATLAB files of the equality system go
//      with every model the run builds, "feqm_whole.m" always and
//      "feqm_stoch.m", "feqm_netequ.m" and "feqm_xchequ.m" when the MATLAB
//      option of that model is on (MATLAB_FOR_FLUX_EQ_CONSTR_MATR). An
//      output that names an input (by name, or through another path or
//      links, also one whose target does not exist yet), or two outputs that
//      name one file, are refused on standard error and the run ends with
//      status 1 before anything is written (frontend/ftblroad.h);
//   5. the program's early model is built (OwnPart::buildEarlyModel);
//   6. the lines kept in step 3, then the FTBL road's report (status 1) or
//      its FLX file, or the text of the FLX road; the text handed on holds
//      no white space;
//   7. the model step (frontend/modelstep.h) with the program's version line
//      and dumps, OwnPart::beforeParse just before the FLX text is parsed;
//      an error in the FLX text or the model is printed and ends the run
//      with status 2;
//   8. for a fit (OwnPart::fit), a measurement the fit cannot weight
//      (fdbdata/measweights.h): a line per such measurement on standard
//      error, "<program>: " in front, and status 2.
//
// Everything goes to standard output, except the lines about files that
// cannot be written, about refused option values, about refused output names and
// about measurements a fit cannot weight, which go to standard error.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "argtable/argtable.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxerr.h"
#include "frontend/commandline.h"
#include "frontend/frontendoptions.h"
#include "frontend/ftblroad.h"
#include "frontend/modelstep.h"
#include "misc/exitstatus.h"
#include "string_gpp/String_gpp.h"

class ProgramFrontEnd {
 public:
  // What a program adds to the head; a part left empty adds nothing.
  struct OwnPart {
    // The program's own output files, written when the model goes on; asked
    // after the options are checked.
    std::function<std::vector<String>()> outputNames;
    // A model of the program's own, read before the model file and built
    // before the model file's road (linstat's reference model), after the
    // output names are judged. readEarlyModel: reads its file, once the
    // options are checked; the others are asked after that. earlyModelFile:
    // the file it reads, an input of the run as the model file is (empty or
    // unset: no such model); earlyModelMatlabOption: whether its MATLAB
    // option is on (its build writes the MATLAB files, as the model's does);
    // buildEarlyModel, set with the file: kExitCompleted to go on, otherwise
    // the exit status.
    std::function<void()> readEarlyModel;
    std::function<String()> earlyModelFile;
    std::function<bool()> earlyModelMatlabOption;
    std::function<int()> buildEarlyModel;
    // Right before the FLX text is parsed: after the version line that comes
    // first and the creation of the dumps.
    std::function<void()> beforeParse;
    // A fit refuses a model with a measurement it cannot weight.
    bool fit = false;
  };

  // program: the name in the lines on standard error; table: the program's
  // option table, whose rows store into options (the program's own options
  // struct, whose refusal() checks its values). The name, the options and
  // the storage of every row must outlive the object.
  ProgramFrontEnd(const char* program, ArgTable table, FrontEndOptions& options,
                  CommandLineEcho echo, ModelStep::VersionLine version, ModelStep::Dumps dumps);
  ProgramFrontEnd(const ProgramFrontEnd&) = delete;
  ProgramFrontEnd& operator=(const ProgramFrontEnd&) = delete;

  // Steps 1 to 8; false when main is to return exitStatus().
  bool run(int argc, const char* const* argv, const OwnPart& own);
  // After run() returned false: 0 after the usage text, 1 or 2 (see above).
  int exitStatus() const { return _status; }

  // After run() returned true: the model and the error record of the step.
  const MMFdbData& model() const;
  FLXError& error();

 private:
  // Step 2: false after the refusal on standard error.
  bool optionsUsable() const;
  // Step 3.
  void readModel();
  // Step 4: false after the line on standard error.
  bool outputNamesFit(const OwnPart& own) const;
  // Step 6: the model text; false after the report.
  bool showRoad(String& text) const;
  // Step 8: false after the lines on standard error.
  bool measurementsWeightable() const;

  const char* _program;
  ArgTable _table;
  FrontEndOptions& _options;
  CommandLineEcho _echo;
  ModelStep::VersionLine _version;
  ModelStep::Dumps _dumps;
  int _status = kExitCompleted;
  std::optional<ModelStep> _step;  // made once the model file name is known
  // What step 3 read: the FTBL road (the default), or the FLX road's text.
  std::optional<FTBLRoad> _ftbl;
  String _flxText;
  std::string _readersLines;  // what the readers and the converter printed
};
