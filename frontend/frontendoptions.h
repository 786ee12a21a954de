#pragma once
// The options that the model programs share: their rows in the option
// tables, their storage and the check of their values. A program's options
// struct derives from FrontEndOptions, adds its own storage and rows, and
// checks its own values after the shared ones:
//
//   struct SqpfitOptions : FrontEndOptions {
//     int montecarlo = 0;
//     std::string refusal(const char* program) const override;
//   };
//   ArgTable sqpfitTable(SqpfitOptions& o) {
//     return frontEndTable(o, {ArgRow::integer("-m", " monte carlo", &o.montecarlo, ...)});
//   }
//
//   row (FrontEndRow::)  usage text                         storage
//   ModelFile             Network-Model-Filename (required) FTBLFileName
//   FlxFormat            [-flx]                             flxFlag
//   OutputFlx            [-oflx Output-FLX-Filename]        OFLXFileName
//   OutputLog            [-olog Output-Log-Filename]        OLOGFileName
//   OutputDebug          [-odebug Output-Debug-Filename]    ODEBUGFileName
//   Alpha                [-a alpha]                         alpha (max_alpha in sqpfit)
//
// The argument names begin with a blank and the descriptions with tabs; the
// descriptions of OutputFlx, OutputLog and OutputDebug lack their closing
// parenthesis, and OutputLog names labelsim in every program. All of it
// shows in the usage text as it stands. The model programs accept -olog and
// -odebug and never read them; tabtrans uses them.
#include <initializer_list>
#include <string>

#include "argtable/argrow.h"
#include "argtable/argtable.h"
#include "string_gpp/String_gpp.h"

struct FrontEndOptions {
  virtual ~FrontEndOptions() = default;

  // The lines that refuse values of the options, each "<program>: ..." with
  // its line end; empty when the run can go on. ProgramFrontEnd asks once,
  // right after the command line is read (and echoed): a refusal ends the
  // run with exit status 1 (kExitOptionError) before the model file is read.
  // Here the smoothing factor when it is not finite (the option parser
  // refuses such a text first; a negative factor acts as its size):
  //   "<program>: the smoothing factor (-a) must be a finite number: <alpha>\n"
  // A program's own checks come after this one, which alone is said when it
  // refuses.
  virtual std::string refusal(const char* program) const;

  String FTBLFileName;    // ModelFile, the model file (FTBL, or FLX with -flx)
  int flxFlag = 0;        // FlxFormat -flx
  String OFLXFileName;    // OutputFlx -oflx
  String OLOGFileName;    // OutputLog -olog
  String ODEBUGFileName;  // OutputDebug -odebug
  double alpha = 0.0;     // Alpha -a
};

// The shared rows, in the order of the usage texts of sqpfit, esfit and
// labelsim.
enum class FrontEndRow { ModelFile, FlxFormat, OutputFlx, OutputLog, OutputDebug, Alpha };

// The shared row, with its storage in o.
ArgRow frontEndRow(FrontEndRow row, FrontEndOptions& o);

// The table of the six shared rows in their order, then the program's own.
ArgTable frontEndTable(FrontEndOptions& o, std::initializer_list<ArgRow> own = {});
