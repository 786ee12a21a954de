// The smoothing factor -a of the four model programs as whole programs. The
// smoothing takes alpha only through its square, so a negative value acts as
// its size: every output is that of the positive value, but for the
// command-line echo, which shows the value as given. A value too small to
// smooth at the size of the model's fluxes acts as 0. A text that is no
// finite number is refused by the option parser: exit status 1 before the
// model file is read, nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"
#include "tests/programs/programtext.h"

namespace {

using fluxtest::commandEcho;
using fluxtest::readFile;
using fluxtest::withoutTimings;

class SmoothingOptionTest : public fluxtest::ProgramTest {
 protected:
  // A run and the files it wrote (their text without clock readings); the
  // files are removed afterwards, all but the model file.
  struct Result {
    fluxtest::ProgramRun run;
    std::map<std::string, std::string> files;
  };
  Result runWith(const char* path, const char* program, const std::string& model,
                 const std::vector<std::string>& args) {
    Result r;
    r.run = fluxtest::runProgram(path, program, args);
    r.run.out = withoutTimings(r.run.out);
    for (const std::string& name : files())
      if (name != model) r.files[name] = withoutTimings(readFile(name));
    removeAllBut({model});
    return r;
  }
};

TEST_F(SmoothingOptionTest, ANonFiniteSmoothingFactorExitsWith1BeforeTheModelIsRead) {
  write("m.ftbl", readFile(FLUX_TEST_DATA_DIR "/frontend/small.ftbl"));
  struct Case {
    const char* path;
    const char* program;
    const char* alpha;
    const char* out;
  } cases[] = {
      {SQPFIT_PROGRAM, "sqpfit", "nan",
       "ERROR: sqpfit m.ftbl -a nan \n"
       "                        ^^^ invalid -a alpha argument\n"},
      {ESFIT_PROGRAM, "esfit", "inf",
       "ERROR: esfit m.ftbl -a inf \n"
       "                       ^^^ invalid -a alpha argument\n"},
      {LINSTAT_PROGRAM, "linstat", "1e400",
       "ERROR: linstat m.ftbl -a 1e400 \n"
       "                         ^^^^^ invalid -a alpha argument\n"},
      {LABELSIM_PROGRAM, "labelsim", "-inf",
       "ERROR: labelsim m.ftbl -a -inf \n"
       "                          ^^^^ invalid -a alpha argument\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run =
        fluxtest::runProgram(c.path, c.program, {"m.ftbl", "-a", c.alpha});
    EXPECT_EQ(run.status, 1) << c.program << " " << c.alpha;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(files(), std::set<std::string>{"m.ftbl"}) << c.program << " " << c.alpha;
  }
}

// sqpfit, linstat and labelsim at -a -0.01 and at -a 0.01: the same exit
// status, standard output (the echo aside), standard error and files; at
// -a 0 the output differs, so the factor is in use.
TEST_F(SmoothingOptionTest, ANegativeSmoothingFactorActsAsItsSize) {
  const std::string fit = readFile(FLUX_TEST_DATA_DIR "/esfit/split.ftbl");
  const std::string statistics = readFile(FLUX_TEST_DATA_DIR "/linstat/split.ftbl");
  struct Case {
    const char* path;
    const char* program;
    const std::string& model;
    bool echo;  // whether the program echoes its command line
  } cases[] = {
      {SQPFIT_PROGRAM, "sqpfit", fit, false},
      {LINSTAT_PROGRAM, "linstat", statistics, true},
      {LABELSIM_PROGRAM, "labelsim", fit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    write("m.ftbl", c.model);
    const Result plain = runWith(c.path, c.program, "m.ftbl", {"m.ftbl", "-a", "0"});
    const Result positive = runWith(c.path, c.program, "m.ftbl", {"m.ftbl", "-a", "0.01"});
    const Result negative = runWith(c.path, c.program, "m.ftbl", {"m.ftbl", "-a", "-0.01"});
    EXPECT_EQ(positive.run.status, 0);
    EXPECT_EQ(negative.run.status, 0);
    EXPECT_EQ(negative.run.err, positive.run.err);
    // Standard output after the echo, which shows the value as given.
    auto afterEcho = [&c](const Result& r, const char* alpha) {
      if (!c.echo) return r.run.out;
      const std::string echo = commandEcho(c.program, {"m.ftbl", "-a", alpha});
      EXPECT_EQ(r.run.out.compare(0, echo.size(), echo), 0) << alpha;
      return r.run.out.substr(echo.size());
    };
    EXPECT_EQ(afterEcho(negative, "-0.01"), afterEcho(positive, "0.01"));
    EXPECT_EQ(negative.files, positive.files);
    EXPECT_FALSE(negative.files.empty());
    EXPECT_NE(afterEcho(plain, "0"), afterEcho(positive, "0.01"));
  }
}

// kink.ftbl: at -a 0 the fit ends on the kink of the reversible r, its net
// flux 0, in two steps. A factor of at most 1e-10 of the size of the model's
// net fluxes (1 here) smooths nothing: sqpfit's output and files are those of
// -a 0 (a factor whose square is 0 too), and so are linstat's, but for its
// echo, at r = 1e-11, within such a factor of the kink, where a smoothing
// would change the derivatives. From 1e-9 on the fit is smoothed and ends
// "converged" near the kink, r off it by less than alpha, f the same to its
// printed digits.
TEST_F(SmoothingOptionTest, AFactorBelowTheResolutionOfTheFluxesActsAs0) {
  const std::string kink = readFile(FLUX_TEST_DATA_DIR "/sqpfit/kink.ftbl");
  auto optimum = [](const std::string& out) {
    const size_t at = out.find("\nOptimal position:\n");
    return at == std::string::npos ? -1.0 : std::strtod(out.c_str() + at + 19, nullptr);
  };
  write("m.ftbl", kink);
  const Result plain = runWith(SQPFIT_PROGRAM, "sqpfit", "m.ftbl", {"m.ftbl", "-a", "0"});
  EXPECT_EQ(plain.run.status, 0);
  const std::string status =
      "\nSQP status: converged; 2 steps, 2 objective and 2 gradient evaluations, f = 49.1474, ";
  EXPECT_NE(plain.run.out.find(status), std::string::npos);
  EXPECT_EQ(optimum(plain.run.out), 0.0);
  for (const char* alpha : {"1e-320", "1e-16", "-1e-16", "5e-11"}) {
    SCOPED_TRACE(alpha);
    const Result r = runWith(SQPFIT_PROGRAM, "sqpfit", "m.ftbl", {"m.ftbl", "-a", alpha});
    EXPECT_EQ(r.run.status, plain.run.status);
    EXPECT_EQ(r.run.out, plain.run.out);
    EXPECT_EQ(r.run.err, plain.run.err);
    EXPECT_EQ(r.files, plain.files);
  }
  const Result smoothed = runWith(SQPFIT_PROGRAM, "sqpfit", "m.ftbl", {"m.ftbl", "-a", "1e-9"});
  EXPECT_EQ(smoothed.run.status, 0);
  EXPECT_NE(smoothed.run.out.find("\nSQP status: converged; "), std::string::npos);
  EXPECT_NE(smoothed.run.out.find(", f = 49.1474, "), std::string::npos);
  EXPECT_EQ(smoothed.run.out.find(status), std::string::npos);
  EXPECT_GT(std::fabs(optimum(smoothed.run.out)), 0.0);
  EXPECT_LT(std::fabs(optimum(smoothed.run.out)), 1e-9);

  const std::string net = "\tr\tF\t0.3\n";
  const size_t at = kink.find(net);
  ASSERT_NE(at, std::string::npos);
  write("m.ftbl", std::string(kink).replace(at, net.size(), "\tr\tF\t1e-11\n"));
  const Result statistics = runWith(LINSTAT_PROGRAM, "linstat", "m.ftbl", {"m.ftbl", "-a", "0"});
  const Result tiny = runWith(LINSTAT_PROGRAM, "linstat", "m.ftbl", {"m.ftbl", "-a", "5e-11"});
  EXPECT_EQ(statistics.run.status, 0);
  EXPECT_EQ(tiny.run.status, 0);
  EXPECT_EQ(tiny.run.err, statistics.run.err);
  const std::string echo0 = commandEcho("linstat", {"m.ftbl", "-a", "0"});
  const std::string echoTiny = commandEcho("linstat", {"m.ftbl", "-a", "5e-11"});
  ASSERT_EQ(statistics.run.out.compare(0, echo0.size(), echo0), 0);
  ASSERT_EQ(tiny.run.out.compare(0, echoTiny.size(), echoTiny), 0);
  EXPECT_EQ(tiny.run.out.substr(echoTiny.size()), statistics.run.out.substr(echo0.size()));
  EXPECT_EQ(tiny.files, statistics.files);
  EXPECT_FALSE(tiny.files.empty());
}

// esfit draws its population from the clock: the value of its start
// individual, the model file's free fluxes, is that of the positive factor.
TEST_F(SmoothingOptionTest, ANegativeSmoothingFactorGivesEsfitTheValueOfItsSize) {
  write("m.ftbl", readFile(FLUX_TEST_DATA_DIR "/esfit/split.ftbl"));
  std::map<std::string, std::string> start;
  for (const char* alpha : {"0", "0.01", "-0.01"}) {
    const fluxtest::ProgramRun run = fluxtest::runProgram(
        ESFIT_PROGRAM, "esfit", {"m.ftbl", "-a", alpha, "-ng", "0", "-np", "1"});
    EXPECT_EQ(run.status, 0) << alpha;
    EXPECT_EQ(run.err, "") << alpha;
    const size_t seed = run.out.find("\nsrand seed: ");
    ASSERT_NE(seed, std::string::npos) << alpha;
    const size_t begin = run.out.rfind('\n', seed - 1);
    start[alpha] = run.out.substr(begin + 1, seed - begin - 1);
    removeAllBut({"m.ftbl"});
  }
  EXPECT_EQ(start["-0.01"], start["0.01"]);
  EXPECT_NE(start["0"], start["0.01"]);
}

}  // namespace
