// tabscan as a whole program: the built binary on FTBL files in a fresh
// directory, with its output files, standard output and error, exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"

namespace {

using fluxtest::readFile;
using fluxtest::runProgram;

// commented.ftbl: every block, in another order than that of the .blk lines, with
// comment and blank lines before the first block, between blocks, inside
// blocks and sub-blocks, and after the last block (PROJECT).
std::string commented() { return readFile(FLUX_TEST_DATA_DIR "/tabscan/commented.ftbl"); }

// Its block-information file, counted by hand from the file's lines.
const char* const kCommentedBlk =
    "PROJECT\t77\t6\n"  // lines 77-81, and the empty row after the last line end
    "NETWORK\t9\t16\n"
    "FLUXES\t25\t18\n"
    "FLUXES>NET\t26\t9\n"
    "FLUXES>XCH\t35\t8\n"
    "INEQUALITIES\t49\t8\n"
    "INEQUALITIES>NET\t50\t4\n"
    "INEQUALITIES>XCH\t54\t3\n"
    "EQUALITIES\t43\t6\n"
    "EQUALITIES>NET\t44\t3\n"
    "EQUALITIES>XCH\t47\t2\n"
    "LABEL_INPUT\t57\t4\n"
    "FLUX_MEASUREMENTS\t61\t3\n"
    "LABEL_MEASUREMENTS\t64\t4\n"
    "PEAK_MEASUREMENTS\t68\t3\n"
    "MASS_SPECTROMETRY\t71\t6\n"
    "OPTIONS\t5\t4\n";

// The example with one change: the first occurrence of from replaced by to.
std::string changed(const std::string& from, const std::string& to) {
  std::string text = commented();
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const std::string kWarningLine = "SYN_0012::::NOTES is not a valid block.\n";
const std::string kErrorLine =
    "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n";
// An unknown block with a row: a syntax warning and nothing else.
std::string withWarning() { return commented() + "NOTES\n\tnothing to say\n"; }
// A wrong NETWORK header: a syntax error and nothing else.
std::string withError() { return changed("\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"); }

class TabscanTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun tabscan(const std::vector<std::string>& args) {
    return runProgram(TABSCAN_PROGRAM, "tabscan", args);
  }
};

TEST_F(TabscanTest, WithoutArgumentsPrintsTheUsageText) {
  const fluxtest::ProgramRun run = tabscan({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "tabscan -f FTBL-filename [-e ERROR-filename] [-w WARNING-filename] [-b BLK-filename]\n"
            "   -f FTBL-filename\t This FTBL-file, which should be analysed\n"
            "   -e ERROR-filename\t This file contains the error messages (default: "
            "FTBL-filename.error) \n"
            "   -w WARNING-filename\t This file contains the warning messages (default: "
            "FTBL-filename.warning) \n"
            "   -b BLK-filename\t This file containts block informations (default: "
            "FTBL-filename.blk)\n"
            "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(files().empty());
}

TEST_F(TabscanTest, OptionErrorsPrintTheMarkedCommandLineAndExitWith1) {
  write("net.ftbl", withWarning());
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"net.ftbl"},
       "ERROR: tabscan net.ftbl \n"
       "               ^^^^^^^^ unexpected argument\n"},
      {{"-e", "err.txt", "-b", "x.blk"},
       "ERROR: tabscan -e err.txt -b x.blk \n"
       "                                   ^ -f FTBL-filename argument expected\n"},
      {{"-f", "net.ftbl", "-w", "a", "-w", "b"},
       "ERROR: tabscan -f net.ftbl -w a -w b \n"
       "                                ^^ repeat tag\n"},
      {{"-f", "net.ftbl", "-x"},
       "ERROR: tabscan -f net.ftbl -x \n"
       "                           ^^ unexpected argument\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = tabscan(c.args);
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
  }
  // Nothing is read or written.
  EXPECT_EQ(files(), std::set<std::string>{"net.ftbl"});
}

TEST_F(TabscanTest, ACleanFileGivesOnlyTheBlockInformationFile) {
  write("net.ftbl", commented());
  const mode_t oldMask = ::umask(002);
  const fluxtest::ProgramRun run = tabscan({"-f", "net.ftbl"});
  ::umask(oldMask);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.blk"}));
  EXPECT_EQ(readFile("net.ftbl.blk"), kCommentedBlk);
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.blk"), 0664);
}

TEST_F(TabscanTest, SemanticProblemsAloneDoNotStopTheBlockInformation) {
  // cs-xyz names no reaction: a finding of the checker, not of the syntax.
  write("net.ftbl", changed("cs-ana", "cs-xyz"));
  const fluxtest::ProgramRun run = tabscan({"-f", "net.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.blk"}));
  EXPECT_EQ(readFile("net.ftbl.blk"), kCommentedBlk);
}

TEST_F(TabscanTest, AFileWithoutCommentOrBlankLinesRepeatsIndexAndLength) {
  std::string plain;
  std::ifstream in(FLUX_TEST_DATA_DIR "/tabscan/commented.ftbl");
  for (std::string line; std::getline(in, line);) {
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.erase(comment);
    if (line.find_first_not_of(" \t") != std::string::npos) plain += line + "\n";
  }
  write("plain.ftbl", plain);
  const fluxtest::ProgramRun run = tabscan({"-f", "plain.ftbl"});
  EXPECT_EQ(run.status, 0);
  // No removed lines: every line repeats the block's index and length in the
  // cleaned text, which here is the file itself.
  EXPECT_EQ(readFile("plain.ftbl.blk"),
            "PROJECT\t62\t4\n"
            "NETWORK\t4\t12\n"
            "FLUXES\t16\t15\n"
            "FLUXES>NET\t17\t7\n"
            "FLUXES>XCH\t24\t7\n"
            "INEQUALITIES\t37\t6\n"
            "INEQUALITIES>NET\t38\t3\n"
            "INEQUALITIES>XCH\t41\t2\n"
            "EQUALITIES\t31\t6\n"
            "EQUALITIES>NET\t32\t3\n"
            "EQUALITIES>XCH\t35\t2\n"
            "LABEL_INPUT\t43\t4\n"
            "FLUX_MEASUREMENTS\t47\t3\n"
            "LABEL_MEASUREMENTS\t50\t4\n"
            "PEAK_MEASUREMENTS\t54\t3\n"
            "MASS_SPECTROMETRY\t57\t5\n"
            "OPTIONS\t1\t3\n");
}

TEST_F(TabscanTest, ASyntaxWarningGivesTheErrorAndWarningFiles) {
  write("net.ftbl", withWarning());
  const fluxtest::ProgramRun run = tabscan({"-f", "net.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.error", "net.ftbl.warning"}));
  EXPECT_EQ(readFile("net.ftbl.error"), "\n");
  EXPECT_EQ(readFile("net.ftbl.warning"), kWarningLine + "\n");
}

TEST_F(TabscanTest, ASyntaxErrorGivesTheErrorAndWarningFilesAndNoBlockFile) {
  write("net.ftbl", withError());
  const fluxtest::ProgramRun run = tabscan({"-f", "net.ftbl", "-b", "named.blk"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.error", "net.ftbl.warning"}));
  EXPECT_EQ(readFile("net.ftbl.error"), kErrorLine + "\n");
  EXPECT_EQ(readFile("net.ftbl.warning"), "\n");
}

TEST_F(TabscanTest, TheOutputNameOptionsNameTheFiles) {
  write("warn.ftbl", withWarning());
  write("clean.ftbl", commented());
  struct Case {
    std::vector<std::string> args;
    std::set<std::string> written;  // besides the two inputs
  } cases[] = {
      {{"-e", "e.txt", "-w", "w.txt", "-f", "warn.ftbl"}, {"e.txt", "w.txt"}},
      {{"-f", "warn.ftbl", "-e", "default", "-w", "w.txt", "-b", "b.txt"},
       {"warn.ftbl.error", "w.txt"}},
      {{"-b", "b.txt", "-f", "clean.ftbl", "-e", "e.txt", "-w", "w.txt"}, {"b.txt"}},
      // A name that two outputs share, or that names the FTBL file, is fine
      // when the run does not write those outputs.
      {{"-f", "clean.ftbl", "-e", "z", "-w", "z"}, {"clean.ftbl.blk"}},
      {{"-f", "clean.ftbl", "-e", "clean.ftbl"}, {"clean.ftbl.blk"}},
      {{"-f", "warn.ftbl", "-b", "warn.ftbl.error"}, {"warn.ftbl.error", "warn.ftbl.warning"}},
      {{"-f", "warn.ftbl", "-b", "warn.ftbl"}, {"warn.ftbl.error", "warn.ftbl.warning"}},
      {{"-f", "clean.ftbl", "-b", "default"}, {"clean.ftbl.blk"}},
  };
  for (const Case& c : cases) {
    for (const std::string& name : files())
      if (name != "warn.ftbl" && name != "clean.ftbl") std::filesystem::remove(name);
    const fluxtest::ProgramRun run = tabscan(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1];
    std::set<std::string> expected = c.written;
    expected.insert({"warn.ftbl", "clean.ftbl"});
    EXPECT_EQ(files(), expected) << c.args[1];
  }
  EXPECT_EQ(readFile("clean.ftbl.blk"), kCommentedBlk);
  EXPECT_EQ(readFile("clean.ftbl"), commented());
  EXPECT_EQ(readFile("warn.ftbl"), withWarning());
}

TEST_F(TabscanTest, AFileThatCannotBeOpenedGivesEveryBlockMissing) {
  const fluxtest::ProgramRun run = tabscan({"-f", "missing.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Error by opening file 'missing.ftbl'!\n\n");
  EXPECT_EQ(files(), (std::set<std::string>{"missing.ftbl.error", "missing.ftbl.warning"}));
  EXPECT_EQ(readFile("missing.ftbl.error"),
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
            "SYN_0011::::Block PROJECT can not be found.\n"
            "\n");
  EXPECT_EQ(readFile("missing.ftbl.warning"), "\n");
}

// The files the run writes (the error and warning file of a file with
// faults, the block-information file of a clean one) must not name the FTBL
// file nor each other, each name followed as the file system follows it:
// through links, also one whose target does not exist yet.
TEST_F(TabscanTest, RefusesAnOutputNameThatNamesTheFTBLFile) {
  write("net.ftbl", withWarning());
  write("clean.ftbl", commented());
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("../clean.ftbl", "sub/link.ftbl");
  std::filesystem::create_symlink("w.txt", "e.txt");
  const std::set<std::string> inputs = files();
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"-f", "net.ftbl", "-e", "net.ftbl"},
       "tabscan: output file 'net.ftbl' is the input file 'net.ftbl'; nothing is written.\n"},
      {{"-f", "net.ftbl", "-w", "./net.ftbl"},
       "tabscan: output file './net.ftbl' is the input file 'net.ftbl'; nothing is written.\n"},
      {{"-f", "clean.ftbl", "-b", "sub/link.ftbl"},
       "tabscan: output file 'sub/link.ftbl' is the input file 'clean.ftbl'; nothing is "
       "written.\n"},
      // Two outputs that name one file, by name, by another path to it, or
      // through a link whose target is not there yet.
      {{"-f", "net.ftbl", "-e", "out.txt", "-w", "./out.txt"},
       "tabscan: output files 'out.txt' and './out.txt' are the same file; nothing is "
       "written.\n"},
      {{"-f", "net.ftbl", "-e", "net.ftbl.warning"},
       "tabscan: output files 'net.ftbl.warning' and 'net.ftbl.warning' are the same file; "
       "nothing is written.\n"},
      {{"-f", "net.ftbl", "-e", "e.txt", "-w", "w.txt"},
       "tabscan: output files 'e.txt' and 'w.txt' are the same file; nothing is written.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = tabscan(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(readFile("net.ftbl"), withWarning());
  EXPECT_EQ(readFile("clean.ftbl"), commented());
  EXPECT_EQ(files(), inputs);
}

TEST_F(TabscanTest, AnOutputFileThatCannotBeWrittenIsReportedWithExitStatus3) {
  write("warn.ftbl", withWarning());
  write("clean.ftbl", commented());
  fluxtest::ProgramRun run = tabscan({"-f", "clean.ftbl", "-b", "nodir/x.blk"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tabscan: cannot write file 'nodir/x.blk': No such file or directory\n");

  // The other file is still written.
  run = tabscan({"-f", "warn.ftbl", "-e", "nodir/e.txt"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "tabscan: cannot write file 'nodir/e.txt': No such file or directory\n");
  EXPECT_EQ(readFile("warn.ftbl.warning"), kWarningLine + "\n");

  // A device that takes no data: the file opens, the write fails.
  if (std::filesystem::exists("/dev/full")) {
    run = tabscan({"-f", "clean.ftbl", "-b", "/dev/full"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "tabscan: cannot write file '/dev/full': No space left on device\n");
  }
}

TEST_F(TabscanTest, LongFileNamesAreKeptWhole) {
  // Longer than any fixed name buffer of old: a 250-character directory and a
  // 200-character file name.
  const std::string dir(250, 'd');
  const std::string name = dir + "/" + std::string(196, 'n') + ".ftbl";
  std::filesystem::create_directory(dir);
  write(name, commented());
  const fluxtest::ProgramRun run = tabscan({"-f", name});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(name + ".blk"), kCommentedBlk);
}

}  // namespace
