// The front end of the model programs, piece by piece: the command line, the
// FTBL check and its report, the FTBL road with its FLX file, the FLX road and
// the model step with its dumps. The whole programs are tested in
// tests/programs/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "argtable/argtable.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxread.h"
#include "frontend/commandline.h"
#include "frontend/flxroad.h"
#include "frontend/frontendoptions.h"
#include "frontend/ftblcheck.h"
#include "frontend/ftblroad.h"
#include "frontend/modelstep.h"
#include "tests/misc/testutil.h"

namespace {

using fluxtest::readFile;
using fluxtest::str;

// small.ftbl: a clean network of six reactions.
std::string small() { return readFile(FLUX_TEST_DATA_DIR "/frontend/small.ftbl"); }

// small.ftbl with the first occurrence of from replaced by to.
std::string changed(const std::string& from, const std::string& to) {
  std::string text = small();
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The checker's debug lists of small.ftbl, complete.
const char* const kDebugLists =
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

const char* const kSyntaxError =
    "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n";
const char* const kSyntaxWarning = "SYN_0012::::NOTES is not a valid block.\n";
const char* const kSemanticWarning =
    "CON_0403:FLUX_MEASUREMENTS:FLUX_NAME#1:DEVIATION entry is (nearly) equal to zero.\n";

// A wrong NETWORK header: one syntax error.
std::string withSyntaxError() { return changed("\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"); }
// An unknown block: one syntax warning and nothing else.
std::string withSyntaxWarning() { return small() + "NOTES\n\tnothing to say\n"; }
// A flux measurement without deviation: one warning of the semantic checks.
std::string withSemanticWarning() { return changed("out_co2\t1\t0.1", "out_co2\t1\t0"); }

class FrontEndTest : public fluxtest::TempDirTest {
 protected:
  void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The FTBL road on net.ftbl (holding text) with the given -oflx value.
  bool road(const std::string& text, const char* oflx = "") {
    write("net.ftbl", text);
    FrontEndOptions o;
    o.FTBLFileName = "net.ftbl";
    o.OFLXFileName = oflx;
    _out.str("");
    _err.str("");
    const FTBLRoad ftbl(o.FTBLFileName);
    _text = ftbl.text();
    return ftbl.finish("prog", o, _out, _err);
  }
  std::ostringstream _out, _err;
  String _text;
};

TEST_F(FrontEndTest, CommandLineGivesUsageOptionErrorsOrTheEcho) {
  FrontEndOptions o;
  ArgTable table{frontEndRow(FrontEndRow::ModelFile, o), frontEndRow(FrontEndRow::FlxFormat, o),
                 frontEndRow(FrontEndRow::Alpha, o)};
  struct Case {
    std::vector<const char*> argv;
    CommandLineEcho echo;
    bool goesOn;
    int status;
    const char* out;
  } cases[] = {
      {{"./prog"},
       CommandLineEcho::On,
       false,
       0,
       "./prog  Network-Model-Filename [-flx] [-a alpha]\n"
       "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n"
       "   -flx\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).\n"
       "   -a alpha\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.\n"
       "\n"},
      {{"prog", "net.ftbl", "-flx", "-flx"},
       CommandLineEcho::On,
       false,
       1,
       "ERROR: prog net.ftbl -flx -flx \n"
       "                          ^^^^ repeat tag\n"},
      {{"prog", "my net.ftbl", "-a", "0.5"},
       CommandLineEcho::On,
       true,
       0,
       "Called by command line:\nprog 'my net.ftbl' -a 0.5 \n"},
      {{"prog", "net.ftbl"}, CommandLineEcho::Off, true, 0, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    int status = -1;
    EXPECT_EQ(
        readCommandLine(table, static_cast<int>(c.argv.size()), c.argv.data(), c.echo, out, status),
        c.goesOn)
        << c.out;
    EXPECT_EQ(status, c.status) << c.out;
    EXPECT_EQ(out.str(), c.out);
  }
  EXPECT_EQ(str(o.FTBLFileName), "net.ftbl");
}

// The smoothing factor: any finite value goes on (a negative one acts as its
// size); a non-finite one is refused in one line. (The option parser already
// refuses the texts of non-finite numbers; the check holds for any value.)
TEST(FrontEndOptions, ANonFiniteSmoothingFactorIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double alpha;
    const char* err;  // empty: usable
  } cases[] = {
      {0.0, ""},
      {-0.0, ""},
      {1e-320, ""},
      {1e300, ""},
      {-1.0, ""},
      {-1e-300, ""},
      {-1e300, ""},
      {inf, "prog: the smoothing factor (-a) must be a finite number: inf\n"},
      {-inf, "prog: the smoothing factor (-a) must be a finite number: -inf\n"},
      {std::numeric_limits<double>::quiet_NaN(),
       "prog: the smoothing factor (-a) must be a finite number: nan\n"},
  };
  for (const Case& c : cases) {
    FrontEndOptions o;
    o.alpha = c.alpha;
    EXPECT_EQ(o.refusal("prog"), c.err) << c.alpha;
  }
}

TEST_F(FrontEndTest, ASyntaxErrorStopsWithTheReportEveryLineTwice) {
  EXPECT_FALSE(road(withSyntaxError()));
  EXPECT_EQ(_out.str(), std::string("Error Messages:\n") + kSyntaxError + kSyntaxError +
                            "\n"
                            "Warning Messages:\n"
                            "\n"
                            "Debug Information:\n"
                            "\n");
  EXPECT_EQ(_err.str(), "");
  EXPECT_EQ(files(), std::vector<std::string>{"net.ftbl"});
}

TEST_F(FrontEndTest, ASingleSyntaxWarningStopsTheRoadToo) {
  EXPECT_FALSE(road(withSyntaxWarning()));
  EXPECT_EQ(_out.str(), std::string("Error Messages:\n"
                                    "\n"
                                    "Warning Messages:\n") +
                            kSyntaxWarning + kSyntaxWarning +
                            "\n"
                            "Debug Information:\n" +
                            kDebugLists + "\n");
  EXPECT_EQ(files(), std::vector<std::string>{"net.ftbl"});
}

TEST_F(FrontEndTest, ASemanticErrorStopsWithTheCheckersLinesOnce) {
  // v4 makes E, a metabolite that nothing takes: an output metabolite, but
  // v4 has two products.
  EXPECT_FALSE(road(changed("v4\tB\t\tD", "v4\tB\t\tE")));
  EXPECT_EQ(_out.str(),
            "Error Messages:\n"
            "CON_0110:NETWORK:FLUX_NAME#4:PRODUCT_2: Error occured in flux v4. E is an output "
            "metabolite. An output flux must not have an EDUCT_2 or a PRODUCT_2.\n"
            "\n"
            "Warning Messages:\n"
            "\n"
            "Debug Information:\n"
            "input metabolites: \n"
            "  [A_in, 3]\n"
            "output metabolites:\n"
            "  [CO2_out, 1]\n"
            "  [D_out, 2]\n"
            "  [E, 2]\n"
            "fluxes:\n"
            "  [out_co2, 6]\n"
            "  [out_d, 5]\n"
            "  [upt, 1]\n"
            "  [v2, 2]\n"
            "  [v3, 3]\n"
            "  [v4, 4]\n"
            "\n");
}

TEST_F(FrontEndTest, ASemanticWarningAlonePassesAndWritesTheFLXFile) {
  FTBLCheck check(String("missing.ftbl"));  // the reader's line goes to standard output
  EXPECT_TRUE(check.stopsModelProgram());

  write("net.ftbl", withSemanticWarning());
  FTBLCheck warned(String("net.ftbl"));
  EXPECT_TRUE(warned.checkAllPassed());
  EXPECT_EQ(str(warned.checker().warningMessages()), kSemanticWarning);
  EXPECT_FALSE(warned.stopsModelProgram());
  EXPECT_TRUE(warned.stopsConversion());  // tabtrans stops on it
  EXPECT_EQ(str(warned.messageSections(false)),
            std::string("Error Messages:\n\nWarning Messages:\n") + kSemanticWarning + "\n");

  const mode_t oldMask = ::umask(002);
  EXPECT_TRUE(road(withSemanticWarning()));
  ::umask(oldMask);
  EXPECT_EQ(_out.str(), "");
  EXPECT_EQ(_err.str(), "");
  EXPECT_EQ(files(), (std::vector<std::string>{"net.ftbl", "net.ftbl.flx"}));
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.flx"), 0664);
  // The file keeps the converter's layout; the text handed on has no white
  // space and is what the FLX reader makes of the file.
  const std::string flx = readFile("net.ftbl.flx");
  EXPECT_EQ(flx.substr(0, 30), "{\n   PROJECT:=\n   {\n      NAME");
  EXPECT_EQ(flx.substr(flx.size() - 3), "\n};");
  EXPECT_EQ(str(_text), str(FLXReader(String("net.ftbl.flx")).read()));
  EXPECT_EQ(str(_text).find_first_of(" \t\n"), std::string::npos);
  EXPECT_EQ(str(_text).substr(0, 22), "{PROJECT:={NAME=small;");
}

TEST_F(FrontEndTest, OflxNamesTheFLXFileAndAnUnwritableFileCostsOneLine) {
  ASSERT_TRUE(road(small()));
  const std::string defaultFile = readFile("net.ftbl.flx");
  std::filesystem::remove("net.ftbl.flx");

  EXPECT_TRUE(road(small(), "out.flx"));
  EXPECT_EQ(files(), (std::vector<std::string>{"net.ftbl", "out.flx"}));
  EXPECT_EQ(readFile("out.flx"), defaultFile);
  const std::string text = str(_text);

  EXPECT_TRUE(road(small(), "nodir/out.flx"));
  EXPECT_EQ(_out.str(), "");
  EXPECT_EQ(_err.str(), "prog: cannot write file 'nodir/out.flx': No such file or directory\n");
  EXPECT_EQ(str(_text), text);  // the run goes on with the text in memory
}

TEST_F(FrontEndTest, OutputNamesThatNameTheInputOrOneFileAreRefused) {
  write("net.ftbl", small());
  std::filesystem::create_symlink("net.ftbl", "link.flx");
  FrontEndOptions o;
  o.FTBLFileName = "net.ftbl";
  EXPECT_EQ(str(flxOutputName(o)), "net.ftbl.flx");
  o.OFLXFileName = "o.flx";
  EXPECT_EQ(str(flxOutputName(o)), "o.flx");

  std::ostringstream err;
  EXPECT_TRUE(outputsAreDistinct(err, "prog", {"net.ftbl"}, {"net.ftbl.flx", "x.rep"}));
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(outputsAreDistinct(err, "prog", {"net.ftbl"}, {"x.rep", "./net.ftbl", "net.ftbl"}));
  EXPECT_EQ(err.str(),
            "prog: output file './net.ftbl' is the input file 'net.ftbl'; nothing is written.\n");
  err.str("");
  EXPECT_FALSE(outputsAreDistinct(err, "prog", {"net.ftbl"}, {"link.flx"}));
  EXPECT_EQ(err.str(),
            "prog: output file 'link.flx' is the input file 'net.ftbl'; nothing is written.\n");
  err.str("");
  EXPECT_FALSE(outputsAreDistinct(err, "prog", {"net.ftbl"}, {"a.flx", "x.rep", "./a.flx"}));
  EXPECT_EQ(err.str(),
            "prog: output files 'a.flx' and './a.flx' are the same file; nothing is written.\n");
  // A second input (linstat's reference file) is one as well.
  err.str("");
  EXPECT_FALSE(outputsAreDistinct(err, "prog", {"net.ftbl", "ref.flx"}, {"a.flx", "ref.flx"}));
  EXPECT_EQ(err.str(),
            "prog: output file 'ref.flx' is the input file 'ref.flx'; nothing is written.\n");
}

TEST_F(FrontEndTest, TheFLXRoadReadsAndPrintsTheTextWithoutWhiteSpace) {
  write("net.flx", "{ PROJECT :=\n {\tNAME = x; }; };");
  const String text = FLXReader(String("net.flx")).read();
  EXPECT_EQ(str(text), "{PROJECT:={NAME=x;};};");
  std::ostringstream out;
  showFLXRoad(text, out);
  EXPECT_EQ(out.str(), "\n\nFLX red out of file:\n{PROJECT:={NAME=x;};};\n\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"net.flx"}));
}

// Whether text begins with the version line of the model library: fixed
// text, then build date and time ("Dec 13 2026, 13:00:55"); its length, or 0.
size_t versionLineLength(const std::string& text) {
  const std::string head = "Library fdbdata - Version 1.0 ";
  const size_t end = text.find('\n');
  if (text.compare(0, head.size(), head) != 0 || end == std::string::npos) return 0;
  const std::string stamp = text.substr(head.size(), end - head.size());
  if (stamp.size() != 21 || stamp.substr(11, 2) != ", " || stamp[15] != ':') return 0;
  return end + 1;
}

TEST_F(FrontEndTest, TheModelStepWritesBothDumpsOfAModelWithoutError) {
  ASSERT_TRUE(road(small()));
  const mode_t oldMask = ::umask(002);
  ModelStep step("prog", "net.ftbl", ModelStep::VersionLine::First, ModelStep::Dumps::FlxAndModel);
  std::vector<String> names = step.outputNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(str(names[0]), "net.ftbl.rep");
  EXPECT_EQ(str(names[1]), "net.ftbl.fdb");
  std::ostringstream out;
  ASSERT_TRUE(step.run(_text, out));
  ::umask(oldMask);
  EXPECT_EQ(versionLineLength(out.str()), out.str().size()) << out.str();
  EXPECT_EQ(step.model().fluxFreeDim(), 2);
  EXPECT_EQ(step.model().fluxNameVect().size(), 6u);

  std::ostringstream flxDump, modelDump;
  step.flxData().printOut(flxDump);
  step.model().printOut(modelDump);
  EXPECT_EQ(readFile("net.ftbl.rep"), flxDump.str());
  EXPECT_EQ(readFile("net.ftbl.fdb"), modelDump.str());
  EXPECT_EQ(flxDump.str().substr(0, 2), "{\n");
  EXPECT_NE(modelDump.str().find("fluxNameVect"), std::string::npos);
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.rep"), 0664);
  EXPECT_EQ(fluxtest::fileMode("net.ftbl.fdb"), 0664);
}

TEST_F(FrontEndTest, AnFLXErrorEndsTheModelStepAndLeavesTheDumpsEmpty) {
  write("bad.flx.rep", "old dump");
  write("bad.flx.fdb", "old dump");
  ModelStep step("prog", "bad.flx", ModelStep::VersionLine::First, ModelStep::Dumps::FlxAndModel);
  std::ostringstream out;
  EXPECT_FALSE(step.run("{PROJECT:={NAME=x;};};", out));
  const std::string text = str(step.error().errorText());
  EXPECT_FALSE(text.empty());
  const std::string printed = out.str();
  const size_t version = versionLineLength(printed);
  ASSERT_GT(version, 0u) << printed;
  EXPECT_EQ(printed.substr(version), text + "\n");
  EXPECT_EQ(readFile("bad.flx.rep"), "");
  EXPECT_EQ(readFile("bad.flx.fdb"), "");

  // An empty text (an FLX file that cannot be read) is an error as well.
  ModelStep empty("prog", "none.flx", ModelStep::VersionLine::None, ModelStep::Dumps::None);
  std::ostringstream none;
  EXPECT_FALSE(empty.run("", none));
  EXPECT_EQ(none.str(), str(empty.error().errorText()) + "\n");
}

TEST_F(FrontEndTest, EachProgramsVersionLineAndDumps) {
  ASSERT_TRUE(road(small()));
  // sqpfit: the version line after the FLX parse, no dumps.
  ModelStep sqpfit("prog", "net.ftbl", ModelStep::VersionLine::AfterFlxParse,
                   ModelStep::Dumps::None);
  EXPECT_TRUE(sqpfit.outputNames().empty());
  std::ostringstream out;
  sqpfit.begin(out);
  EXPECT_EQ(out.str(), "");
  ASSERT_TRUE(sqpfit.build(_text, out));
  EXPECT_EQ(versionLineLength(out.str()), out.str().size()) << out.str();
  // An FLX error still shows the line, before the error text.
  ModelStep sqpfitBad("prog", "net.ftbl", ModelStep::VersionLine::AfterFlxParse,
                      ModelStep::Dumps::None);
  std::ostringstream bad;
  EXPECT_FALSE(sqpfitBad.run("{};", bad));
  EXPECT_GT(versionLineLength(bad.str()), 0u);

  // esfit: no version line, the model dump only.
  ModelStep esfit("prog", "net.ftbl", ModelStep::VersionLine::None, ModelStep::Dumps::Model);
  ASSERT_EQ(esfit.outputNames().size(), 1u);
  EXPECT_EQ(str(esfit.outputNames()[0]), "net.ftbl.fdb");
  std::ostringstream quiet;
  ASSERT_TRUE(esfit.run(_text, quiet));
  EXPECT_EQ(quiet.str(), "");
  // The model itself writes its MATLAB files (the option
  // MATLAB_FOR_FLUX_EQ_CONSTR_MATR is set).
  EXPECT_EQ(files(), (std::vector<std::string>{"feqm_netequ.m", "feqm_stoch.m", "feqm_whole.m",
                                               "feqm_xchequ.m", "net.ftbl", "net.ftbl.fdb",
                                               "net.ftbl.flx"}));
}

// What a program does before the parse (sqpfit's notice, linstat's result
// files) comes after the version line that is printed first and the dumps,
// and before the parse with its version line.
TEST_F(FrontEndTest, BeforeParseRunsBetweenTheFirstStepAndTheParse) {
  ASSERT_TRUE(road(small()));
  ModelStep linstat("prog", "net.ftbl", ModelStep::VersionLine::First,
                    ModelStep::Dumps::FlxAndModel);
  std::ostringstream first;
  std::vector<std::string> seen;
  ASSERT_TRUE(linstat.run(_text, first, [&] {
    seen = files();
    first << "files\n";
  }));
  const size_t version = versionLineLength(first.str());
  ASSERT_GT(version, 0u) << first.str();
  EXPECT_EQ(first.str().substr(version), "files\n");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"net.ftbl", "net.ftbl.fdb", "net.ftbl.flx", "net.ftbl.rep"}));

  ModelStep sqpfit("prog", "net.ftbl", ModelStep::VersionLine::AfterFlxParse,
                   ModelStep::Dumps::None);
  std::ostringstream out;
  ASSERT_TRUE(sqpfit.run(_text, out, [&out] { out << "notice\n"; }));
  ASSERT_EQ(out.str().substr(0, 7), "notice\n");
  EXPECT_EQ(versionLineLength(out.str().substr(7)), out.str().size() - 7) << out.str();
}

TEST_F(FrontEndTest, ADumpThatCannotBeWrittenCostsOneLineAndTheRunGoesOn) {
  ASSERT_TRUE(road(small()));
  std::filesystem::create_directory("net.ftbl.rep");  // no file can take its name
  testing::internal::CaptureStderr();
  ModelStep step("prog", "net.ftbl", ModelStep::VersionLine::None, ModelStep::Dumps::FlxAndModel);
  std::ostringstream out;
  EXPECT_TRUE(step.run(_text, out));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: cannot write file 'net.ftbl.rep': Is a directory\n");
  EXPECT_FALSE(readFile("net.ftbl.fdb").empty());
}

}  // namespace
