// tabtrans as a whole program: the built binary on FTBL files in a fresh
// directory, with its output files, standard output and error, exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/frontendoptions.h"
#include "frontend/ftblroad.h"
#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"
#include "tests/programs/programtext.h"

namespace {

using fluxtest::readFile;
using fluxtest::runProgram;

// commented.ftbl: a network that passes every check, its blocks in another
// order than that of the .blk lines, with comment and blank lines before the
// first block, between blocks, inside blocks and sub-blocks, and after the
// last block (MASS_SPECTROMETRY).
std::string commented() { return readFile(FLUX_TEST_DATA_DIR "/tabtrans/commented.ftbl"); }

// Its block-information file, counted by hand from the file's lines.
const char* const kCommentedBlk =
    "NETWORK\t9\t18\n"  // lines 9-26: the comment and blank line inside, those before FLUXES
    "FLUXES\t27\t16\n"
    "FLUXES>NET\t28\t10\n"  // a comment line inside, a blank line before XCH
    "FLUXES>XCH\t38\t5\n"
    "INEQUALITIES\t48\t8\n"
    "INEQUALITIES>NET\t49\t5\n"  // a blank line between two rows
    "INEQUALITIES>XCH\t54\t2\n"
    "EQUALITIES\t43\t5\n"
    "EQUALITIES>NET\t44\t2\n"
    "EQUALITIES>XCH\t46\t2\n"
    "LABEL_INPUT\t59\t5\n"
    "FLUX_MEASUREMENTS\t64\t3\n"
    "LABEL_MEASUREMENTS\t67\t3\n"
    "PEAK_MEASUREMENTS\t70\t2\n"
    "MASS_SPECTROMETRY\t72\t8\n"  // lines 72-78 and the empty row after the last line end
    "OPTIONS\t5\t4\n";            // after the four opening lines; the blank line after it

// The example with one change: the first occurrence of from replaced by to.
std::string changed(const std::string& from, const std::string& to) {
  std::string text = commented();
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const std::string kSyntaxError =
    "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n";
const std::string kSyntaxWarning = "SYN_0012::::NOTES is not a valid block.\n";
const std::string kSemanticWarning =
    "CON_0403:FLUX_MEASUREMENTS:FLUX_NAME#1:DEVIATION entry is (nearly) equal to zero.\n";
// The checker's debug lists of the example, all passes run.
const std::string kDebugLists =
    "input metabolites: \n"
    "  [A_in, 3]\n"
    "output metabolites:\n"
    "  [CO2_out, 1]\n"
    "  [D_out, 2]\n"
    "fluxes:\n"
    "  [out_co2, 6]\n"
    "  [out_d, 5]\n"
    "  [upt, 1]\n"
    "  [v2, 2]\n"
    "  [v3, 3]\n"
    "  [v4, 4]\n"
    "peak measurements:\n";

std::string withSyntaxError() { return changed("\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"); }
std::string withSyntaxWarning() { return commented() + "NOTES\n\tnothing to say\n"; }
std::string withSemanticWarning() { return changed("out_co2\t1\t0.1", "out_co2\t1\t0"); }

class TabtransTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun tabtrans(const std::vector<std::string>& args) {
    return runProgram(TABTRANS_PROGRAM, "tabtrans", args);
  }
};

std::string echo(const std::vector<std::string>& args) {
  return fluxtest::commandEcho("tabtrans", args);
}

TEST_F(TabtransTest, WithoutArgumentsPrintsTheUsageText) {
  const fluxtest::ProgramRun run = tabtrans({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "tabtrans  Network-Model-Filename [-oflx Output-FLX-Filename] "
            "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename]\n"
            "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n"
            "   -oflx Output-FLX-Filename\t\tFilename of FLX-file converted from FTBL-input. "
            "(default: Network-Model-Filename.flx\n"
            "   -olog Output-Log-Filename\t\tFilename of LOG-file of labelsim containing results. "
            "(default: Network-Model-Filename.log\n"
            "   -odebug Output-Debug-Filename\tFilename of DEBUG-file containing debugging "
            "infromation (errors,...). (default: Network-Model-Filename.debug\n"
            "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(files().empty());
}

TEST_F(TabtransTest, OptionErrorsPrintTheMarkedCommandLineAndExitWith1) {
  write("net.ftbl", commented());
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"net.ftbl", "-flx"},
       "ERROR: tabtrans net.ftbl -flx \n"
       "                         ^^^^ unexpected argument\n"},
      {{"net.ftbl", "-a", "0.5"},
       "ERROR: tabtrans net.ftbl -a 0.5 \n"
       "                         ^^ unexpected argument\n"},
      {{"-oflx", "out.flx"},
       "ERROR: tabtrans -oflx out.flx \n"
       "                              ^  Network-Model-Filename argument expected\n"},
      {{"net.ftbl", "-olog"},
       "ERROR: tabtrans net.ftbl -olog \n"
       "                               ^ -olog Output-Log-Filename argument expected\n"},
      {{"net.ftbl", "-odebug", "d", "-odebug", "e"},
       "ERROR: tabtrans net.ftbl -odebug d -odebug e \n"
       "                                   ^^^^^^^ repeat tag\n"},
      {{"net.ftbl", "other.ftbl"},
       "ERROR: tabtrans net.ftbl other.ftbl \n"
       "                         ^^^^^^^^^^ unexpected argument\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = tabtrans(c.args);
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(files(), std::set<std::string>{"net.ftbl"});
}

TEST_F(TabtransTest, ACleanFileGivesTheFLXFileAndTheBlockInformationFile) {
  write("net.ftbl", commented());
  const mode_t oldMask = ::umask(002);
  const fluxtest::ProgramRun run = tabtrans({"net.ftbl"});
  ::umask(oldMask);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, echo({"net.ftbl"}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.blk", "net.ftbl.flx"}));
  EXPECT_EQ(readFile("net.ftbl.blk"), kCommentedBlk);
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.blk"), 0664);
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.flx"), 0664);

  // The FLX file is the one the model programs write on their FTBL road:
  // the converter's text exactly, ending with "};" and no line end.
  const std::string flx = readFile("net.ftbl.flx");
  EXPECT_EQ(flx.substr(0, 20), "{\n   PROJECT:=\n   {\n");
  EXPECT_EQ(flx.substr(flx.size() - 3), "\n};");
  FrontEndOptions o;
  o.FTBLFileName = "net.ftbl";
  o.OFLXFileName = "road.flx";
  std::ostringstream out, err;
  ASSERT_TRUE(FTBLRoad(o.FTBLFileName).finish("prog", o, out, err));
  EXPECT_EQ(readFile("road.flx"), flx);
}

TEST_F(TabtransTest, AFileWithoutCommentOrBlankLinesRepeatsIndexAndLength) {
  std::string plain;
  std::istringstream in(commented());
  for (std::string line; std::getline(in, line);) {
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.erase(comment);
    if (line.find_first_not_of(" \t") != std::string::npos) plain += line + "\n";
  }
  write("plain.ftbl", plain);
  const fluxtest::ProgramRun run = tabtrans({"plain.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile("plain.ftbl.blk"),
            "NETWORK\t4\t14\n"
            "FLUXES\t18\t14\n"
            "FLUXES>NET\t19\t8\n"
            "FLUXES>XCH\t27\t5\n"
            "INEQUALITIES\t37\t7\n"
            "INEQUALITIES>NET\t38\t4\n"
            "INEQUALITIES>XCH\t42\t2\n"
            "EQUALITIES\t32\t5\n"
            "EQUALITIES>NET\t33\t2\n"
            "EQUALITIES>XCH\t35\t2\n"
            "LABEL_INPUT\t47\t5\n"
            "FLUX_MEASUREMENTS\t52\t3\n"
            "LABEL_MEASUREMENTS\t55\t3\n"
            "PEAK_MEASUREMENTS\t58\t2\n"
            "MASS_SPECTROMETRY\t60\t6\n"
            "OPTIONS\t1\t3\n");
}

// The report branch: standard output, log file and debug file.
struct Report {
  std::string errors;    // the checker's error lines
  std::string warnings;  // the checker's warning lines
  std::string syntaxErrors;
  std::string syntaxWarnings;  // the block model's lines, again in the log file
  std::string debug;
};

TEST_F(TabtransTest, AnyErrorOrWarningGivesTheReportInsteadOfTheConversion) {
  struct Case {
    const char* what;
    std::string text;
    Report report;
  } cases[] = {
      {"syntax error", withSyntaxError(), {kSyntaxError, "", kSyntaxError, "", ""}},
      {"syntax warning",
       withSyntaxWarning(),
       {"", kSyntaxWarning, "", kSyntaxWarning, kDebugLists}},
      {"semantic warning", withSemanticWarning(), {"", kSemanticWarning, "", "", kDebugLists}},
  };
  for (const Case& c : cases) {
    removeAllBut({});
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = tabtrans({"net.ftbl"});
    EXPECT_EQ(run.status, 0) << c.what;
    const Report& r = c.report;
    // Standard output: each line once.
    EXPECT_EQ(run.out, echo({"net.ftbl"}) + "Error Messages:\n" + r.errors +
                           "\n"
                           "Warning Messages:\n" +
                           r.warnings +
                           "\n"
                           "Debug Information:\n" +
                           r.debug + "\n")
        << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    // The log file: the block model's lines in front of the checker's.
    EXPECT_EQ(readFile("net.ftbl.log"), "Error Messages:\n" + r.syntaxErrors + r.errors +
                                            "\n"
                                            "Warning Messages:\n" +
                                            r.syntaxWarnings + r.warnings + "\n")
        << c.what;
    EXPECT_EQ(readFile("net.ftbl.debug"), "Debug Information:\n" + r.debug + "\n") << c.what;
    EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.debug", "net.ftbl.log"}))
        << c.what;
  }
}

TEST_F(TabtransTest, AFileThatCannotBeOpenedGivesTheReportOfEveryBlockMissing) {
  const fluxtest::ProgramRun run = tabtrans({"missing.ftbl"});
  EXPECT_EQ(run.status, 0);
  const std::string missing =
      "SYN_0001::::Block NETWORK can not be found.\n"
      "SYN_0002::::Block FLUXES can not be found.\n"
      "SYN_0003::::Block INEQUALITIES can not be found.\n"
      "SYN_0004::::Block EQUALITIES can not be found.\n"
      "SYN_0005::::Block LABEL_INPUT can not be found.\n"
      "SYN_0006::::Block FLUX_MEASUREMENTS can not be found.\n"
      "SYN_0007::::Block LABEL_MEASUREMENTS can not be found.\n"
      "SYN_0008::::Block PEAK_MEASUREMENTS can not be found.\n"
      "SYN_0009::::Block MASS_SPECTROMETRY can not be found.\n"
      "SYN_0010::::Block OPTIONS can not be found.\n"
      "SYN_0011::::Block PROJECT can not be found.\n";
  EXPECT_EQ(run.out, echo({"missing.ftbl"}) + "Error by opening file 'missing.ftbl'!\n\n" +
                         "Error Messages:\n" + missing +
                         "\nWarning Messages:\n\nDebug Information:\n\n");
  EXPECT_EQ(readFile("missing.ftbl.log"),
            "Error Messages:\n" + missing + missing + "\nWarning Messages:\n\n");
  EXPECT_EQ(files(), (std::set<std::string>{"missing.ftbl.debug", "missing.ftbl.log"}));
}

TEST_F(TabtransTest, TheOutputNameOptionsNameTheFiles) {
  write("clean.ftbl", commented());
  write("warn.ftbl", withSyntaxWarning());
  struct Case {
    std::vector<std::string> args;
    std::set<std::string> written;  // besides the two inputs
  } cases[] = {
      {{"clean.ftbl", "-oflx", "out.flx"}, {"out.flx", "clean.ftbl.blk"}},
      {{"-oflx", "out.flx", "clean.ftbl"}, {"out.flx", "clean.ftbl.blk"}},
      {{"clean.ftbl", "-olog", "l.txt", "-odebug", "d.txt"}, {"clean.ftbl.flx", "clean.ftbl.blk"}},
      {{"warn.ftbl", "-oflx", "out.flx"}, {"warn.ftbl.log", "warn.ftbl.debug"}},
      // A name that two outputs share is fine when no run writes both, and
      // one that names the FTBL file when the run does not write that output.
      {{"clean.ftbl", "-oflx", "out.txt", "-olog", "out.txt"}, {"out.txt", "clean.ftbl.blk"}},
      {{"warn.ftbl", "-olog", "warn.ftbl.blk"}, {"warn.ftbl.blk", "warn.ftbl.debug"}},
      {{"clean.ftbl", "-olog", "x", "-odebug", "x"}, {"clean.ftbl.flx", "clean.ftbl.blk"}},
      {{"clean.ftbl", "-olog", "clean.ftbl"}, {"clean.ftbl.flx", "clean.ftbl.blk"}},
      {{"warn.ftbl", "-oflx", "warn.ftbl.blk"}, {"warn.ftbl.log", "warn.ftbl.debug"}},
      {{"warn.ftbl", "-oflx", "warn.ftbl"}, {"warn.ftbl.log", "warn.ftbl.debug"}},
      {{"-olog", "l.txt", "warn.ftbl", "-odebug", "d.txt"}, {"l.txt", "d.txt"}},
  };
  for (const Case& c : cases) {
    removeAllBut({"clean.ftbl", "warn.ftbl"});
    const fluxtest::ProgramRun run = tabtrans(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0];
    EXPECT_EQ(run.err, "") << c.args[0];
    std::set<std::string> expected = c.written;
    expected.insert({"clean.ftbl", "warn.ftbl"});
    EXPECT_EQ(files(), expected) << c.args[0];
  }
  EXPECT_EQ(readFile("clean.ftbl"), commented());
  EXPECT_EQ(readFile("warn.ftbl"), withSyntaxWarning());
  EXPECT_EQ(readFile("d.txt"), "Debug Information:\n" + kDebugLists + "\n");
  EXPECT_EQ(readFile("l.txt"),
            "Error Messages:\n\nWarning Messages:\n" + kSyntaxWarning + kSyntaxWarning + "\n");
}

// The files the run writes (the FLX and block-information file of a clean
// file, the log and debug file of a report) must not name the FTBL file nor
// each other, each name followed as the file system follows it: through
// links, also one whose target does not exist yet.
TEST_F(TabtransTest, RefusesAnOutputNameThatNamesTheFTBLFile) {
  write("net.ftbl", commented());
  write("warn.ftbl", withSyntaxWarning());
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("../warn.ftbl", "sub/link.ftbl");
  std::filesystem::create_symlink("dbg", "lg");
  std::filesystem::create_symlink("out.flx", "net.ftbl.blk");
  const std::set<std::string> inputs = files();
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"net.ftbl", "-oflx", "net.ftbl"},
       "tabtrans: output file 'net.ftbl' is the input file 'net.ftbl'; nothing is written.\n"},
      {{"warn.ftbl", "-olog", "./warn.ftbl"},
       "tabtrans: output file './warn.ftbl' is the input file 'warn.ftbl'; nothing is "
       "written.\n"},
      {{"warn.ftbl", "-odebug", "sub/link.ftbl"},
       "tabtrans: output file 'sub/link.ftbl' is the input file 'warn.ftbl'; nothing is "
       "written.\n"},
      // Two outputs that name one file, by name, by another path to it, or
      // through a link whose target is not there yet.
      {{"net.ftbl", "-oflx", "net.ftbl.blk"},
       "tabtrans: output files 'net.ftbl.blk' and 'net.ftbl.blk' are the same file; nothing is "
       "written.\n"},
      {{"warn.ftbl", "-olog", "sub/../out.txt", "-odebug", "out.txt"},
       "tabtrans: output files 'sub/../out.txt' and 'out.txt' are the same file; nothing is "
       "written.\n"},
      {{"warn.ftbl", "-olog", "lg", "-odebug", "dbg"},
       "tabtrans: output files 'lg' and 'dbg' are the same file; nothing is written.\n"},
      {{"net.ftbl", "-oflx", "out.flx"},
       "tabtrans: output files 'out.flx' and 'net.ftbl.blk' are the same file; nothing is "
       "written.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = tabtrans(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, echo(c.args));
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(readFile("net.ftbl"), commented());
  EXPECT_EQ(readFile("warn.ftbl"), withSyntaxWarning());
  EXPECT_EQ(files(), inputs);
  EXPECT_EQ(std::filesystem::directory_iterator("sub")->path().filename(), "link.ftbl");
}

TEST_F(TabtransTest, AnOutputFileThatCannotBeWrittenIsReportedWithExitStatus3) {
  write("clean.ftbl", commented());
  write("warn.ftbl", withSyntaxWarning());
  fluxtest::ProgramRun run = tabtrans({"clean.ftbl", "-oflx", "nodir/x.flx"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, echo({"clean.ftbl", "-oflx", "nodir/x.flx"}));
  EXPECT_EQ(run.err, "tabtrans: cannot write file 'nodir/x.flx': No such file or directory\n");
  EXPECT_EQ(readFile("clean.ftbl.blk"), kCommentedBlk);  // the other file is still written

  run = tabtrans({"warn.ftbl", "-olog", "nodir/l.txt"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "tabtrans: cannot write file 'nodir/l.txt': No such file or directory\n");
  EXPECT_EQ(readFile("warn.ftbl.debug"), "Debug Information:\n" + kDebugLists + "\n");

  if (std::filesystem::exists("/dev/full")) {
    run = tabtrans({"warn.ftbl", "-odebug", "/dev/full"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "tabtrans: cannot write file '/dev/full': No space left on device\n");
  }
}

TEST_F(TabtransTest, LongFileNamesAreKeptWhole) {
  // Longer than any fixed name buffer of old (336 characters for the name of
  // the block-information file): a 250-character directory and a
  // 200-character file name.
  const std::string dir(250, 'd');
  const std::string name = dir + "/" + std::string(196, 'n') + ".ftbl";
  std::filesystem::create_directory(dir);
  write(name, commented());
  const fluxtest::ProgramRun run = tabtrans({name});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(name + ".blk"), kCommentedBlk);
  EXPECT_FALSE(readFile(name + ".flx").empty());
}

}  // namespace
