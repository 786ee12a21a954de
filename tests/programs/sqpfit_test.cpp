// sqpfit as a whole program: the built binary on FTBL and FLX files in a
// fresh directory, with its standard output and error, its files and exit
// status. Fits on networks whose measurements were computed at known free
// fluxes (a small one by hand, the example by simulation) recover them from
// the start values of the model file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/misc/ecolidir.h"
#include "tests/misc/secondmount.h"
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

// split.ftbl: two free fluxes v1, v2 (start values 1 and 1), measured through
// the enrichment of C1 in B, v1 / (v1 + v2) = 0.6, and the drain of B,
// v1 + v2 = 5: the measurements of v1 = 3, v2 = 2.
std::string split() { return readFile(FLUX_TEST_DATA_DIR "/sqpfit/split.ftbl"); }

// The values after "Optimal position:", one per line.
std::vector<double> optimum(const std::string& out) {
  std::vector<double> values;
  const size_t at = out.find("\nOptimal position:\n");
  if (at == std::string::npos) return values;
  std::istringstream in(out.substr(at + 19));
  for (std::string line; std::getline(in, line) && !line.empty();)
    values.push_back(std::strtod(line.c_str(), nullptr));
  return values;
}

// The line of text that starts with start, without its line end; "" when
// there is none.
std::string lineStarting(const std::string& text, const std::string& start) {
  size_t at = text.rfind("\n" + start);
  if (at == std::string::npos) return text.compare(0, start.size(), start) == 0 ? text : "";
  ++at;
  return text.substr(at, text.find('\n', at) - at);
}

// The numbers of a line, separated by blanks or tabs.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// The vectors printed after every occurrence of heading: one value per line,
// up to an empty line, or the next size lines when size is given.
std::vector<std::vector<double>> vectorsAfter(const std::string& out, const std::string& heading,
                                              size_t size = 0) {
  std::vector<std::vector<double>> result;
  for (size_t at = out.find(heading); at != std::string::npos;
       at = out.find(heading, at + heading.size())) {
    std::istringstream in(out.substr(at + heading.size()));
    std::vector<double> v;
    for (std::string line; std::getline(in, line) && !line.empty();) {
      v.push_back(std::strtod(line.c_str(), nullptr));
      if (v.size() == size) break;
    }
    result.push_back(v);
  }
  return result;
}

class SqpfitTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun sqpfit(const std::vector<std::string>& args) {
    return runProgram(SQPFIT_PROGRAM, "sqpfit", args);
  }
};

TEST_F(SqpfitTest, WithoutArgumentsPrintsTheUsageTextOnly) {
  const fluxtest::ProgramRun run = sqpfit({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, 60), "sqpfit  Network-Model-Filename [-flx] [-oflx Output-FLX-File");
  EXPECT_NE(run.out.find("   -logAllF\t\t\t\t\t1 -> log all residuum function calls.\n\n"),
            std::string::npos);
  EXPECT_EQ(run.out.find("SQP solver"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

const char* const kNoticeStart =
    "+----------------------------------------------------------------+\n"
    "| SQP solver: sequential quadratic programming with analytic     |\n";

TEST_F(SqpfitTest, OptionErrorsPrintTheMarkedCommandLineAndExitWith1) {
  write("split.ftbl", split());
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"split.ftbl", "-m", "2.5"},
       "ERROR: sqpfit split.ftbl -m 2.5 \n"
       "                            ^^^ invalid -m monte carlo argument\n"},
      {{"split.ftbl", "extra"},
       "ERROR: sqpfit split.ftbl extra \n"
       "                         ^^^^^ unexpected argument\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = sqpfit(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
  }
}

// The logs in the working directory, the FLX file and the result file of the
// runs must be distinct files, also through a link whose target does not
// exist yet: the run is refused before anything is written.
TEST_F(SqpfitTest, OutputsThatMeetThroughALinkAreRefused) {
  write("split.ftbl", split());
  struct Case {
    const char* link;
    const char* target;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {"out.residuumscanner.txt",
       "out.fimprove.donlp2.txt",
       {"split.ftbl"},
       "sqpfit: output files 'out.fimprove.donlp2.txt' and 'out.residuumscanner.txt' are the "
       "same file; nothing is written.\n"},
      {"split.ftbl.mc_sto",
       "split.ftbl.flx",
       {"split.ftbl", "-m", "1"},
       "sqpfit: output files 'split.ftbl.flx' and 'split.ftbl.mc_sto' are the same file; "
       "nothing is written.\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_symlink(c.target, c.link);
    const fluxtest::ProgramRun run = sqpfit(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(files(), (std::set<std::string>{"split.ftbl", c.link})) << c.err;
    std::filesystem::remove(c.link);
  }
}

// The same in a working directory whose absolute path is longer than any
// path the system takes whole: the link is still followed from there.
TEST_F(SqpfitTest, OutputsThatMeetBelowAPathLongerThanTheSystemTakesAreRefused) {
  ASSERT_TRUE(fluxtest::enterDeepFolder());
  write("split.ftbl", split());
  std::filesystem::create_symlink("out.fimprove.donlp2.txt", "out.residuumscanner.txt");
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "sqpfit: output files 'out.fimprove.donlp2.txt' and 'out.residuumscanner.txt' are the "
            "same file; nothing is written.\n");
  EXPECT_EQ(files(), (std::set<std::string>{"split.ftbl", "out.residuumscanner.txt"}));
}

// B, a second mount of the working directory A: a name through B reaches the
// log of the same name in A before the log exists. Mounting takes root.
TEST_F(SqpfitTest, OutputsThatMeetThroughAnotherMountOfTheFolderAreRefused) {
  const fluxtest::SecondMount mount(_dir);
  if (!mount.refusal().empty()) GTEST_SKIP() << mount.refusal();
  std::filesystem::current_path("A");
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-oflx", "../B/out.fimprove.donlp2.txt"});
  const std::set<std::string> written = files();
  std::filesystem::current_path(_dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "sqpfit: output files '../B/out.fimprove.donlp2.txt' and 'out.fimprove.donlp2.txt' "
            "are the same file; nothing is written.\n");
  EXPECT_EQ(written, (std::set<std::string>{"split.ftbl"}));
}

TEST_F(SqpfitTest, FailedCheckAndFlxErrorsEndBeforeTheFit) {
  // A misspelt column header: the report, exit status 1, no solver notice.
  write("bad.ftbl", changed(split(), "\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"));
  fluxtest::ProgramRun run = sqpfit({"bad.ftbl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.substr(0, 16), "Error Messages:\n");
  EXPECT_EQ(run.out.find("SQP solver"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("bad.ftbl.flx"));

  // An FLX file that does not parse: its error after the notice and the
  // version line, exit status 2.
  write("bad.flx", "PROJECT:={NAME:=x;};");
  run = sqpfit({"bad.flx", "-flx"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find(kNoticeStart), std::string::npos);
  EXPECT_NE(run.out.find("Library fdbdata - Version 1.0 "), std::string::npos);
  EXPECT_EQ(run.out.find("Optimal position:"), std::string::npos);
}

TEST_F(SqpfitTest, FitsTheSmallNetworkToTheFluxesOfItsMeasurements) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Notice first, then the model step's version line after the FLX parse.
  EXPECT_EQ(run.out.substr(0, std::string(kNoticeStart).size()), kNoticeStart);
  const size_t version = run.out.find("\nLibrary fdbdata - Version 1.0 ");
  const size_t rows = run.out.find(
      "\nthetaConstrMat:\n1  0  \n0  1  \n-1  -1  \n1  1  \n-1  -1  \n\n"
      "\nthetaConstrVec:\n0  \n0  \n-10  \n0  \n-10  \n\n"
      "simple: 1 flxIdx: 0 val: 1\n"
      "simple: 1 flxIdx: 1 val: 1\n"
      "simple: 0 flxIdx: 1 val: -1\n"
      "simple: 0 flxIdx: 1 val: 1\n"
      "simple: 0 flxIdx: 1 val: -1\n"
      "\ndflux01_dtheta:\n");
  const size_t firstEval = run.out.find("\nEF: 1000  1 1 \n");
  const size_t status = run.out.find("\nSQP status: converged; ");
  const size_t optimal = run.out.find("\nOptimal position:\n");
  ASSERT_NE(version, std::string::npos);
  ASSERT_NE(rows, std::string::npos);
  ASSERT_NE(firstEval, std::string::npos);
  ASSERT_NE(status, std::string::npos);
  ASSERT_NE(optimal, std::string::npos);
  EXPECT_LT(version, rows);
  EXPECT_LT(rows, firstEval);
  EXPECT_LT(firstEval, status);
  EXPECT_LT(status, optimal);
  // The start point lies inside the rows: no move; the fit recovers v1 = 3
  // and v2 = 2, and the objective never met a point outside the rows.
  EXPECT_EQ(run.out.find("Start point moved"), std::string::npos);
  const std::vector<double> x = optimum(run.out);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 3.0, 1e-5);
  EXPECT_NEAR(x[1], 2.0, 1e-5);
  EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
  // One trace line per callback: as many EF lines as objective evaluations,
  // a model line per gradient, EG lines of all five rows at the start and
  // the end point.
  const std::string statusLine = lineStarting(run.out, "SQP status: ");
  int steps = 0, values = 0, gradients = 0;
  ASSERT_EQ(std::sscanf(statusLine.c_str(),
                        "SQP status: converged; %d steps, %d objective and %d gradient", &steps,
                        &values, &gradients),
            3)
      << statusLine;
  EXPECT_EQ(count(run.out, "\nEF: "), values);
  EXPECT_EQ(count(run.out, "\nModel for grob32:\n"), gradients);
  EXPECT_EQ(count(run.out, "\nEG:\ti: "), 10);
  EXPECT_LT(values, 40);
  // The FLX file and the improved-point log: a record for every evaluation
  // whose value is not above the best before it, and for no other.
  EXPECT_FALSE(readFile("split.ftbl.flx").empty());
  const std::string log = readFile("out.fimprove.donlp2.txt");
  EXPECT_NE(log.find("Relevant information given by optimization routine."), std::string::npos);
  int improvements = 0;
  double best = HUGE_VAL;
  for (size_t at = run.out.find("\nEF: "); at != std::string::npos;
       at = run.out.find("\nEF: ", at + 1)) {
    const double f = std::strtod(run.out.c_str() + at + 5, nullptr);
    if (f <= best) {
      best = f;
      ++improvements;
    }
  }
  EXPECT_EQ(count(log, "Residuum: "), improvements);
  EXPECT_GE(improvements, 2);
}

TEST_F(SqpfitTest, LogAllFWritesEveryEvaluation) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-logAllF"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(readFile("out.fimprove.donlp2.txt"), "Residuum: "), count(run.out, "\nEF: "));
}

TEST_F(SqpfitTest, StartOutsideTheInequalitiesIsMovedOntoThem) {
  // v1 = 12, v2 = 1 breaks v3 = 10 - v1 - v2 >= 0 by 3; the nearest point of
  // the rows is (10, 0), sqrt(5) away.
  write("split.ftbl", changed(split(), "\t\tv1\tF\t1", "\t\tv1\tF\t12"));
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\nStart point moved by 2.23607 onto the flux inequalities (smallest "
                         "slack before: -3)\n"),
            std::string::npos);
  const std::vector<double> x = optimum(run.out);
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 3.0, 1e-5);
  EXPECT_NEAR(x[1], 2.0, 1e-5);
  EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
}

// Inequalities that pin free fluxes leave no room for the margin the other
// rows get: the start point lands on them, the objective accepts it, and the
// fit keeps the pinned fluxes where the rows put them.
TEST_F(SqpfitTest, FreeFluxesPinnedByTheirInequalitiesAreFittedWhereTheRowsPutThem) {
  // A zero uptake of A: v1, v2 >= 0 and v3 = -v1 - v2 >= 0 pin v1 and v2 to
  // 0; B is fed by a second input G, and the exchange of v1 and v3 keeps A
  // and C labelled.
  const std::string zeroUptake = changed(
      changed(
          changed(changed(changed(split(), "\t\tupt\tC\t10\n", "\t\tupt\tC\t0\n\t\tupg\tC\t5\n"),
                          "\t\tv1\tC\t0\n", "\t\tv1\tC\t0.5\n"),
                  "\t\tv3\tC\t0\n", "\t\tv3\tC\t0.5\n"),
          "\tA_ext\t#10\t1\n", "\tA_ext\t#10\t1\n\tG_ext\t#01\t1\n"),
      "\tv1\tA\t\tB\t\n", "\tupg\tG_ext\t\tB\t\n\t\t#ab\t\t#ab\t\n\tv1\tA\t\tB\t\n");
  struct Case {
    const char* name;
    std::string text;
    const char* moved;
    std::vector<double> optimum;
  } cases[] = {
      // 0 <= v2 and 0 >= v2: v1 alone carries the drain of B, 5.
      {"0 <= v2 and 0 >= v2",
       changed(split(), "\t\t0\t<=\tv2\n", "\t\t0\t<=\tv2\n\t\t0\t>=\tv2\n"),
       "\nStart point moved by 1 onto the flux inequalities (smallest slack before: -1)\n",
       {5, 0}},
      {"a zero uptake",
       zeroUptake,
       "\nStart point moved by 1.41421 onto the flux inequalities (smallest slack before: -2)\n",
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.moved), std::string::npos);
    EXPECT_NE(run.out.find("\nSQP status: converged; "), std::string::npos);
    EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
    const std::vector<double> x = optimum(run.out);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], c.optimum[0], 1e-5);
    EXPECT_EQ(x[1], c.optimum[1]);
  }
}

// Two rows that pin v2 at a value that the equality solve does not give back
// to the last bit (0.3 comes out as 0.3 + 7e-16): the rows hold within the
// rounding of their sums, and the fit keeps v2 there. v1 is then the
// minimum over v1 of ((v1 / (v1 + v2) - 0.6) / 0.01)^2 + ((v1 + v2 - 5) /
// 0.1)^2, found here by bisection on its derivative.
TEST_F(SqpfitTest, FreeFluxesPinnedAtAnyValueAreFitted) {
  for (double pin : {0.1, 0.2, 0.3, 0.5}) {
    SCOPED_TRACE(pin);
    std::ostringstream rows;
    rows << "\t\t" << pin << "\t<=\tv2\n\t\t" << pin << "\t>=\tv2\n";
    write("net.ftbl", changed(split(), "\t\t0\t<=\tv2\n", rows.str()));
    const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\nSQP status: converged; "), std::string::npos);
    EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
    const std::vector<double> x = optimum(run.out);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[1], pin);
    auto slope = [pin](double v1) {
      const double s = v1 + pin;
      return 2 * (v1 / s - 0.6) / 1e-4 * pin / (s * s) + 2 * (s - 5) / 1e-2;
    };
    double lo = 1, hi = 10;
    for (int i = 0; i < 100; ++i) (slope(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    EXPECT_NEAR(x[0], lo, 1e-5);
  }
}

// A flux b measured with deviation 1 beside two small fluxes whose sum and
// ratio are measured with deviations 1e-4 and 1e-5 (scaled.ftbl): from
// starts where b is far off and the small fluxes 5 to 40 times off, and
// with every deviation times 100 and times 0.01, the fit reaches the fluxes
// of the measurements, at f = 0 within rounding, and says converged; a
// common factor of the deviations changes neither the steps nor the end
// point.
TEST_F(SqpfitTest, ABadlyScaledFitConvergesFromEveryStartAtEveryScale) {
  const std::string scaled = readFile(FLUX_TEST_DATA_DIR "/sqpfit/scaled.ftbl");
  const struct {
    const char* b;
    const char* m1;
    const char* m2;
  } starts[] = {{"1.35", "0.08", "0.003"}, {"8.1", "0.08", "0.003"}, {"1.35", "0.0001", "0.024"},
                {"8.1", "0.04", "0.0001"}, {"0.5", "0.05", "0.02"},  {"4.5", "0.08", "0.00002"}};
  for (const auto& start : starts) {
    std::string steps;
    for (const char* k : {"1", "100", "0.01"}) {
      SCOPED_TRACE(std::string(start.b) + " " + start.m1 + " " + start.m2 + ", deviations x" + k);
      const double factor = std::strtod(k, nullptr);
      auto times = [factor](double v) {
        std::ostringstream os;
        os << v * factor;
        return os.str();
      };
      std::string text =
          changed(changed(changed(scaled, "\t\tb\tF\t1.35", std::string("\t\tb\tF\t") + start.b),
                          "\t\tm1\tF\t0.08", std::string("\t\tm1\tF\t") + start.m1),
                  "\t\tm2\tF\t0.003", std::string("\t\tm2\tF\t") + start.m2);
      text = changed(changed(changed(text, "\tout_b\t4.5\t1\n", "\tout_b\t4.5\t" + times(1) + "\n"),
                             "\tout_m\t0.0026\t1e-4\n", "\tout_m\t0.0026\t" + times(1e-4) + "\n"),
                     "\t1e-5\t#1x", "\t" + times(1e-5) + "\t#1x");
      write("net.ftbl", text);
      const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      const std::string status = lineStarting(run.out, "SQP status: ");
      ASSERT_EQ(status.rfind("SQP status: converged; ", 0), 0u) << status;
      const double f = std::strtod(status.c_str() + status.rfind("f = ") + 4, nullptr);
      EXPECT_LE(f * factor * factor, 1e-12) << status;
      const std::vector<double> x = optimum(run.out);
      ASSERT_EQ(x.size(), 3u);
      EXPECT_NEAR(x[0], 4.5, 1e-5);
      EXPECT_NEAR(x[1], 0.002, 1e-8);
      EXPECT_NEAR(x[2], 0.0006, 1e-8);
      const std::string these = status.substr(0, status.find(" steps,"));
      if (steps.empty()) steps = these;
      EXPECT_EQ(these, steps);
    }
  }
}

// A label deviation so small that f and its derivatives leave the range of
// doubles: the fit ends with the status that says so, and a warning.
TEST_F(SqpfitTest, ValuesThatAreNotFiniteEndTheFitWithAWarning) {
  write("net.ftbl", changed(readFile(FLUX_TEST_DATA_DIR "/sqpfit/scaled.ftbl"), "\t1e-5\t#1x",
                            "\t1e-154\t#1x"));
  const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "sqpfit: warning: the SQP solver failed, the objective or its gradient is not a "
            "finite number; the position printed is not a converged optimum.\n");
  EXPECT_NE(run.out.find("\nSQP status: failed, the objective or its gradient is not a finite "
                         "number; "),
            std::string::npos);
  // The position printed is the start, whose value is finite.
  EXPECT_EQ(optimum(run.out), std::vector<double>({1.35, 0.08, 0.003}));
}

// The tab-separated cells of a line, and a line of cells.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  return cells;
}

std::string joined(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line;
}

// The FTBL text with every deviation of its measurement blocks times
// factor: the cells under a header cell that begins with DEVIATION.
std::string deviationsTimes(const std::string& text, double factor) {
  std::istringstream in(text);
  std::string out, block;
  std::vector<std::string> header;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells = cellsOf(line);
    if (!line.empty() && line[0] != '\t' && line[0] != '/') {
      block = cells[0];
      header.clear();
    } else if (block.find("MEASUREMENT") != std::string::npos || block == "MASS_SPECTROMETRY") {
      bool isHeader = false;
      for (const std::string& c : cells) isHeader |= c.rfind("DEVIATION", 0) == 0;
      if (isHeader) {
        header = cells;
      } else {
        for (std::size_t i = 0; i < cells.size() && i < header.size(); ++i) {
          char* end = nullptr;
          const double v = std::strtod(cells[i].c_str(), &end);
          if (header[i].rfind("DEVIATION", 0) != 0 || cells[i].empty() || *end != '\0') continue;
          std::ostringstream os;
          os.precision(17);
          os << v * factor;
          cells[i] = os.str();
        }
        line = joined(cells);
      }
    }
    out += line + "\n";
  }
  return out;
}

// The simulated-minus-measured values of the last residual report before
// "Optimal position:", row by row: what the measurements determine of a
// fitted point.
std::vector<double> lastErrors(const std::string& out) {
  std::vector<double> errors;
  std::istringstream in(out.substr(0, out.find("\nOptimal position:\n")));
  bool rows = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("cumGroup\tvalue\terror", 0) == 0) {
      errors.clear();
      rows = true;
    } else if (line.rfind("Group Scales:", 0) == 0) {
      rows = false;
    } else if (rows && line.rfind("fluxMeas\t", 0) != 0) {
      // cumGroup, an empty cell, value, error; fluxMeas, empty, value, error.
      const std::vector<std::string> cells = cellsOf(line);
      if (cells.size() >= 4) errors.push_back(std::strtod(cells[3].c_str(), nullptr));
    }
  }
  return errors;
}

// The published E. coli model, where it lies, copied into the test's folder:
// from its start model and from its published fit the fit converges at the
// smallest of its minima, f = 14.2585, in few steps; from the start model with every
// deviation times 0.001 at f = 1.42585e7, with the measurements fitted as
// with the deviations as they are. (The fitted points differ in the fluxes
// that the measurements do not determine, r6 and the exchange of FBA.)
// Smoothed at -a 0.01 it converges within the step limit (the smoothing's
// own curvature in the model), at one of the minima the smoothing makes.
TEST_F(SqpfitTest, TheEcoliModelConvergesAtItsOptimumAtEveryScaleOfTheDeviations) {
  const struct {
    const char* file;
    double factor;
    const char* alpha;
    const char* f;
    int steps;
  } cases[] = {{"ecoli_start.ftbl", 1, "0", "14.2585", 80},
               {"ecoli.ftbl", 1, "0", "14.2585", 80},
               {"ecoli_start.ftbl", 0.001, "0", "1.42585e+07", 80},
               {"ecoli_start.ftbl", 1, "0.01", nullptr, 400}};
  std::vector<double> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " -a " << c.alpha);
    const std::string path = fluxtest::ecoliFile(c.file);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << fluxtest::ecoliAbsent(path);
    write("model.ftbl", deviationsTimes(readFile(path), c.factor));
    const fluxtest::ProgramRun run = sqpfit({"model.ftbl", "-a", c.alpha});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string status = lineStarting(run.out, "SQP status: ");
    int steps = 0;
    ASSERT_EQ(std::sscanf(status.c_str(), "SQP status: converged; %d steps", &steps), 1) << status;
    EXPECT_LE(steps, c.steps) << status;
    const std::string f = status.substr(status.rfind(", f = ") + 6);
    if (c.f) {
      EXPECT_EQ(f.substr(0, f.find(',')), c.f) << status;
    }
    EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
    if (std::string(c.alpha) != "0") continue;
    const std::vector<double> errors = lastErrors(run.out);
    EXPECT_EQ(errors.size(), 120u);
    if (first.empty()) first = errors;
    if (c.factor == 1) continue;
    ASSERT_EQ(errors.size(), first.size());
    for (std::size_t i = 0; i < errors.size(); ++i)
      EXPECT_NEAR(errors[i], first[i], 1e-4 * std::max(1e-3, std::fabs(first[i]))) << i;
  }
}

// The model text with its free fluxes' values (the F rows of FLUXES, in
// the order of the file) times the factors, an exchange flux at most 0.99.
std::string freeFluxesTimes(const std::string& text, const std::vector<double>& factors) {
  std::istringstream in(text);
  std::string out, block, part;
  std::size_t k = 0;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells = cellsOf(line);
    if (!line.empty() && line[0] != '\t' && line[0] != '/') block = cells[0];
    if (block == "FLUXES" && cells.size() == 2 && cells[0].empty()) part = cells[1];
    if (block == "FLUXES" && cells.size() >= 5 && cells[3] == "F" && !cells[4].empty() &&
        k < factors.size()) {
      double v = std::strtod(cells[4].c_str(), nullptr) * factors[k++];
      if (part == "XCH") v = std::min(v, 0.99);
      std::ostringstream os;
      os.precision(17);
      os << v;
      cells[4] = os.str();
      line = joined(cells);
    }
    out += line + "\n";
  }
  EXPECT_EQ(k, factors.size());
  return out;
}

// The E. coli model from two starts around its start point (every free
// flux times a factor between 1/2 and 2), smoothed just above the bound
// below which an alpha acts as 0. Both fits came to the point where the
// exchange fluxes of FH_a and MDH lie on their lower bounds, f = 30.0251,
// from which only a move off both together lowers f, and ended there
// "converged": the smoothing's curvature of PGI's net flux (1/alpha), the
// largest of H, was taken for a scale of the gradient's rounding, within
// which the pair's curvature of f seemed to lie; and a move off the two that
// stopped at its first decrease left the point beside the saddle, from
// where the fit came to rest again. Both converge at the optimum.
TEST_F(SqpfitTest, TheEcoliModelSmoothedJustAboveTheBoundLeavesTheSaddleOnTwoBounds) {
  const std::string path = fluxtest::ecoliFile("ecoli_start.ftbl");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << fluxtest::ecoliAbsent(path);
  const struct {
    const char* alpha;
    std::vector<double> factors;
  } cases[] = {
      {"1e-6", {0.8389, 1.662, 1.004, 0.5593, 1.176, 0.8456, 0.9357, 0.6217, 0.5831,
                1.8,    1.462, 1.407, 0.7486, 1.367, 0.5646, 0.6689, 1.536,  1.709,
                0.5395, 0.9886, 0.9009, 0.584, 0.5915, 1.73, 0.5058, 1.057,  0.5624,
                1.792,  0.8683, 0.5691, 0.6351, 1.888, 1.079, 0.615, 1.986,  0.5916}},
      {"1e-7", {0.8705, 1.647, 1.022, 1.859, 0.5501, 1.569, 0.6032, 1.039, 1.826,
                1.93,   0.6208, 0.5543, 1.064, 0.6843, 1.471, 0.5797, 0.5502, 1.674,
                0.7597, 0.6631, 0.7053, 1.341, 0.5468, 0.5871, 0.8303, 1.1,  0.6343,
                0.5478, 1.643,  0.5007, 0.6466, 1.109, 0.5163, 0.5249, 0.83, 0.8609}}};
  const std::string model = readFile(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "-a " << c.alpha);
    write("model.ftbl", freeFluxesTimes(model, c.factors));
    const fluxtest::ProgramRun run = sqpfit({"model.ftbl", "-a", c.alpha});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string status = lineStarting(run.out, "SQP status: ");
    ASSERT_EQ(status.rfind("SQP status: converged; ", 0), 0u) << status;
    const double f = std::strtod(status.c_str() + status.rfind(", f = ") + 6, nullptr);
    EXPECT_LT(f, 14.26) << status;
  }
}

TEST_F(SqpfitTest, TheFlxRoadFitsAlike) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun ftbl = sqpfit({"split.ftbl", "-oflx", "split.flx"});
  ASSERT_EQ(ftbl.status, 0);
  const std::string flx = readFile("split.flx");
  const fluxtest::ProgramRun run = sqpfit({"split.flx", "-flx", "-oflx", "other.flx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\n\nFLX red out of file:\n"), std::string::npos);
  EXPECT_EQ(readFile("split.flx"), flx);
  EXPECT_FALSE(std::filesystem::exists("other.flx"));
  EXPECT_EQ(optimum(run.out), optimum(ftbl.out));
}

TEST_F(SqpfitTest, ModelsThatLeaveNothingToFitEndWithStatus2) {
  struct Case {
    const char* name;
    std::string text;
    const char* err;
  } cases[] = {
      {"no free fluxes",
       changed(changed(split(), "\t\tv1\tF\t1", "\t\tv1\tC\t1"), "\t\tv2\tF\t1", "\t\tv2\tC\t1"),
       "sqpfit: the model has no free fluxes; there is nothing to fit.\n"},
      {"contradictory inequalities",
       changed(changed(split(), "\t\t0\t<=\tv1", "\t\t6\t<=\tv1"), "\t\t0\t<=\tv2",
               "\t\t6\t<=\tv2"),
       "sqpfit: no point satisfies the flux inequalities; there is nothing to fit.\n"},
      // 1e-13 apart: more than the rounding of their sums.
      {"inequalities that contradict by a little",
       changed(split(), "\t\t0\t<=\tv2\n", "\t\t0.3\t<=\tv2\n\t\t0.2999999999999\t>=\tv2\n"),
       "sqpfit: no point satisfies the flux inequalities; there is nothing to fit.\n"},
      // upt is constrained to 10: a row the free fluxes cannot change.
      {"violated row of constrained fluxes",
       changed(split(), "\t\t0\t<=\tv3\n", "\t\t0\t<=\tv3\n\t\t11\t<=\tupt\n"),
       "sqpfit: the flux inequalities fail at the start point although its free fluxes satisfy "
       "every row that depends on them (the inequalities and their slacks are on standard "
       "output); there is nothing to fit.\n"},
      // A row whose factors cancel, kept as written: 0 >= 20 holds for no
      // flux, as contradictory rows do.
      {"a row whose factors cancel that always fails",
       changed(split(), "\t\t0\t<=\tv3\n", "\t\t0\t<=\tv3\n\t\t-20\t>=\tv2-v2\n"),
       "sqpfit: no point satisfies the flux inequalities; there is nothing to fit.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.find("EF: "), std::string::npos);
    EXPECT_EQ(run.out.find("Optimal position:"), std::string::npos);
  }
}

// A negative deviation weighs as its size, the variance being its square,
// and an inequality whose factors cancel into a row that always holds
// (20 >= v2-v2, kept as written) changes nothing: each fit is the fit of the
// model file as it stands, step for step.
TEST_F(SqpfitTest, ANegativeDeviationAndARowThatAlwaysHoldsChangeNothing) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun plain = sqpfit({"split.ftbl"});
  ASSERT_EQ(plain.status, 0);
  const std::string status = lineStarting(plain.out, "SQP status: ");
  EXPECT_EQ(status.substr(0, 22), "SQP status: converged;");
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a negative label deviation",
       changed(split(), "\t1\t0.6\t0.01\t#1x", "\t1\t0.6\t-0.01\t#1x")},
      {"a negative flux deviation", changed(split(), "\tout_b\t5\t0.1", "\tout_b\t5\t-0.1")},
      {"a row that always holds",
       changed(split(), "\t\t0\t<=\tv3\n", "\t\t0\t<=\tv3\n\t\t20\t>=\tv2-v2\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(lineStarting(run.out, "SQP status: "), status);
    EXPECT_EQ(optimum(run.out), optimum(plain.out));
    EXPECT_EQ(withoutTimings(from(run.out, "\nthetaConstrMat:")),
              withoutTimings(from(plain.out, "\nthetaConstrMat:")));
  }
}

// A measurement whose deviation is 0 (also an empty peak deviation cell),
// too small for the inverse of its variance or too large for its variance
// is refused after the model step, before the objective is built (also
// before Monte-Carlo runs): a line per measurement on standard error.
TEST_F(SqpfitTest, MeasurementsThatCannotBeWeightedEndWithStatus2) {
  const std::string peaks = "DEVIATION_DD/T\n";
  struct Case {
    std::string text;
    const char* err;
    std::vector<std::string> options;
  } cases[] = {
      {changed(split(), "\t1\t0.6\t0.01\t#1x", "\t1\t0.6\t0\t#1x"),
       "sqpfit: the measurement 'B:$1x' has the variance 0; every measurement needs a deviation "
       "above 0.\n",
       {}},
      // A singlet without its deviation (the doublet's is given).
      {changed(split(), peaks, peaks + "\tB\t1\t0.3\t-\t0.2\t-\t-\t\t-\t0.01\t-\n"),
       "sqpfit: the measurement 'B:$10' has the variance 0; every measurement needs a deviation "
       "above 0.\n",
       {}},
      // A deviation whose square rounds to 0.
      {changed(split(), "\tout_b\t5\t0.1", "\tout_b\t5\t1e-200"),
       "sqpfit: the measurement 'out_b=5+-1e-200;' has the deviation 1e-200, too small to weight "
       "it: the inverse of its variance is not a finite number.\n",
       {}},
      {changed(changed(split(), "\tout_b\t5\t0.1", "\tout_b\t5\t1e-160"), "\t1\t0.6\t0.01\t#1x",
               "\t1\t0.6\t-0\t#1x"),
       "sqpfit: the measurement 'B:$1x' has the variance 0; every measurement needs a deviation "
       "above 0.\n"
       "sqpfit: the measurement 'out_b=5+-1e-160;' has the deviation 1e-160, too small to weight "
       "it: the inverse of its variance is not a finite number.\n",
       {}},
      // Deviations whose squares overflow: a flux, a label and a peak
      // measurement, with Monte-Carlo runs asked for.
      {changed(split(), "\tout_b\t5\t0.1", "\tout_b\t5\t1e200"),
       "sqpfit: the measurement 'out_b=5+-1e+200;' has the deviation 1e+200, too large to weight "
       "it: its variance is not a finite number.\n",
       {"-m", "3"}},
      {changed(changed(split(), "\t1\t0.6\t0.01\t#1x", "\t1\t0.6\t-1.4e154\t#1x"), peaks,
               peaks + "\tB\t1\t0.3\t-\t0.2\t-\t-\t1e300\t-\t0.01\t-\n"),
       "sqpfit: the measurement 'B:$1x' has the deviation -1.4e+154, too large to weight it: its "
       "variance is not a finite number.\n"
       "sqpfit: the measurement 'B:$10' has the deviation 1e+300, too large to weight it: its "
       "variance is not a finite number.\n",
       {"-m", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    write("net.ftbl", c.text);
    std::vector<std::string> args{"net.ftbl"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const fluxtest::ProgramRun run = sqpfit(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out.find("Library fdbdata - Version 1.0 "), std::string::npos);
    EXPECT_EQ(run.out.find("thetaConstrMat:"), std::string::npos);
    EXPECT_EQ(run.out.find("EF: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("out.fimprove.donlp2.txt"));
    EXPECT_FALSE(std::filesystem::exists("net.ftbl.mc_sto"));
  }
}

// feed.ftbl (tests/data/labelsim) with A unlabelled: every value simulated
// for the scaled group of C is 0, so its scale is not determined. The first
// evaluation ends the run with exit status 2, a line that says why and the
// diagnostic of the solve. (The singular stages of labelsim's test lie on
// the inequalities, which the fit keeps its points inside.)
TEST_F(SqpfitTest, AScaleThatIsNotDeterminedIsSaidInWords) {
  write("net.ftbl", changed(readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl"), "\tA_ext\t#10\t1",
                            "\tA_ext\t#00\t1"));
  const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(count(run.out, "\nEF: "), 0);  // the first evaluation did not return
  EXPECT_NE(run.out.find("\nThe scale of the measurement group 'C:1' is not determined: every "
                         "value simulated for the group is 0 at this point.\ndgetrs in solve: "
                         "Argument -1 had an illeagel value!\n"),
            std::string::npos);
}

// The improved-point log on a full device is said however the run ends:
// when the numerics end it (the unlabelled substrate of the test above, exit
// status 2 from the solve) and when the fit is refused after the log is made
// (inequalities that fail at the start point), after the run's own line.
TEST_F(SqpfitTest, ALogOnAFullDeviceIsSaidWhenTheRunEndsEarly) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string logLine =
      "sqpfit: cannot write file 'out.fimprove.donlp2.txt': No space left on device\n";
  struct Case {
    const char* name;
    std::string text;
    std::string err;
  } cases[] = {
      {"the numerics end the run",
       changed(readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl"), "\tA_ext\t#10\t1",
               "\tA_ext\t#00\t1"),
       logLine},
      {"the fit is refused",
       changed(split(), "\t\t0\t<=\tv3\n", "\t\t0\t<=\tv3\n\t\t11\t<=\tupt\n"),
       "sqpfit: the flux inequalities fail at the start point although its free fluxes satisfy "
       "every row that depends on them (the inequalities and their slacks are on standard "
       "output); there is nothing to fit.\n" +
           logLine},
  };
  std::filesystem::create_symlink("/dev/full", "out.fimprove.donlp2.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = sqpfit({"net.ftbl"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.find("Optimal position:"), std::string::npos);
  }
}

TEST_F(SqpfitTest, TheExampleRecoversTheFluxesOfItsMeasurements) {
  write("example.ftbl", readFile(FLUX_EXAMPLES_DIR "/example.ftbl"));
  const fluxtest::ProgramRun run = sqpfit({"example.ftbl"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The start values of the file differ from the fluxes the measurements were
  // simulated at; the fit finds them (upt, zwf, icl, ppc, ack net; pgi, ald,
  // tk1, ta, tk2, fum_a, mdh exchange in [0,1]). No measurement sees ald's
  // exchange flux: it keeps its start value, which is the one simulated.
  const std::vector<double> known{10, 4.2, 0.9, 2.1, 2.4, 0.6, 0.5, 0.35, 0.4, 0.25, 0.6, 0.5};
  const std::vector<double> x = optimum(run.out);
  ASSERT_EQ(x.size(), known.size());
  for (size_t j = 0; j < known.size(); ++j) EXPECT_NEAR(x[j], known[j], 1e-4) << j;
  EXPECT_NE(run.out.find("\nSQP status: converged; "), std::string::npos);
  EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
  EXPECT_EQ(run.out.find("Start point moved"), std::string::npos);
}

// Every deviation of the example times 2^-450 and 2^450 (the weights times
// 2^900 and 2^-900, f about 1e273 and 1e-269 at the start): the fit takes
// the same steps to the same fluxes, and f is the unscaled f times the
// weights' factor.
TEST_F(SqpfitTest, TheExampleTakesTheSameStepsAtAPowerOfTwoOfItsWeights) {
  const std::string example = readFile(FLUX_EXAMPLES_DIR "/example.ftbl");
  write("example.ftbl", example);
  const fluxtest::ProgramRun unscaled = sqpfit({"example.ftbl"});
  ASSERT_EQ(unscaled.status, 0);
  const std::string status = lineStarting(unscaled.out, "SQP status: ");
  const std::string steps = status.substr(0, status.find(", f = "));
  ASSERT_EQ(steps.rfind("SQP status: converged; ", 0), 0u) << status;
  const double f = std::strtod(status.c_str() + steps.size() + 6, nullptr);
  for (int power : {-450, 450}) {
    SCOPED_TRACE(testing::Message() << "deviations times 2^" << power);
    write("scaled.ftbl", deviationsTimes(example, std::ldexp(1.0, power)));
    const fluxtest::ProgramRun run = sqpfit({"scaled.ftbl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string scaled = lineStarting(run.out, "SQP status: ");
    EXPECT_EQ(scaled.substr(0, steps.size() + 6), steps + ", f = ") << scaled;
    const double fScaled = std::strtod(scaled.c_str() + steps.size() + 6, nullptr);
    EXPECT_NEAR(fScaled / std::ldexp(f, -2 * power), 1.0, 1e-5) << scaled;
    EXPECT_EQ(optimum(run.out), optimum(unscaled.out));
  }
}

// One measurement of the example far more precise than the others: the
// measured flux ack (a free flux) at a deviation of 1e-80, 1e-150 and
// 1e-154 (a weight of 1e308, whose Gauss-Newton matrix 2 J' W J lies beyond
// the largest double), from the file's start and from ack at its measured
// value (a refit from the printed end point), and the label measurement of
// Ala's C1 at 1e-80. The fit moves from its start (f about 1e159 to 1e307
// there) and fits that measurement to its value. ack's row of J is exact:
// once its residual is 0 the rest of f is what the other measurements give,
// and the fit goes on to the optimum of the plain example, its status line
// in normal numbers. Ala's C1 is simulated through the whole network: every
// move of a flux changes it by its rounding at least, which its weight makes
// far more than the rest of f, so the others stay where its fit left them.
TEST_F(SqpfitTest, AMeasurementFarMorePreciseThanTheOthersIsFittedToItsResolution) {
  const std::string example = readFile(FLUX_EXAMPLES_DIR "/example.ftbl");
  write("plain.ftbl", example);
  const fluxtest::ProgramRun plain = sqpfit({"plain.ftbl"});
  ASSERT_EQ(plain.status, 0);
  const std::vector<double> fitted = optimum(plain.out);
  ASSERT_EQ(fitted.size(), 12u);
  const struct {
    const char* from;
    const char* to;
    bool flux;
  } cases[] = {{"\tack\t2.4\t0.2\n", "\tack\t2.4\t1e-80\n", true},
               {"\tack\t2.4\t0.2\n", "\tack\t2.4\t1e-150\n", true},
               {"\tack\t2.4\t0.2\n", "\tack\t2.4\t1e-154\n", true},
               {"\tc1\t0.21003714\t0.02\t", "\tc1\t0.21003714\t1e-80\t", false}};
  for (const auto& c : cases) {
    for (bool atMeasured : {false, true}) {
      if (atMeasured && !c.flux) continue;
      SCOPED_TRACE(testing::Message() << c.to << (atMeasured ? " from ack = 2.4" : ""));
      std::string model = changed(example, c.from, c.to);
      if (atMeasured) model = changed(model, "\t\tack\tF\t2\n", "\t\tack\tF\t2.4\n");
      write("model.ftbl", model);
      const fluxtest::ProgramRun run = sqpfit({"model.ftbl"});
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      const std::string status = lineStarting(run.out, "SQP status: ");
      int steps = 0;
      ASSERT_EQ(std::sscanf(status.c_str(), "SQP status: converged; %d steps", &steps), 1) << status;
      EXPECT_GE(steps, 2) << status;
      const std::size_t first = run.out.find("\nEF: ");
      ASSERT_NE(first, std::string::npos);
      const double atStart = std::strtod(run.out.c_str() + first + 5, nullptr);
      const double f = std::strtod(status.c_str() + status.find(", f = ") + 6, nullptr);
      EXPECT_GT(atStart, atMeasured ? 100.0 : 1e150);
      if (!atMeasured) {
        EXPECT_LT(f, 1e-15 * atStart) << status;
      }
      if (c.flux) {
        const std::vector<double> x = optimum(run.out);
        ASSERT_EQ(x.size(), 12u);
        EXPECT_EQ(x[4], 2.4);
        for (std::size_t j = 0; j < x.size(); ++j)
          EXPECT_NEAR(x[j], fitted[j], 1e-5 * std::max(1.0, std::fabs(fitted[j]))) << j;
        EXPECT_LT(f, 1e-11) << status;
        EXPECT_EQ(status.find("tolerance 0)"), std::string::npos) << status;
      } else {
        ASSERT_FALSE(lastErrors(run.out).empty());
        EXPECT_LT(std::fabs(lastErrors(run.out)[0]), 1e-12);
      }
    }
  }
}

// -m 3 on the two-flux network: the reference is simulated at the optimum
// (3, 2), that is the measured values (0.6, 5); variances 0.01^2 and 0.1^2.
TEST_F(SqpfitTest, MonteCarloRunsWriteTheirLinesAndHistograms) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-m", "3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(count(run.out, "\nSQP status: converged; "), 4);  // the fit and three runs
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "\n\n");
  const std::string file = readFile("split.ftbl.mc_sto");
  const std::vector<std::string> l = lines(file);
  ASSERT_GE(l.size(), 7u);
  EXPECT_EQ(l[0], "NoMeas\tnoMonteCarlo\tnoFreeFlux\tMC Method");
  EXPECT_EQ(l[1], "2\t3\t2\tnormal");
  EXPECT_EQ(l[2], "Dist\tMC_Chi2\tv1__NET\tv2__NET");
  EXPECT_EQ(l[6], "");
  EXPECT_EQ(l[7], "Histogram:");

  // Each run: the deviation from the reference, the perturbed measurements,
  // the uniform start; Dist and MC_Chi2 of its line from that deviation.
  const auto variation = vectorsAfter(run.out, "MeasVariation:\n");
  const auto measured = vectorsAfter(run.out, "\nMeasVect:\n");
  const auto starts = vectorsAfter(run.out, "Monte: Start with :\n", 2);
  ASSERT_EQ(variation.size(), 3u);
  ASSERT_EQ(measured.size(), 3u);
  ASSERT_EQ(starts.size(), 3u);
  const double variance[] = {0.01 * 0.01, 0.1 * 0.1};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const std::vector<double> line = numbers(l[3 + r]);
    ASSERT_EQ(line.size(), 4u) << l[3 + r];
    EXPECT_EQ(l[3 + r].substr(l[3 + r].size() - 2), "  ");
    ASSERT_EQ(variation[r].size(), 2u);
    double dist = 0.0, chi2 = 0.0;
    for (int i = 0; i < 2; ++i) {
      dist += variation[r][i] * variation[r][i];
      chi2 += variation[r][i] * variation[r][i] / variance[i];
    }
    // Six significant digits each: a printed deviation is off by up to 5e-6
    // of itself, its square by 1e-5, the printed sum by 5e-6 more.
    EXPECT_NEAR(line[0], dist, 2e-5 * dist + 1e-12);
    EXPECT_NEAR(line[1], chi2, 2e-5 * chi2 + 1e-12);
    EXPECT_NEAR(measured[r][0] - variation[r][0], 0.6, 1e-5);
    EXPECT_NEAR(measured[r][1] - variation[r][1], 5.0, 1e-4);
    // Two measurements, two free fluxes: each run fits its measurements
    // exactly, v1 / (v1 + v2) = y1 and v1 + v2 = y2.
    EXPECT_NEAR(line[2], measured[r][0] * measured[r][1], 1e-4);
    EXPECT_NEAR(line[2] + line[3], measured[r][1], 1e-4);
    ASSERT_EQ(starts[r].size(), 2u);
    for (double u : starts[r]) {
      EXPECT_GE(u, 0.0);
      EXPECT_LT(u, 1.0);
    }
  }
  // Different draws in different runs.
  EXPECT_NE(variation[0], variation[1]);
  // One histogram of three values per free flux.
  EXPECT_EQ(count(file, "\n\tv1__NET\nMean value : "), 1);
  EXPECT_EQ(count(file, "\n\tv2__NET\nMean value : "), 1);
  int counted = 0;  // the counts of the classes: "<from>\t<to>\t<count>\t\t<bar>"
  for (size_t k = 8; k < l.size(); ++k)
    if (l[k].find("\t\t") != std::string::npos && l[k].find("number") == std::string::npos)
      counted += static_cast<int>(numbers(l[k])[2]);
  EXPECT_EQ(counted, 6);
  EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
}

// hugeequalities.ftbl (tests/data/labelsim): v2 - v3 = 0 and v2 + v3 = 1 with
// every factor and the value the largest double in digits, whose
// elimination overflows. The fit on rows scaled by powers of two is the fit
// of the same equalities written with 1: upt = 12 meets the drain of B.
TEST_F(SqpfitTest, EqualitiesNearTheLargestDoubleAreFittedAsTheSameEqualitiesWithFactors1) {
  const std::string huge = readFile(FLUX_TEST_DATA_DIR "/labelsim/hugeequalities.ftbl");
  const std::string big = "179769313486231570" + std::string(291, '0');
  write("unit.ftbl", changed(changed(huge, big + "*v2-" + big + "*v3", "1*v2-1*v3"),
                             big + "\t" + big + "*v2+" + big + "*v3", "1\t1*v2+1*v3"));
  write("huge.ftbl", huge);
  const fluxtest::ProgramRun unit = sqpfit({"unit.ftbl"});
  const fluxtest::ProgramRun scaled = sqpfit({"huge.ftbl"});
  EXPECT_EQ(unit.status, 0);
  EXPECT_EQ(scaled.status, 0);
  EXPECT_EQ(scaled.err, "");
  const std::vector<double> x = optimum(scaled.out);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0], 12.0, 1e-5);
  EXPECT_EQ(x, optimum(unit.out));
  EXPECT_EQ(lineStarting(scaled.out, "SQP status: "), lineStarting(unit.out, "SQP status: "));
}

// The figures of a text that are not finite numbers ("inf", "-nan", ...):
// its words between blanks, tabs and line ends, as the streams write them.
std::vector<std::string> figuresNotFinite(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const std::string bare = word[0] == '-' || word[0] == '+' ? word.substr(1) : word;
    if (bare == "inf" || bare == "nan") found.push_back(word);
  }
  return found;
}

// Deviations of 1.3e154 are accepted, and about a third of their
// perturbations lie above 1.34e154, whose squares overflow: MC_Chi2 is the
// sum of the squared perturbations in deviations all the same, Dist their
// sum of squares (above the largest double where it is), and no output shows
// a figure that is not finite. Twenty runs of two measurements: the chance
// that no perturbation overflows is below 1e-6.
TEST_F(SqpfitTest, MonteCarloRunsOfDeviationsNearTheLargestAcceptedStayFinite) {
  const double sigma = 1.3e154;
  write("split.ftbl", changed(changed(split(), "\tout_b\t5\t0.1", "\tout_b\t5\t1.3e154"),
                              "\t1\t0.6\t0.01\t#1x", "\t1\t0.6\t1.3e154\t#1x"));
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-m", "20"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string file = readFile("split.ftbl.mc_sto");
  EXPECT_EQ(figuresNotFinite(file), std::vector<std::string>{});
  EXPECT_EQ(figuresNotFinite(run.out), std::vector<std::string>{});
  EXPECT_EQ(figuresNotFinite(readFile("out.fimprove.donlp2.txt")), std::vector<std::string>{});

  const std::vector<std::string> l = lines(file);
  const auto variation = vectorsAfter(run.out, "MeasVariation:\n");
  ASSERT_EQ(variation.size(), 20u);
  ASSERT_GE(l.size(), 23u);
  int overflowing = 0;
  for (int r = 0; r < 20; ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(variation[r].size(), 2u);
    long double dist = 0.0L;
    double chi2 = 0.0;
    for (double d : variation[r]) {
      dist += static_cast<long double>(d) * d;
      chi2 += (d / sigma) * (d / sigma);
      if (std::fabs(d) > 1.35e154) ++overflowing;
    }
    char* end = nullptr;
    const long double printedDist = std::strtold(l[3 + r].c_str(), &end);
    const double printedChi2 = std::strtod(end, nullptr);
    EXPECT_NEAR(static_cast<double>(printedDist / dist), 1.0, 2e-5) << l[3 + r];
    EXPECT_NEAR(printedChi2, chi2, 2e-5 * chi2) << l[3 + r];
  }
  EXPECT_GT(overflowing, 0);
}

TEST_F(SqpfitTest, BootstrapRunsPerturbTheMeasuredValues) {
  // With v1 <= 2 the fit cannot meet the measurements (0.6, 5): the values
  // simulated at its optimum differ from them. Normal runs perturb the
  // simulated values, bootstrap runs the measured ones.
  write("split.ftbl", changed(split(), "\t\t0\t<=\tv1\n", "\t\t0\t<=\tv1\n\t\t2\t>=\tv1\n"));
  for (const bool bootstrap : {false, true}) {
    SCOPED_TRACE(bootstrap ? "bootstrap" : "normal");
    std::vector<std::string> args{"split.ftbl", "-m", "2"};
    if (bootstrap) args.push_back("-bootstrap");
    const fluxtest::ProgramRun run = sqpfit(args);
    EXPECT_EQ(run.status, 0);
    const std::string name = bootstrap ? "split.ftbl.bs_sto" : "split.ftbl.mc_sto";
    const std::vector<std::string> l = lines(readFile(name));
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[1], bootstrap ? "2\t2\t2\tbootstrap_mc" : "2\t2\t2\tnormal");
    const auto variation = vectorsAfter(run.out, "MeasVariation:\n");
    const auto measured = vectorsAfter(run.out, "\nMeasVect:\n");
    ASSERT_EQ(variation.size(), 2u);
    ASSERT_EQ(measured.size(), 2u);
    for (int r = 0; r < 2; ++r) {
      const double enrichment = measured[r][0] - variation[r][0];
      const double drain = measured[r][1] - variation[r][1];
      if (bootstrap) {
        EXPECT_NEAR(enrichment, 0.6, 1e-5);
        EXPECT_NEAR(drain, 5.0, 1e-4);
      } else {
        // At the optimum v1 = 2: the simulated enrichment is 2 / drain.
        EXPECT_GT(std::fabs(enrichment - 0.6), 0.01);
        EXPECT_NEAR(enrichment, 2.0 / drain, 1e-5);
      }
    }
    std::filesystem::remove(name);
  }
}

TEST_F(SqpfitTest, UniformStartsOutsideTheInequalitiesAreMoved) {
  // v1 >= 2: every uniform start in [0, 1) lies outside.
  write("split.ftbl", changed(split(), "\t\t0\t<=\tv1", "\t\t2\t<=\tv1"));
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-m", "2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The start of the fit (v1 = 1 in the file) and those of both runs.
  EXPECT_EQ(count(run.out, "\nStart point moved by "), 3);
  EXPECT_EQ(count(run.out, "\nSQP status: converged; "), 3);
  EXPECT_EQ(run.out.find("testFluxConstrains failed"), std::string::npos);
  const std::vector<std::string> l = lines(readFile("split.ftbl.mc_sto"));
  ASSERT_GE(l.size(), 5u);
  for (int r = 0; r < 2; ++r) EXPECT_GE(numbers(l[3 + r])[2], 2.0);
}

TEST_F(SqpfitTest, NegativeRunCountIsRefusedBeforeAnyWork) {
  write("split.ftbl", split());
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-m", "-1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "sqpfit: the number of monte carlo games (-m) must not be negative: -1\n");
  EXPECT_FALSE(std::filesystem::exists("split.ftbl.flx"));
}

TEST_F(SqpfitTest, AResultFileThatCannotBeWrittenEndsWithStatus3BeforeTheRuns) {
  write("split.ftbl", split());
  std::filesystem::create_directory("split.ftbl.mc_sto");
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl", "-m", "2"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "sqpfit: cannot write file 'split.ftbl.mc_sto': Is a directory\n");
  EXPECT_NE(run.out.find("\nOptimal position:\n"), std::string::npos);
  EXPECT_EQ(run.out.find("Monte: Start with :"), std::string::npos);
}

// Logs and MATLAB files on a full device: each said once on standard error;
// the fit stands.
TEST_F(SqpfitTest, LogsAndMatlabFilesOnAFullDeviceAreSaid) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("split.ftbl", split());
  for (const char* name : {"out.fimprove.donlp2.txt", "out.residuumscanner.txt", "feqm_whole.m"})
    std::filesystem::create_symlink("/dev/full", name);
  const fluxtest::ProgramRun run = sqpfit({"split.ftbl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "sqpfit: cannot write file 'feqm_whole.m': No space left on device\n"
            "sqpfit: cannot write file 'out.fimprove.donlp2.txt': No space left on device\n"
            "sqpfit: cannot write file 'out.residuumscanner.txt': No space left on device\n");
  EXPECT_NE(run.out.find("\nSQP status: converged; "), std::string::npos);
  EXPECT_NE(run.out.find("\nOptimal position:\n"), std::string::npos);
}

}  // namespace
