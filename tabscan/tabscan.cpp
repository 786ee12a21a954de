// tabscan: the syntax check of an FTBL file, for editors and other tools.
//
//   tabscan -f FTBL-filename [-e ERROR-filename] [-w WARNING-filename] [-b BLK-filename]
//
// Reads the FTBL file (without its comment and blank lines) into the block
// model. When the model holds error or warning lines, they go to the error
// file and the warning file (both written, each text followed by a line end);
// otherwise the block-information file receives the position of every block
// and sub-block in the file (ftbldata/ftblblockinfo.h). No semantic check, no
// conversion.
//
// Standard output carries only the usage text, the option-error lines and
// the reader's line for a file that cannot be opened. Exit status: 0 after
// the usage text and after writing the error and warning files or the
// block-information file; 1 after an option error, or when a file the run
// writes (the error and warning file, or the block-information file) is
// named like the FTBL file or like the run's other file, each name followed
// through its links (said on standard error; nothing is written then); 3
// when an output file cannot be written (said on standard error).
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ftbldata/ftblblockinfo.h"
#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "misc/exitstatus.h"
#include "misc/outputfile.h"
#include "misc/outputnames.h"
#include "misc/standardoutputcheck.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"
#include "tabscan/tabscanoptions.h"

namespace {

const char* const kProgram = "tabscan";

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  TabscanOptions o;
  ArgTable table = tabscanTable(o);
  if (argc == 1) {
    table.printUsage(std::cout, argv[0]);
    return kExitUsage;
  }
  if (!table.scan(argc, argv)) {
    table.printError(std::cout);
    return kExitOptionError;
  }

  const std::string ftblName = wholeText(o.FTBLFileName);
  const std::string errName = wholeText(outputFileName(o.ERRFileName, o.FTBLFileName, ".error"));
  const std::string warName = wholeText(outputFileName(o.WARFileName, o.FTBLFileName, ".warning"));
  const std::string blkName = wholeText(outputFileName(o.BLKFileName, o.FTBLFileName, ".blk"));

  FTBLReader reader(o.FTBLFileName);
  const FTBLData data(reader.read());
  // The run writes either the error and warning files or the
  // block-information file: only the files it writes are judged.
  const bool faults = data.errorMessages().length() > 0 || data.warningMessages().length() > 0;
  if (!outputNamesAreDistinct(
          std::cerr, kProgram, {ftblName},
          faults ? std::vector<std::string>{errName, warName} : std::vector<std::string>{blkName}))
    return kExitOptionError;

  bool written = true;
  if (faults) {
    written &=
        writeOutputFile(std::cerr, kProgram, errName, wholeText(data.errorMessages()) + "\n");
    written &=
        writeOutputFile(std::cerr, kProgram, warName, wholeText(data.warningMessages()) + "\n");
  } else {
    std::ostringstream blk;
    printBlockInformationFile(blk, removedLineNumbers(reader.delLineInfo()), data, true);
    written &= writeOutputFile(std::cerr, kProgram, blkName, blk.str());
  }
  return written ? kExitCompleted : kExitCannotWrite;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
