// Whole FLX files through the test program flxdump: the dump of a file with
// every section, the dump read back, and whole-file faults with their texts.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/misc/testutil.h"

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = std::string(FLUX_TEST_DATA_DIR) + "/flxdata/";

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, which
// the tests guard against with ASSERT_FALSE on empty.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode keeps the bytes exact, so a dump written back is read unchanged.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

struct DumpRun {
  std::string out;
  int exitCode;
};

// Runs flxdump on a file and collects its standard output and exit code.
DumpRun flxdump(const fs::path& file) {
  // The path is wrapped in single quotes for the shell, so spaces in the temporary folder pass
  // through.
  const std::string cmd = std::string(FLXDUMP_PATH) + " '" + file.string() + "'";
  // popen captures standard output only; anything flxdump writes to standard error does not reach
  // out.
  FILE* pipe = popen(cmd.c_str(), "r");
  // exitCode stays -1 when the pipe cannot be opened or the program does not exit normally, e.g.
  // when a signal ends it.
  DumpRun r{"", -1};
  if (pipe == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

using WholeFile = fluxtest::TempDirTest;

// The line the option parser prints first; it leads every successful dump and also the error
// output of the two mutation cases that break the final brace.
const char kDebugLine[] = "DEBUG: FLXOptions::FLXOptions(String, err): _alphaSetToOne: 1\n";

TEST_F(WholeFile, DumpMatchesAndParsesAgain) {
  const DumpRun first = flxdump(kDataDir + "whole_all.flx");
  EXPECT_EQ(first.exitCode, 0);
  const std::string expected = readFile(kDataDir + "whole_all.dump");
  ASSERT_FALSE(expected.empty());
  // The whole dump, debug line included, must match the stored .dump file byte for byte.
  EXPECT_EQ(first.out, expected);

  // The dump proper follows the parser's DEBUG line; read it back.
  ASSERT_EQ(first.out.compare(0, sizeof kDebugLine - 1, kDebugLine), 0);
  // sizeof counts the terminating NUL, so the - 1 gives the line's length.
  writeFile(_dir / "again.flx", first.out.substr(sizeof kDebugLine - 1));
  const DumpRun second = flxdump(_dir / "again.flx");
  EXPECT_EQ(second.exitCode, 0);
  // Reading the dump back must give the same output again, so the dump is a fixed point of
  // parse-and-print.
  EXPECT_EQ(second.out, first.out);
}

// An unopenable file gives exit code 2, and after the open message comes the error for the empty
// text: its first '{' is missing.
TEST_F(WholeFile, MissingFile) {
  const DumpRun r = flxdump(_dir / "none.flx");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "Error by opening file '" + (_dir / "none.flx").string() +
                       "'!\n\nGENERAL: '{' missing\n");
}

// An endless input of NUL bytes: every byte read counts against the size
// limit, so the read ends (after 2^31 - 1 bytes) as for an unreadable file.
TEST_F(WholeFile, EndlessNulInputIsUnreadable) {
  const DumpRun r = flxdump("/dev/zero");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "Error by opening file '/dev/zero'!\n\nGENERAL: '{' missing\n");
}

// Each case replaces one snippet of whole_all.flx and expects exit code 2 with exactly the given
// output; only the two cases that break the final brace print the debug line first.
TEST_F(WholeFile, MutationsGiveTheirErrorTexts) {
  const std::string original = readFile(kDataDir + "whole_all.flx");
  ASSERT_FALSE(original.empty());
  const struct {
    const char* from;
    const char* to;
    std::string out;
  } cases[] = {
      {"{\n  PROJECT", "\n  PROJECT", "GENERAL: '{' missing\n"},
      {"POOLS :=", "POOL :=", "GENERAL: 'POOLS' missing\n"},
      {"OPTIONS :=", "OPTIONS =", "OPTIONS: ':=' missing\n"},
      {"  };\n};\n", "  };\n}\n", kDebugLine + std::string("GENERAL: '}' missing\n")},
      {"  };\n};\n", "  };\n}}\n", kDebugLine + std::string("GENERAL: ';' missing\n")},
      {"out := R > , abc > ;\n  };", "out := R > , abc > ;\n  }", "EQUATIONS: ';' missing\n"},
      {"COMMENT = every section once;", "COMMENT", "PROJECT:COMMENT: '=' missing\n"},
      {"upt := Glc_in > Glc", "upt := Glc_in + > Glc", "EQUATION #1:'+' last sign\n"},
      {"v1 := Glc > P + Q , abc", "v1 := Glc > P + Q abc", "EQUATION #2: ',' missing\n"},
      {"v2 := P + Q > R , a + bc > abc", "v2 := P + Q > R , abc > abc",
       "EQUATION #3: number of atom strings differs from number of metabolites\n"},
      {"c1 := 2*upt - v1 = 0 ;", "c1 := 2*upt - v1 ;",
       "NETFLUXES: CONSTRAINTS: CONSTRAINT #1: '=' missing\n"},
      {"    {\n    };\n    FREE", "    {\n    }\n    FREE",
       "XCHFLUXES: INEQUALITIES: ';' missing\n"},
      {"ISOTOPOMERS := { #100", "ISOTOPOMERS = { #100",
       ": METABOLITE: Glc_in: SIMULATION: ISOTOPOMER: ':=' missing\n"},
      {"$x1x = 0 ; };\n        };", "$x1x = 0 ; };\n        }",
       ": METABOLITE: Glc_in: SIMULATION: CUMOMERS:: ';' missing\n"},
      {"SIZE := 2.5 +- 0.1 ;", "SIZE = 2.5 +- 0.1 ;",
       ": METABOLITE: P: METAMEASUREMENT: SIZE: ':=' missing\n"},
      {"lp := P#1 = 0.55", "lp := P#1 0.55",
       ": METABOLITE: P: METAMEASUREMENT: LABELS: LABEL #1: '=' missing\n"},
      {"ip := 0.5#1 - #0 = 0.1", "ip := 0.5#1 - #0 : 0.1",
       ": METABOLITE: P: METAMEASUREMENT: ISOTOPOMERS: ISOMEASUREMENT #1: '=' missing\n"},
      {"$1 = 0.3 +- 0.01 ;", "$1 0.3 +- 0.01 ;",
       ": METABOLITE: P: METAMEASUREMENT: CUMOMERS: CUMOMERS: g1: CUFLXEASUREMENT #1: '=' "
       "missing\n"},
      {"#1 = 0.4 ;", "#1 ;",
       ": METABOLITE: P: METAMEASUREMENT: CUMOMERS: CUMOMERS: g2: CUFLXEASUREMENT #2: '=' "
       "missing\n"},
      {"Q := { };", "Q := ;", ": METABOLITE: Q: '{' missing\n"},
      {"COMBINED_EDUCTS = 1 ;", "COMBINED_EDUCTS = 2 ;",
       "OPTIONS:COMBINED_EDUCTS: missing 0 or 1 and/or ;\n"},
      {"CALC_UNMARKED_INPUT_ISO = 0", "CALC_UNMARKED_INPUT_ISO : 0",
       "OPTIONS:CALC_UNMARKED_INPUT_ISO: '=' missing\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::string text = original;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    // The snippet must occur exactly once; otherwise the replacement could land on a different
    // occurrence.
    ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "snippet not unique";
    text.replace(at, std::string(c.from).size(), c.to);
    writeFile(_dir / "mutated.flx", text);
    const DumpRun r = flxdump(_dir / "mutated.flx");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
