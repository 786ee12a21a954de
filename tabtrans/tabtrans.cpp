// tabtrans: the stand-alone FTBL-to-FLX converter.
//
//   tabtrans  Network-Model-Filename [-oflx Output-FLX-Filename]
//             [-olog Output-Log-Filename] [-odebug Output-Debug-Filename]
//
// Echoes its command line, then checks the FTBL file as the model programs
// do (syntax and semantic checks). When the checker reports any error or
// warning (a warning of the semantic checks included) it writes the report:
// the error and warning sections on standard output (each line once) and in
// the log file (the block model's lines in front of the checker's, so every
// syntax line twice), the debug section on standard output and in the debug
// file. Otherwise it writes the FLX text as the converter lays it out into
// the FLX file and the positions of the sixteen blocks NETWORK to OPTIONS
// into the block-information file (ftbldata/ftblblockinfo.h). It builds no
// numerical model.
//
// Files: FTBL name + ".flx" (or -oflx), ".log" (or -olog), ".debug" (or
// -odebug) and ".blk", mode 0664, an existing file emptied first.
//
// Exit status: 0 after the usage text, the report and the conversion; 1 after
// an option error, or when a file the run writes (the log and debug file of
// the report, or the FLX and block-information file of the conversion) is
// named like the FTBL file or like the run's other file, each name followed
// through its links (said on standard error after the check; nothing is
// written then); 3 when an output file cannot be written (said on standard
// error; the others are still written).
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/commandline.h"
#include "frontend/ftblcheck.h"
#include "frontend/ftblroad.h"
#include "ftbldata/ftblblockinfo.h"
#include "misc/exitstatus.h"
#include "misc/outputfile.h"
#include "misc/standardoutputcheck.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"
#include "tabtrans/tabtransoptions.h"

namespace {

const char* const kProgram = "tabtrans";

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  FrontEndOptions o;
  ArgTable table = tabtransTable(o);
  int status = kExitCompleted;
  if (!readCommandLine(table, argc, argv, CommandLineEcho::On, std::cout, status)) return status;

  const String flxName = tabtransOutputName(o.OFLXFileName, o.FTBLFileName, ".flx");
  const String logName = tabtransOutputName(o.OLOGFileName, o.FTBLFileName, ".log");
  const String debugName = tabtransOutputName(o.ODEBUGFileName, o.FTBLFileName, ".debug");
  const String blkName = o.FTBLFileName + ".blk";

  FTBLCheck check(o.FTBLFileName);
  // The run writes either the report (log and debug file) or the conversion
  // (FLX and block-information file): only the files it writes are judged.
  const bool report = check.stopsConversion();
  if (!outputsAreDistinct(
          std::cerr, kProgram, {o.FTBLFileName},
          report ? std::vector<String>{logName, debugName} : std::vector<String>{flxName, blkName}))
    return kExitOptionError;

  bool written = true;
  if (report) {
    std::cout << check.messageSections(false);
    std::cout.flush();
    written &= writeOutputFile(std::cerr, kProgram, wholeText(logName),
                               wholeText(check.messageSections(true)));
    std::cout << check.debugSection();
    std::cout.flush();
    written &=
        writeOutputFile(std::cerr, kProgram, wholeText(debugName), wholeText(check.debugSection()));
  } else {
    const String flx = check.flxText();
    std::cout.flush();
    written &= writeOutputFile(std::cerr, kProgram, wholeText(flxName), wholeText(flx));
    std::ostringstream blk;
    printBlockInformationFile(blk, removedLineNumbers(check.deletedLinesInfo()),
                              check.checker().ftblData(), false);
    written &= writeOutputFile(std::cerr, kProgram, wholeText(blkName), blk.str());
  }
  return written ? kExitCompleted : kExitCannotWrite;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
