// Where the six programs' outputs go, as whole programs: a standard output
// that cannot be written (a full device, a pipe nobody reads, a closed
// descriptor), a result whose name reaches a file the run holds open (a link
// to /proc/self/fd/N or /dev/fd/N), and names in a folder that may not be
// searched (run as another user where the tests run as root, who searches
// every folder).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"

namespace {

using fluxtest::readFile;
using fluxtest::runProgram;
using fluxtest::RunSetup;

std::string labelsimModel() { return readFile(FLUX_TEST_DATA_DIR "/labelsim/condense.ftbl"); }

class ProgramOutputsTest : public fluxtest::ProgramTest {};

// A full device under standard output: the line once, and status 3 where the
// run would have ended with 0; another status stays. The files of the run
// are written all the same.
TEST_F(ProgramOutputsTest, AStandardOutputThatCannotBeWrittenIsSaidOnceWithStatus3) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("net.ftbl", labelsimModel());
  write("fit.ftbl", readFile(FLUX_TEST_DATA_DIR "/sqpfit/split.ftbl"));
  write("es.ftbl", readFile(FLUX_TEST_DATA_DIR "/esfit/split.ftbl"));
  write("stat.ftbl", readFile(FLUX_TEST_DATA_DIR "/linstat/split.ftbl"));
  write("bad.flx", "PROJECT { NAME = \"x\"");
  struct Case {
    const char* path;
    const char* program;
    std::vector<std::string> args;
    int status;
    const char* file;  // a file the run writes
  } cases[] = {
      {SQPFIT_PROGRAM, "sqpfit", {"fit.ftbl"}, 3, "out.fimprove.donlp2.txt"},
      {ESFIT_PROGRAM, "esfit", {"es.ftbl", "-ng", "2"}, 3, "es.ftbl.fdb"},
      {LINSTAT_PROGRAM, "linstat", {"stat.ftbl"}, 3, "linstat.rep"},
      {LABELSIM_PROGRAM, "labelsim", {"net.ftbl"}, 3, "net.ftbl.fdb"},
      {TABTRANS_PROGRAM, "tabtrans", {"net.ftbl", "-oflx", "t.flx"}, 3, "t.flx"},
      {TABSCAN_PROGRAM, "tabscan", {}, 3, nullptr},  // the usage text
      // An error in the FLX text (2) and an option error (1) keep their status.
      {LABELSIM_PROGRAM, "labelsim", {"-flx", "bad.flx"}, 2, "bad.flx.rep"},
      {TABTRANS_PROGRAM, "tabtrans", {"net.ftbl", "-x"}, 1, nullptr},
  };
  RunSetup full;
  full.outputFile = "/dev/full";
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = runProgram(c.path, c.program, c.args, full);
    EXPECT_EQ(run.status, c.status) << c.program;
    EXPECT_EQ(run.err,
              std::string(c.program) + ": cannot write standard output: No space left on device\n")
        << c.program;
    if (c.file != nullptr) {
      EXPECT_TRUE(std::filesystem::exists(c.file)) << c.program;
    }
  }
}

// A pipe that nobody reads: SIGPIPE ends the program silently, as it ends
// any tool in a pipeline; started with SIGPIPE ignored, the program gets
// EPIPE, says so and ends with status 3.
TEST_F(ProgramOutputsTest, APipeNobodyReadsEndsTheProgramAsAShellExpects) {
  write("net.ftbl", labelsimModel());
  for (const bool ignored : {false, true}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    RunSetup setup;
    setup.outputFd = ends[1];
    setup.ignoreSigpipe = ignored;
    const fluxtest::ProgramRun run = runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl"}, setup);
    ::close(ends[1]);
    if (ignored) {
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.err, "labelsim: cannot write standard output: Broken pipe\n");
    } else {
      EXPECT_EQ(run.signal, SIGPIPE);
      EXPECT_EQ(run.err, "");
    }
  }
}

// A closed standard output: no file of the run takes its descriptor (the
// dumps are those of a run with its standard output caught), and the write
// fails as on a closed descriptor.
TEST_F(ProgramOutputsTest, AClosedStandardOutputReachesNoFileOfTheRun) {
  write("net.ftbl", labelsimModel());
  ASSERT_EQ(runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl"}).status, 0);
  const std::string flx = readFile("net.ftbl.flx"), rep = readFile("net.ftbl.rep");
  const std::string fdb = readFile("net.ftbl.fdb");
  removeAllBut({"net.ftbl"});
  RunSetup closed;
  closed.closedOutput = true;
  const fluxtest::ProgramRun run = runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl"}, closed);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "labelsim: cannot write standard output: Bad file descriptor\n");
  EXPECT_EQ(readFile("net.ftbl.flx"), flx);
  EXPECT_EQ(readFile("net.ftbl.rep"), rep);
  EXPECT_EQ(readFile("net.ftbl.fdb"), fdb);
}

// Output names that are links to a descriptor of the process: judged before
// the files are opened, they reach at write time another file the run holds
// open. The run's descriptors count from 3 (runProgram hands it 0 to 2
// only): the files each program keeps open at that point take 3, 4, ...
// in the order they are opened. The file held is kept as the run writes it,
// and the one refused is said and not written.
TEST_F(ProgramOutputsTest, AResultThatReachesAFileTheRunHoldsOpenIsNotWritten) {
  write("net.ftbl", labelsimModel());
  write("stat.ftbl", readFile(FLUX_TEST_DATA_DIR "/linstat/split.ftbl"));
  write("fit.ftbl", readFile(FLUX_TEST_DATA_DIR "/sqpfit/split.ftbl"));
  ASSERT_EQ(runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl"}).status, 0);
  const std::string labelsimRep = readFile("net.ftbl.rep");
  ASSERT_EQ(runProgram(LINSTAT_PROGRAM, "linstat", {"stat.ftbl"}).status, 0);
  const std::string linstatDump = readFile("stat.ftbl.rep");
  const std::string linstatResult = readFile("linstat.rep");
  removeAllBut({"net.ftbl", "stat.ftbl", "fit.ftbl"});

  struct Case {
    const char* path;
    const char* program;
    std::vector<std::string> args;
    const char* link;
    const char* target;
    int status;
    const char* err;
    const char* held;  // the file held open, and its text
    std::string text;
  } cases[] = {
      // labelsim: the model dump (4) onto the FLX dump (3).
      {LABELSIM_PROGRAM,
       "labelsim",
       {"net.ftbl"},
       "net.ftbl.fdb",
       "/proc/self/fd/3",
       0,
       "labelsim: output files 'net.ftbl.rep' and 'net.ftbl.fdb' are the same file; "
       "'net.ftbl.fdb' is not written.\n",
       "net.ftbl.rep",
       labelsimRep},
      // linstat: the model dump onto the FLX dump; the log onto "linstat.rep"
      // (the dumps 3 and 4, then "linstat.rep" 5).
      {LINSTAT_PROGRAM,
       "linstat",
       {"stat.ftbl"},
       "stat.ftbl.fdb",
       "/dev/fd/3",
       0,
       "linstat: output files 'stat.ftbl.rep' and 'stat.ftbl.fdb' are the same file; "
       "'stat.ftbl.fdb' is not written.\n",
       "stat.ftbl.rep",
       linstatDump},
      {LINSTAT_PROGRAM,
       "linstat",
       {"stat.ftbl"},
       "out.estimate.txt",
       "/proc/self/fd/5",
       0,
       "linstat: output files 'linstat.rep' and 'out.estimate.txt' are the same file; "
       "'out.estimate.txt' is not written.\n",
       "linstat.rep",
       linstatResult},
      // sqpfit: the scan file onto the improved-point log (3), a log that
      // cannot be created: the run ends at the first evaluation.
      {SQPFIT_PROGRAM,
       "sqpfit",
       {"fit.ftbl"},
       "out.residuumscanner.txt",
       "/proc/self/fd/3",
       1,
       "sqpfit: output files 'out.fimprove.donlp2.txt' and 'out.residuumscanner.txt' are the "
       "same file; 'out.residuumscanner.txt' is not written.\n"
       "Output File out.residuumscanner.txt is notaccessable!\n",
       "out.fimprove.donlp2.txt",
       ": Relevant information given by optimization routine.\n"
       "  ---------------------------------------------------\n  \n"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_symlink(c.target, c.link);
    const fluxtest::ProgramRun run = runProgram(c.path, c.program, c.args);
    EXPECT_EQ(run.status, c.status) << c.link;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(readFile(c.held), c.text) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.link;
    removeAllBut({"net.ftbl", "stat.ftbl", "fit.ftbl"});
  }
}

// Standard output is a file the run holds open: a result through a link to
// it is refused, and the trace in the file stays whole.
TEST_F(ProgramOutputsTest, AResultThatReachesStandardOutputIsNotWritten) {
  write("net.ftbl", labelsimModel());
  const fluxtest::ProgramRun plain = runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl"});
  ASSERT_EQ(plain.status, 0);
  const std::string flx = readFile("net.ftbl.flx");
  std::filesystem::create_symlink("/proc/self/fd/1", "out.flx");
  RunSetup toFile;
  toFile.outputFile = (std::filesystem::current_path() / "trace.txt").string();
  write("trace.txt", "");
  const std::vector<std::string> args{"net.ftbl", "-oflx", "out.flx"};
  const fluxtest::ProgramRun run = runProgram(LABELSIM_PROGRAM, "labelsim", args, toFile);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "labelsim: output file 'out.flx' and standard output are the same file; 'out.flx' is "
            "not written.\n");
  const std::string trace = readFile("trace.txt");
  EXPECT_EQ(trace.find(flx), std::string::npos);
  EXPECT_EQ(trace.substr(0, 24), "Called by command line:\n");
  const std::string tail = "\nCumFractVect of CumSim\n";
  EXPECT_NE(trace.find(tail), std::string::npos);
}

// Names in a folder that may not be searched cannot be written or read:
// said where the file is written (an FLX file: the run goes on; tabtrans's
// result: status 3) or read (an FLX model: the reader's line, status 2).
// Names that can be judged to be one file are still refused.
TEST_F(ProgramOutputsTest, NamesInAFolderThatMayNotBeSearchedCannotBeWrittenOrRead) {
  RunSetup other;
  if (::geteuid() == 0) {
    if (!std::filesystem::exists("/usr/bin/setpriv"))
      GTEST_SKIP() << "root searches every folder, and there is no setpriv to run as another user";
    other.asUser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  // The other user works in the test's directory.
  ::chmod(".", 0777);
  const fluxtest::ProgramRun usage = runProgram(LABELSIM_PROGRAM, "labelsim", {}, other);
  if (usage.status != 0)
    GTEST_SKIP() << "the program cannot run as another user here: " << usage.err;
  write("net.ftbl", labelsimModel());
  write("empty.ftbl", "");
  for (const char* name : {"net.ftbl", "empty.ftbl"}) ::chmod(name, 0644);
  std::filesystem::create_directory("closed");
  ::chmod("closed", 0);

  fluxtest::ProgramRun run =
      runProgram(LABELSIM_PROGRAM, "labelsim", {"net.ftbl", "-oflx", "closed/x.flx"}, other);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "labelsim: cannot write file 'closed/x.flx': Permission denied\n");
  for (const char* name : {"net.ftbl.rep", "net.ftbl.fdb", "fluxStochMatr.txt"})
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  removeAllBut({"net.ftbl", "empty.ftbl", "closed"});

  run = runProgram(TABTRANS_PROGRAM, "tabtrans", {"net.ftbl", "-oflx", "closed/x.flx"}, other);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "tabtrans: cannot write file 'closed/x.flx': Permission denied\n");
  EXPECT_TRUE(std::filesystem::exists("net.ftbl.blk"));
  removeAllBut({"net.ftbl", "empty.ftbl", "closed"});

  run = runProgram(LABELSIM_PROGRAM, "labelsim", {"-flx", "closed/net.flx"}, other);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("Error by opening file 'closed/net.flx'!\n"), std::string::npos);
  EXPECT_EQ(run.err,
            "labelsim: cannot write file 'closed/net.flx.rep': Permission denied\n"
            "labelsim: cannot write file 'closed/net.flx.fdb': Permission denied\n");

  // Written alike, two names are one file wherever they lead.
  run = runProgram(TABSCAN_PROGRAM, "tabscan",
                   {"-f", "empty.ftbl", "-e", "closed/x", "-w", "closed/x"}, other);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tabscan: output files 'closed/x' and 'closed/x' are the same file; nothing is "
            "written.\n");
  ::chmod("closed", 0755);
  EXPECT_TRUE(std::filesystem::is_empty("closed"));
}

}  // namespace
