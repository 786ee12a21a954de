// esfit as a whole program: the built binary on FTBL and FLX files in a
// fresh directory, with its output files, standard output and error and exit
// status; a fit of a small network whose measurements were simulated away
// from the free-flux values of its model file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"
#include "tests/programs/programtext.h"

namespace {

using fluxtest::changed;
using fluxtest::count;
using fluxtest::from;
using fluxtest::lines;
using fluxtest::readFile;
using fluxtest::runProgram;
using fluxtest::withoutTimings;

// split.ftbl: three free fluxes (v2, cond, the exchange of v2), bounds of
// single fluxes and the joint bound v2 + cond <= 1.2; the measurements were
// simulated at v2 = 0.2, cond = 0.8, the model file holds v2 = 0.6,
// cond = 0.5, where the residual is 180 (the D label 0.12 off at a deviation
// of 0.01: 144; the CO2 flux 0.3 off at 0.05: 36; the E fragment fits).
std::string split() { return readFile(FLUX_TEST_DATA_DIR "/esfit/split.ftbl"); }

// The value of the start individual: the line before the seed line of the
// strategy.
std::string startValue(const std::string& out) {
  const size_t seed = out.find("\nsrand seed: ");
  if (seed == std::string::npos) return "";
  const size_t begin = out.rfind('\n', seed - 1);
  return out.substr(begin + 1, seed - begin - 1);
}

// The free-flux values of the best model, as printed.
std::vector<std::string> bestModel(const std::string& out) {
  const size_t at = out.find("Best model: ");
  if (at == std::string::npos) return {};
  std::istringstream in(out.substr(at + 12));
  std::vector<std::string> values;
  for (std::string v; in >> v;) values.push_back(v);
  return values;
}

// The last improvement report on standard output: its value and the values
// of its free fluxes.
struct Report {
  std::string value;
  std::vector<std::string> fluxes;
};
Report lastReport(const std::string& out, int freeFluxes) {
  const std::string head = "\nResiduum:\t";
  const size_t at = out.rfind(head);
  if (at == std::string::npos) return {};
  const std::vector<std::string> l = lines(out.substr(at + 1));
  Report r;
  r.value = l[0].substr(10, l[0].find('\t', 10) - 10);
  for (int j = 1; j <= freeFluxes; ++j) r.fluxes.push_back(l[j].substr(l[j].find(":\t") + 2));
  return r;
}

class EsfitTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun esfit(const std::vector<std::string>& args) {
    return runProgram(ESFIT_PROGRAM, "esfit", args);
  }
};

// The files of a run on split.ftbl (the model writes its equality system to
// feqm_whole.m).
const std::set<std::string> kWritten{
    "split.ftbl",           "split.ftbl.flx",          "split.ftbl.fdb",
    "out.fimprove.evo.txt", "out.residuumscanner.txt", "feqm_whole.m"};

TEST_F(EsfitTest, WithoutArgumentsPrintsTheUsageText) {
  const fluxtest::ProgramRun run = esfit({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "esfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
            "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha] "
            "[-np number parents] [-nc number childs] [-ng number generations] "
            "[-vr variation radius] [-dontAdaptVR] [-logAllF]\n"
            "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n"
            "   -flx\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).\n"
            "   -oflx Output-FLX-Filename\t\tFilename of FLX-file converted from FTBL-input. "
            "(default: Network-Model-Filename.flx\n"
            "   -olog Output-Log-Filename\t\tFilename of LOG-file of labelsim containing results. "
            "(default: Network-Model-Filename.log\n"
            "   -odebug Output-Debug-Filename\tFilename of DEBUG-file containing debugging "
            "infromation (errors,...). (default: Network-Model-Filename.debug\n"
            "   -a alpha\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.\n"
            "   -np number parents\t\t\tnumber of parents (default: number of free fluxes).\n"
            "   -nc number childs\t\t\tnumber of childs per parent (default: 2).\n"
            "   -ng number generations\t\t\tnumber of generations (default: 1000).\n"
            "   -vr variation radius\t\t\tvariation radius for childs (default: 0.1).\n"
            "   -dontAdaptVR\t\t\t\t\tdo not adapt variation radius (default: adapt).\n"
            "   -logAllF\t\t\t\t\t1 -> log all residuum function calls.\n"
            "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(files().empty());
}

TEST_F(EsfitTest, OptionErrorsAndUnusableCountsExitWith1BeforeAnythingIsWritten) {
  write("split.ftbl", split());
  struct Case {
    std::vector<std::string> args;
    const char* out;
    const char* err;
  } cases[] = {
      {{"split.ftbl", "-ng", "5", "-ng", "6"},
       "ERROR: esfit split.ftbl -ng 5 -ng 6 \n"
       "                              ^^^ repeat tag\n",
       ""},
      {{"split.ftbl", "-np", "two"},
       "ERROR: esfit split.ftbl -np two \n"
       "                            ^^^ invalid -np number parents argument\n",
       ""},
      {{"split.ftbl", "-vr", "nan"},
       "ERROR: esfit split.ftbl -vr nan \n"
       "                            ^^^ invalid -vr variation radius argument\n",
       ""},
      {{"-ng", "3"},
       "ERROR: esfit -ng 3 \n"
       "                   ^  Network-Model-Filename argument expected\n",
       ""},
      {{"split.ftbl", "-np", "-1"},
       "",
       "esfit: the number of parents (-np) must not be negative: -1\n"},
      {{"split.ftbl", "-nc", "-2"},
       "",
       "esfit: the number of childs per parent (-nc) must not be negative: -2\n"},
      {{"split.ftbl", "-ng", "-3"},
       "",
       "esfit: the number of generations (-ng) must not be negative: -3\n"},
      {{"split.ftbl", "-vr", "-0.1"},
       "",
       "esfit: the variation radius (-vr) must not be negative: -0.1\n"},
      {{"-flx", "out.residuumscanner.txt"},
       "",
       "esfit: output file 'out.residuumscanner.txt' is the input file "
       "'out.residuumscanner.txt'; nothing is written.\n"},
      {{"split.ftbl", "-oflx", "feqm_whole.m"},
       "",
       "esfit: output files 'feqm_whole.m' and 'feqm_whole.m' are the same file; nothing is "
       "written.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = esfit(c.args);
    EXPECT_EQ(run.status, 1) << c.out << c.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(files(), std::set<std::string>{"split.ftbl"});
}

// The two logs of the working directory must be distinct files, also through
// a link whose target does not exist yet: the run is refused before anything
// is written.
TEST_F(EsfitTest, LogsThatMeetThroughALinkAreRefused) {
  write("split.ftbl", split());
  std::filesystem::create_symlink("out.fimprove.evo.txt", "out.residuumscanner.txt");
  const fluxtest::ProgramRun run = esfit({"split.ftbl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "esfit: output files 'out.fimprove.evo.txt' and 'out.residuumscanner.txt' are the "
            "same file; nothing is written.\n");
  EXPECT_EQ(files(), (std::set<std::string>{"split.ftbl", "out.residuumscanner.txt"}));
}

TEST_F(EsfitTest, AGenerationOfChildsBeyondAnIntExitsWith1BeforeTheObjectiveIsBuilt) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = esfit({"split.ftbl", "-np", "65536", "-nc", "32768"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "esfit: 65536 parents with 32768 childs each make more childs than one generation "
            "can hold (2147483647)\n");
  EXPECT_EQ(run.out.find("realPerformance"), std::string::npos);
  EXPECT_EQ(files(), (std::set<std::string>{"split.ftbl", "split.ftbl.flx", "split.ftbl.fdb",
                                            "feqm_whole.m"}));
}

TEST_F(EsfitTest, AFailedCheckPrintsTheReportWithoutEchoAndExitsWith1) {
  write("split.ftbl", changed(split(), "\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"));
  const fluxtest::ProgramRun run = esfit({"split.ftbl"});
  EXPECT_EQ(run.status, 1);
  const std::string error =
      "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n";
  EXPECT_EQ(run.out,
            "Error Messages:\n" + error + error + "\nWarning Messages:\n\nDebug Information:\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), std::set<std::string>{"split.ftbl"});
}

TEST_F(EsfitTest, FLXAndModelErrorsAndAModelWithoutFreeFluxesExitWith2) {
  write("split.ftbl", split());
  ASSERT_EQ(esfit({"split.ftbl", "-ng", "0", "-np", "1", "-nc", "0"}).status, 0);
  const std::string flx = readFile("split.ftbl.flx");
  write("cut.flx", flx.substr(0, flx.size() / 2));
  // Every free flux made constrained: the model builds, there is nothing to fit.
  std::string fixed = changed(split(), "v2\tF\t0.6", "v2\tC\t0.6");
  fixed = changed(fixed, "cond\tF\t0.5", "cond\tC\t0.5");
  write("fixed.ftbl", changed(fixed, "v2\tF\t0.3", "v2\tC\t0.3"));

  const fluxtest::ProgramRun cut = esfit({"-flx", "cut.flx"});
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.out.compare(0, 23, "\n\nFLX red out of file:\n"), 0) << cut.out.substr(0, 100);
  EXPECT_EQ(count(cut.out, "\n\n"), 2);  // the FLX text, then the error line
  EXPECT_EQ(cut.err, "");
  EXPECT_TRUE(std::filesystem::exists("cut.flx.fdb"));
  EXPECT_EQ(readFile("cut.flx.fdb"), "");
  EXPECT_FALSE(std::filesystem::exists("cut.flx.flx"));

  std::filesystem::remove("out.fimprove.evo.txt");
  std::filesystem::remove("out.residuumscanner.txt");
  const fluxtest::ProgramRun none = esfit({"fixed.ftbl"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "");
  const std::string message = "esfit: the model has no free fluxes: there is nothing to fit.\n";
  ASSERT_GE(none.out.size(), message.size());
  EXPECT_EQ(none.out.substr(none.out.size() - message.size()), message);
  EXPECT_NE(readFile("fixed.ftbl.fdb"), "");
  EXPECT_FALSE(std::filesystem::exists("out.fimprove.evo.txt"));
  EXPECT_FALSE(std::filesystem::exists("out.residuumscanner.txt"));
}

// Measurements that cannot be weighted (a label deviation whose square is 0, a
// fragment weight of deviation 0; a fragment weight and a flux whose
// deviations' squares overflow) are refused after the model step, before the
// objective is built: a line per measurement on standard error.
TEST_F(EsfitTest, MeasurementsThatCannotBeWeightedExitWith2) {
  std::string tiny = changed(split(), "\t1\t0.54\t0.01\t#1x", "\t1\t0.54\t1e-308\t#1x");
  tiny = changed(tiny, "\t\t\t2\t0.2267\t0.01", "\t\t\t2\t0.2267\t0");
  const std::string huge =
      changed(changed(split(), "\t\t\t2\t0.2267\t0.01", "\t\t\t2\t0.2267\t1e155"),
              "\tout_co2\t0.4\t0.05", "\tout_co2\t0.4\t-1e200");
  const struct {
    std::string text;
    const char* err;
  } cases[] = {
      {tiny,
       "esfit: the measurement 'D:$1x' has the deviation 1e-308, too small to weight it: the "
       "inverse of its variance is not a finite number.\n"
       "esfit: the measurement 'E:$011+$101+$110' has the variance 0; every measurement "
       "needs a deviation above 0.\n"},
      {huge,
       "esfit: the measurement 'E:$011+$101+$110' has the deviation 1e+155, too large to weight "
       "it: its variance is not a finite number.\n"
       "esfit: the measurement 'out_co2=0.4+--1e+200;' has the deviation -1e+200, too large to "
       "weight it: its variance is not a finite number.\n"},
  };
  for (const auto& c : cases) {
    removeAllBut({});
    write("split.ftbl", c.text);
    const fluxtest::ProgramRun run = esfit({"split.ftbl"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.find("realPerformance"), std::string::npos);
    EXPECT_EQ(files(), (std::set<std::string>{"split.ftbl", "split.ftbl.flx", "split.ftbl.fdb",
                                              "feqm_whole.m"}));
  }
}

// feed.ftbl (tests/data/labelsim) with A unlabelled: every value simulated
// for the scaled group of C is 0, so its scale is not determined; the first
// evaluation ends the run with exit status 2, the line and the diagnostic.
TEST_F(EsfitTest, AScaleThatIsNotDeterminedIsSaidInWords) {
  write("feed.ftbl", changed(readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl"), "\tA_ext\t#10\t1",
                             "\tA_ext\t#00\t1"));
  const fluxtest::ProgramRun run = esfit({"feed.ftbl", "-ng", "0", "-np", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\nThe scale of the measurement group 'C:1' is not determined: every "
                         "value simulated for the group is 0 at this point.\ndgetrs in solve: "
                         "Argument -1 had an illeagel value!\n"),
            std::string::npos);
  EXPECT_EQ(run.out.find("Best model"), std::string::npos);
}

// The improved-point log on a full device is said when the numerics end the
// run (the unlabelled substrate of the test above, exit status 2).
TEST_F(EsfitTest, ALogOnAFullDeviceIsSaidWhenTheNumericsEndTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("feed.ftbl", changed(readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl"), "\tA_ext\t#10\t1",
                             "\tA_ext\t#00\t1"));
  std::filesystem::create_symlink("/dev/full", "out.fimprove.evo.txt");
  const fluxtest::ProgramRun run = esfit({"feed.ftbl", "-ng", "0", "-np", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "esfit: cannot write file 'out.fimprove.evo.txt': No space left on device\n");
  EXPECT_NE(run.out.find("\ndgetrs in solve: Argument -1 had an illeagel value!\n"),
            std::string::npos);
}

// Inequalities no point satisfies. A row over constrained fluxes only (upt
// is constrained to 1) fails whatever the free fluxes: refused before the
// start population, in sqpfit's words. Rows over the free fluxes that
// contradict each other (v2 >= 2, v2 + cond <= 1.2, cond >= 0): the run
// goes to the end, every evaluation penalised, prints its best model and
// says on standard error that it found no feasible point.
TEST_F(EsfitTest, InequalitiesThatNoPointSatisfiesExitWith2) {
  struct Case {
    const char* name;
    std::string text;
    const char* err;
    bool run;  // whether the strategy ran
  } cases[] = {
      {"a row of constrained fluxes",
       changed(split(), "\t\t1.2\t>=\tv2+cond\n", "\t\t1.2\t>=\tv2+cond\n\t\t2\t<=\tupt\n"),
       "esfit: the flux inequalities fail at the start point although its free fluxes satisfy "
       "every row that depends on them (the inequalities and their slacks are on standard "
       "output); there is nothing to fit.\n",
       false},
      {"contradicting rows of free fluxes", changed(split(), "\t\t0\t<=\tv2\n", "\t\t2\t<=\tv2\n"),
       "esfit: no point of the run satisfied the flux inequalities (every evaluation gave the "
       "penalty); the best model printed is not a fit.\n",
       true},
      // A row whose factors cancel, kept as written: 0 >= 20 holds for no
      // flux, as contradicting rows do.
      {"a row whose factors cancel",
       changed(split(), "\t\t0\t<=\tv2\n", "\t\t0\t<=\tv2\n\t\t-20\t>=\tv2-v2\n"),
       "esfit: no point of the run satisfied the flux inequalities (every evaluation gave the "
       "penalty); the best model printed is not a fit.\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = esfit({"net.ftbl", "-ng", "2", "-np", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    if (c.run) {
      EXPECT_EQ(count(run.out, "\nRealPerformance: testFluxConstrains failed"),
                count(run.out, "\nrealPerformance  ---"));
      EXPECT_EQ(bestModel(run.out).size(), 3u);
    } else {
      EXPECT_NE(run.out.find("Ungleichheit nicht erfuellt um die Differenz: -1"),
                std::string::npos);
      EXPECT_EQ(run.out.find("realPerformance"), std::string::npos);
      EXPECT_EQ(run.out.find("Best model"), std::string::npos);
    }
  }
}

// Rows that pin v2 (at 0.5, where the bounds moved inwards by 1e-14 would
// cross), and the file's value of v2 there: v2 keeps its value in every
// individual, and every evaluation meets a point inside the inequalities.
TEST_F(EsfitTest, AFreeFluxPinnedByItsRowsKeepsItsValue) {
  for (const char* pin : {"0.5", "0.3"}) {
    SCOPED_TRACE(pin);
    write("net.ftbl",
          changed(changed(split(), "\t\t0\t<=\tv2\n",
                          std::string("\t\t") + pin + "\t<=\tv2\n\t\t" + pin + "\t>=\tv2\n"),
                  "\t\tv2\tF\t0.6\n", std::string("\t\tv2\tF\t") + pin + "\n"));
    const fluxtest::ProgramRun run = esfit({"net.ftbl", "-ng", "3", "-np", "2", "-nc", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
    const std::vector<std::string> best = bestModel(run.out);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0], pin);
  }
}

// A negative deviation weighs as its size, the variance being its square,
// and an inequality whose factors cancel into a row that always holds
// (20 >= v2-v2, kept as written) changes nothing: the start's residual, the
// inequalities over the free fluxes, the bounds and the general rows are
// those of the model file as it stands.
TEST_F(EsfitTest, ANegativeDeviationAndARowThatAlwaysHoldsChangeNothing) {
  const std::vector<std::string> args{"net.ftbl", "-ng", "0", "-np", "1", "-nc", "1"};
  write("net.ftbl", split());
  // The trace from the inequalities over the free fluxes to the start's
  // residual.
  const auto setUp = [](const std::string& out) {
    const std::string rows = from(out, "\nthetaConstrMat:");
    return withoutTimings(rows.substr(0, rows.find("\nsrand seed: ")));
  };
  const fluxtest::ProgramRun plain = esfit(args);
  ASSERT_EQ(plain.status, 0);
  const std::string set = setUp(plain.out);
  EXPECT_NE(set.find("notSimpleConstrVect:"), std::string::npos);
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a negative label deviation",
       changed(split(), "\t1\t0.54\t0.01\t#1x", "\t1\t0.54\t-0.01\t#1x")},
      {"a row that always holds",
       changed(split(), "\t\t0\t<=\tv2\n", "\t\t0\t<=\tv2\n\t\t20\t>=\tv2-v2\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = esfit(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(startValue(run.out), "180");
    EXPECT_EQ(setUp(run.out), set);
  }
}

TEST_F(EsfitTest, NoGenerationsOrOneRunOneGeneration) {
  write("split.ftbl", split());
  for (const char* ng : {"0", "1"}) {
    const fluxtest::ProgramRun run = esfit({"split.ftbl", "-ng", ng, "-np", "2", "-nc", "3"});
    ASSERT_EQ(run.status, 0) << ng;
    EXPECT_EQ(run.err, "");
    // The start value, the two parents ranked, six children.
    EXPECT_EQ(count(run.out, "\nrealPerformance  ---"), 1 + 2 + 6) << ng;
    EXPECT_EQ(count(run.out, "\ninserted in "), 6) << ng;
    EXPECT_EQ(count(run.out, "\nupdate: "), 1) << ng;
    EXPECT_EQ(count(run.out, "\nScaled "), 0) << ng;
    EXPECT_EQ(startValue(run.out), "180") << ng;
    EXPECT_EQ(bestModel(run.out).size(), 3u) << ng;
  }
}

TEST_F(EsfitTest, TheBoundsAndTheGeneralRowOfTheInequalities) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = esfit({"split.ftbl", "-ng", "0", "-np", "1", "-nc", "1"});
  ASSERT_EQ(run.status, 0);
  // One parent: no individual is drawn.
  EXPECT_EQ(count(run.out, "\nupdate: "), 0);
  // Lower bounds 0 (v2, cond, the exchange), upper bounds 1 (cond) and 0.99
  // (the exchange in [0,1]), each moved inwards by 1e-14 at every row that
  // gives it; v2 + cond <= 1.2 stays a general row.
  EXPECT_NE(run.out.find("\nMaxp:\n1 1 0.99 \nMinp:\n1e-14 2e-14 1e-14 \n\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n notSimpleConstrMat:\n-1  -1  0  \n\n"
                         "\n notSimpleConstrVect:\n-1.2  \n\n"),
            std::string::npos);
  EXPECT_EQ(count(run.out, "simple: 0 "), 1);
  EXPECT_EQ(count(run.out, "simple: 1 "), 9);
}

TEST_F(EsfitTest, TheFitEndsWithABestModelNotWorseThanTheStart) {
  write("split.ftbl", split());
  const mode_t oldMask = ::umask(002);
  const fluxtest::ProgramRun run = esfit({"split.ftbl", "-ng", "40"});
  ::umask(oldMask);
  ASSERT_EQ(run.status, 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), kWritten);
  for (const std::string& name : kWritten) {
    if (name != "split.ftbl") {
      EXPECT_EQ(fluxtest::fileMode(name), 0664) << name;
    }
  }

  // Three parents (one per free flux), two drawn around the start; each of
  // the 40 generations makes 6 children; the radius is adapted 4 times.
  EXPECT_EQ(count(run.out, "\nupdate: "), 2);
  EXPECT_EQ(count(run.out, "\nrealPerformance  ---"), 1 + 3 + 40 * 6);
  EXPECT_EQ(count(run.out, "\ninserted in "), 40 * 6);
  EXPECT_EQ(count(run.out, "\nScaled "), 4);

  // The best model is the point of the last improvement, and its residual is
  // below that of the model file's free fluxes.
  EXPECT_EQ(startValue(run.out), "180");
  const Report best = lastReport(run.out, 3);
  const std::vector<std::string> model = bestModel(run.out);
  EXPECT_EQ(model, best.fluxes);
  ASSERT_EQ(model.size(), 3u);
  EXPECT_LE(std::atof(best.value.c_str()), 180.0);
  EXPECT_LT(std::atof(best.value.c_str()), 180.0);
  const double v2 = std::atof(model[0].c_str()), cond = std::atof(model[1].c_str()),
               xch = std::atof(model[2].c_str());
  EXPECT_GT(v2, 0);
  EXPECT_GT(cond, 0);
  EXPECT_LE(cond, 1);
  EXPECT_GT(xch, 0);
  EXPECT_LE(xch, 0.99);
  EXPECT_LE(v2 + cond, 1.2 + 1e-5);
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "\n\n");

  // The improved-point log: its heading, then one record per improvement,
  // the last one of the best value.
  const std::string log = readFile("out.fimprove.evo.txt");
  const size_t heading = log.find("Relevant information given by optimization routine.\n");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_LT(heading, log.find("Residuum: "));
  const size_t last = log.rfind("Residuum: ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(log.substr(last + 10, log.find('\n', last) - last - 10), best.value);
  EXPECT_EQ(count(log, "Residuum: "), count(run.out, "\nResiduum:\t"));
}

TEST_F(EsfitTest, AStartOutsideTheBoundsIsPenalisedAndTheFitGoesOn) {
  // cond = -0.1 breaks cond >= 0: the start is not simulated, its value is
  // the penalty; the drawn individuals and the children lie in the bounds.
  write("below.ftbl", changed(split(), "cond\tF\t0.5", "cond\tF\t-0.1"));
  const fluxtest::ProgramRun run = esfit({"below.ftbl", "-ng", "3", "-np", "3", "-vr", "0.01"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(startValue(run.out), "1.79769e+308");
  const Report best = lastReport(run.out, 3);
  EXPECT_LT(std::atof(best.value.c_str()), 1e300);
  EXPECT_EQ(bestModel(run.out), best.fluxes);
}

// A measured label of 3e299: the objective is an infinity at every point
// inside the inequalities, so the ranking has no number to go by and the
// best model is any point. The run goes to the end and says so on standard
// error, as sqpfit's failed solver does; exit status 0.
TEST_F(EsfitTest, AnObjectiveThatIsNeverFiniteIsSaidOnStandardError) {
  write("huge.ftbl", changed(split(), "\t1\t0.54\t0.01\t#1x", "\t1\t3e299\t0.01\t#1x"));
  const fluxtest::ProgramRun run = esfit({"huge.ftbl", "-ng", "2", "-np", "2", "-nc", "2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "esfit: warning: the evolution strategy failed, the objective is not a finite number "
            "at any point inside the flux inequalities; the best model printed is not a fit.\n");
  EXPECT_EQ(startValue(run.out), "inf");
  EXPECT_EQ(bestModel(run.out).size(), 3u);
  EXPECT_EQ(run.out.find("\nResiduum:\t"), std::string::npos);  // no improvement
}

TEST_F(EsfitTest, TheRadiusIsAdaptedUnlessDontAdaptVR) {
  write("split.ftbl", split());
  const struct {
    std::vector<std::string> flags;
    std::set<std::string> radii;  // after "Scaled up|down <count> "
  } cases[] = {
      {{}, {"0.0425", "0.0588235"}},
      {{"-dontAdaptVR"}, {"0.05"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"split.ftbl", "-ng", "10", "-np", "1", "-nc", "1", "-vr", "0.05"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const fluxtest::ProgramRun run = esfit(args);
    ASSERT_EQ(run.status, 0);
    const size_t at = run.out.find("\nScaled ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1);
    const std::string radius = line.substr(line.rfind(' ') + 1);
    EXPECT_TRUE(c.radii.count(radius)) << line;
    const std::string direction = line.substr(7, line.find(' ', 7) - 7);
    EXPECT_TRUE(direction == "up" || direction == "down") << line;
    if (c.radii.size() == 2) {
      EXPECT_EQ(radius, direction == "up" ? "0.0588235" : "0.0425") << line;
    }
  }
}

TEST_F(EsfitTest, LogAllFWritesEveryEvaluationToTheImprovedPointLog) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run =
      esfit({"split.ftbl", "-ng", "3", "-np", "2", "-nc", "2", "-logAllF"});
  ASSERT_EQ(run.status, 0);
  // Every point lies in the bounds and the general row: all are simulated.
  EXPECT_EQ(count(readFile("out.fimprove.evo.txt"), "Residuum: "), 1 + 2 + 3 * 4);
}

TEST_F(EsfitTest, TheFLXRoadNamesTheDumpAfterTheModelFile) {
  write("split.ftbl", split());
  ASSERT_EQ(esfit({"split.ftbl", "-ng", "0", "-np", "1", "-oflx", "out.flx"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists("split.ftbl.flx"));
  const std::string flx = readFile("out.flx");
  EXPECT_EQ(flx.substr(0, 20), "{\n   PROJECT:=\n   {\n");

  // Options before the file name; -oflx is not read on this road.
  const fluxtest::ProgramRun run =
      esfit({"-flx", "-ng", "0", "-np", "1", "-oflx", "x.flx", "out.flx"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.compare(0, 23, "\n\nFLX red out of file:\n"), 0);
  EXPECT_EQ(readFile("out.flx"), flx);
  EXPECT_FALSE(std::filesystem::exists("x.flx"));
  EXPECT_EQ(readFile("out.flx.fdb"), readFile("split.ftbl.fdb"));
  EXPECT_NE(readFile("out.flx.fdb"), "");
  EXPECT_EQ(startValue(run.out), "180");
}

// Logs and the MATLAB file on a full device: each said once on standard
// error; the run stands.
TEST_F(EsfitTest, LogsAndMatlabFilesOnAFullDeviceAreSaid) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("split.ftbl", split());
  for (const char* name : {"out.fimprove.evo.txt", "out.residuumscanner.txt", "feqm_whole.m"})
    std::filesystem::create_symlink("/dev/full", name);
  const fluxtest::ProgramRun run = esfit({"split.ftbl", "-ng", "1", "-np", "2", "-nc", "3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "esfit: cannot write file 'feqm_whole.m': No space left on device\n"
            "esfit: cannot write file 'out.fimprove.evo.txt': No space left on device\n"
            "esfit: cannot write file 'out.residuumscanner.txt': No space left on device\n");
  EXPECT_EQ(bestModel(run.out).size(), 3u);
}

}  // namespace
