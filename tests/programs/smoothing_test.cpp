// The smoothing factor -a of the four model programs as whole programs: a
// negative value is refused in one line on standard error, a text that is no
// finite number by the option parser; either way exit status 1 before the
// model file is read, nothing written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"

namespace {

class SmoothingOptionTest : public fluxtest::ProgramTest {};

TEST_F(SmoothingOptionTest, ANegativeOrNonFiniteSmoothingFactorExitsWith1BeforeTheModelIsRead) {
  write("m.ftbl", fluxtest::readFile(FLUX_TEST_DATA_DIR "/frontend/small.ftbl"));
  struct Case {
    const char* path;
    const char* program;
    const char* alpha;
    const char* out;
    const char* err;
  } cases[] = {
      {SQPFIT_PROGRAM, "sqpfit", "-1", "",
       "sqpfit: the smoothing factor (-a) must be a finite number not below 0: -1\n"},
      {SQPFIT_PROGRAM, "sqpfit", "-1e-300", "",
       "sqpfit: the smoothing factor (-a) must be a finite number not below 0: -1e-300\n"},
      {SQPFIT_PROGRAM, "sqpfit", "nan",
       "ERROR: sqpfit m.ftbl -a nan \n"
       "                        ^^^ invalid -a alpha argument\n",
       ""},
      {ESFIT_PROGRAM, "esfit", "-0.001", "",
       "esfit: the smoothing factor (-a) must be a finite number not below 0: -0.001\n"},
      {ESFIT_PROGRAM, "esfit", "inf",
       "ERROR: esfit m.ftbl -a inf \n"
       "                       ^^^ invalid -a alpha argument\n",
       ""},
      {LINSTAT_PROGRAM, "linstat", "-2.5", "Called by command line:\nlinstat m.ftbl -a -2.5 \n",
       "linstat: the smoothing factor (-a) must be a finite number not below 0: -2.5\n"},
      {LINSTAT_PROGRAM, "linstat", "1e400",
       "ERROR: linstat m.ftbl -a 1e400 \n"
       "                         ^^^^^ invalid -a alpha argument\n",
       ""},
      {LABELSIM_PROGRAM, "labelsim", "-1", "Called by command line:\nlabelsim m.ftbl -a -1 \n",
       "labelsim: the smoothing factor (-a) must be a finite number not below 0: -1\n"},
      {LABELSIM_PROGRAM, "labelsim", "-inf",
       "ERROR: labelsim m.ftbl -a -inf \n"
       "                          ^^^^ invalid -a alpha argument\n",
       ""},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run =
        fluxtest::runProgram(c.path, c.program, {"m.ftbl", "-a", c.alpha});
    EXPECT_EQ(run.status, 1) << c.program << " " << c.alpha;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(files(), std::set<std::string>{"m.ftbl"}) << c.program << " " << c.alpha;
  }
}

}  // namespace
