/*
 * Tests the argtable command-line parser through the option tables of six programs. tableOf builds
 * a program's table over fields of one AllOptions, scanWords turns a word list into argc/argv for
 * ArgTable::scan, and usageOf captures printUsage. The tests cover the usage syntax line and
 * glossary, error text with a caret marker under the failing word, stored values and defaults,
 * very long values, the number conversions argToInt and argToDouble, and assertion deaths when a
 * table or row is built wrongly. The rows write into the AllOptions they were built over, so that
 * storage must outlive every table made from it.
 */
#include "argtable/argtable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "argtable/argnumber.h"
#include "argtable/argrow.h"
#include "esfit/esfitoptions.h"
#include "labelsim/labelsimoptions.h"
#include "linstat/linstatoptions.h"
#include "sqpfit/sqpfitoptions.h"
#include "tabscan/tabscanoptions.h"
#include "tabtrans/tabtransoptions.h"

namespace {

// Storage for every program's table.
struct AllOptions {
  SqpfitOptions sqpfit;
  EsfitOptions esfit;
  LinstatOptions linstat;
  // labelsim and tabtrans share the options type but get separate instances, so scanning one table
  // never changes the other's fields.
  FrontEndOptions labelsim;
  FrontEndOptions tabtrans;
  TabscanOptions tabscan;
};

// Any name other than the first five is recorded as a test failure, and the tabscan table is still
// returned so the caller gets a usable table.
ArgTable tableOf(const std::string& program, AllOptions& o) {
  if (program == "sqpfit") return sqpfitTable(o.sqpfit);
  if (program == "esfit") return esfitTable(o.esfit);
  if (program == "linstat") return linstatTable(o.linstat);
  if (program == "labelsim") return labelsimTable(o.labelsim);
  if (program == "tabtrans") return tabtransTable(o.tabtrans);
  EXPECT_EQ(program, "tabscan");
  return tabscanTable(o.tabscan);
}

// Scans program name and words as a command line.
bool scanWords(ArgTable& table, const std::string& program, const std::vector<std::string>& words) {
  // argv[0] is the program name, as on a real command line; every pointer refers into the caller's
  // strings, which live until scan returns.
  std::vector<const char*> argv{program.c_str()};
  for (const std::string& w : words) argv.push_back(w.c_str());
  return table.scan(static_cast<int>(argv.size()), argv.data());
}

// Each call builds a fresh AllOptions and a temporary table that is used only for printing.
// calledAs is printed where a shell would show the invoked path, as the "./sqpfit" and
// "/usr/local/bin/esfit" cases show.
std::string usageOf(const std::string& program, const char* calledAs) {
  AllOptions o;
  std::ostringstream out;
  tableOf(program, o).printUsage(out, calledAs);
  return out.str();
}

// Glossary lines of the shared rows.
const char* const kModelFile =
    "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n";
const char* const kFlxFormat =
    "   -flx\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).\n";
const char* const kOutputFlx =
    "   -oflx Output-FLX-Filename\t\tFilename of FLX-file converted from FTBL-input. (default: "
    "Network-Model-Filename.flx\n";
const char* const kOutputLog =
    "   -olog Output-Log-Filename\t\tFilename of LOG-file of labelsim containing results. "
    "(default: Network-Model-Filename.log\n";
const char* const kOutputDebug =
    "   -odebug Output-Debug-Filename\tFilename of DEBUG-file containing debugging infromation "
    "(errors,...). (default: Network-Model-Filename.debug\n";
const char* const kAlpha =
    "   -a alpha\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.\n";
// Kept out of sharedRows because labelsim has no -logAllF row; sqpfit and esfit append it after
// their own rows.
const char* const kLogAllF = "   -logAllF\t\t\t\t\t1 -> log all residuum function calls.\n";

TEST(ArgTableUsage, EveryProgramPrintsItsSyntaxLineAndGlossary) {
  // The six front-end rows in table order. linstat cannot use this sum because its table places
  // the alpha row after its own -r and -s rows.
  const std::string sharedRows =
      std::string(kModelFile) + kFlxFormat + kOutputFlx + kOutputLog + kOutputDebug + kAlpha;
  struct Case {
    const char* program;
    const char* calledAs;
    std::string expected;
  } cases[] = {
      {"labelsim", "labelsim",
       "labelsim  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
       "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]\n" +
           sharedRows + "\n"},
      {"sqpfit", "./sqpfit",
       "./sqpfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
       "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha] [-m monte carlo] "
       "[-bootstrap] [-logAllF]\n" +
           sharedRows +
           "   -m monte carlo\t\t\tnumber of monte carlo games.\n"
           "   -bootstrap\t\t\t\t\tvariates monte carlos around given measurements.\n" +
           kLogAllF + "\n"},
      {"esfit", "/usr/local/bin/esfit",
       "/usr/local/bin/esfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
       "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha] "
       "[-np number parents] [-nc number childs] [-ng number generations] "
       "[-vr variation radius] [-dontAdaptVR] [-logAllF]\n" +
           sharedRows +
           "   -np number parents\t\t\tnumber of parents (default: number of free fluxes).\n"
           "   -nc number childs\t\t\tnumber of childs per parent (default: 2).\n"
           "   -ng number generations\t\t\tnumber of generations (default: 1000).\n"
           "   -vr variation radius\t\t\tvariation radius for childs (default: 0.1).\n"
           "   -dontAdaptVR\t\t\t\t\tdo not adapt variation radius (default: adapt).\n" +
           kLogAllF + "\n"},
      {"linstat", "linstat",
       std::string("linstat  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
                   "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] "
                   "[-r Ref-Flx-filename] [-s stopFlag] [-a alpha]\n") +
           kModelFile + kFlxFormat + kOutputFlx + kOutputLog + kOutputDebug +
           "   -r Ref-Flx-filename\t\t\tReference-FLX-File-name without .flx suffix for Group "
           "Scales.\n"
           "   -s stopFlag\t\t\t\tStop if System is rang deficient (1=on (default), 0=try it "
           "anyway).\n" +
           kAlpha + "\n"},
      {"tabtrans", "tabtrans",
       std::string("tabtrans  Network-Model-Filename [-oflx Output-FLX-Filename] "
                   "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename]\n") +
           kModelFile + kOutputFlx + kOutputLog + kOutputDebug + "\n"},
      {"tabscan", "tabscan",
       "tabscan -f FTBL-filename [-e ERROR-filename] [-w WARNING-filename] [-b BLK-filename]\n"
       "   -f FTBL-filename\t This FTBL-file, which should be analysed\n"
       "   -e ERROR-filename\t This file contains the error messages (default: "
       "FTBL-filename.error) \n"
       "   -w WARNING-filename\t This file contains the warning messages (default: "
       "FTBL-filename.warning) \n"
       "   -b BLK-filename\t This file containts block informations (default: "
       "FTBL-filename.blk)\n"
       "\n"},
  };
  // The program name is streamed with each failure, so a mismatch names the table that produced
  // it.
  for (const Case& c : cases) EXPECT_EQ(usageOf(c.program, c.calledAs), c.expected) << c.program;
}

// A glossary line is three spaces, then tag, name and description, then a newline. Here the note
// row gives "   " + "" + "" + "\tplain note". The FILE row has no description and -q has an empty
// one, so neither gets a line.
TEST(ArgTableUsage, SyntaxSkipsARowWithoutTagAndNameAndGlossarySkipsRowsWithoutDescription) {
  String text, note;
  int quiet = 0;
  ArgTable table{ArgRow::text(nullptr, nullptr, &note, "", "\tplain note"),
                 ArgRow::text(nullptr, " FILE", &text, ArgRow::REQUIRED, nullptr),
                 ArgRow::flag("-q", &quiet, "")};
  // The note row has neither tag nor name, so it adds nothing here; " FILE" supplies its own
  // leading space.
  EXPECT_EQ(std::string(table.syntax()), " FILE [-q]");
  EXPECT_EQ(std::string(table.glossary()), "   \tplain note\n");
  // The remark row takes no word: the file name goes to the FILE row.
  ASSERT_TRUE(table.scan(2, std::vector<const char*>{"prog", "a.txt"}.data()));
  EXPECT_EQ(std::string(text), "a.txt");
  EXPECT_EQ(std::string(note), "");
}

// Each message starts with "ERROR: " (7 characters), then the command line with a space after
// every word and quotes around words that contain spaces. The carets sit under the offending word
// and match its length. A missing argument gets one caret just past the end. For "labelsim
// net.ftbl extra", the carets start at 7 + 9 + 9 = 25. When several words are wrong, only the
// first one is reported. A tag word is never taken as another tag's value.
TEST(ArgTableScan, OptionErrorsPrintTheCommandLineAndAMarkedMessage) {
  struct Case {
    const char* program;
    std::vector<std::string> words;
    const char* expected;
  } cases[] = {
      {"labelsim",
       {"net.ftbl", "-flx", "-flx"},
       "ERROR: labelsim net.ftbl -flx -flx \n"
       "                              ^^^^ repeat tag\n"},
      {"labelsim",
       {"net.ftbl", "extra"},
       "ERROR: labelsim net.ftbl extra \n"
       "                         ^^^^^ unexpected argument\n"},
      {"labelsim",
       {"net.ftbl", "extra", "-a", "x"},
       "ERROR: labelsim net.ftbl extra -a x \n"
       "                         ^^^^^ unexpected argument\n"},
      {"labelsim",
       {"-flx"},
       "ERROR: labelsim -flx \n"
       "                     ^  Network-Model-Filename argument expected\n"},
      {"labelsim",
       {"net.ftbl", "-a", "1x"},
       "ERROR: labelsim net.ftbl -a 1x \n"
       "                            ^^ invalid -a alpha argument\n"},
      {"labelsim",
       {"net.ftbl", "-a", ""},
       "ERROR: labelsim net.ftbl -a  \n"
       "                            ^ invalid -a alpha argument\n"},
      {"labelsim",
       {"net.ftbl", "-a", "1e999"},
       "ERROR: labelsim net.ftbl -a 1e999 \n"
       "                            ^^^^^ invalid -a alpha argument\n"},
      {"labelsim",
       {"net.ftbl", "-a"},
       "ERROR: labelsim net.ftbl -a \n"
       "                            ^ -a alpha argument expected\n"},
      {"labelsim",
       {"-a", "-flx", "net.ftbl"},
       "ERROR: labelsim -a -flx net.ftbl \n"
       "                   ^^^^ -a alpha argument expected\n"},
      {"labelsim",
       {"net.ftbl", "-oflx", "-flx"},
       "ERROR: labelsim net.ftbl -oflx -flx \n"
       "                               ^^^^ -oflx Output-FLX-Filename argument expected\n"},
      {"labelsim",
       {"net.ftbl", "-flxx"},
       "ERROR: labelsim net.ftbl -flxx \n"
       "                         ^^^^^ unexpected argument\n"},
      {"labelsim",
       {"my net.ftbl", "extra"},
       "ERROR: labelsim 'my net.ftbl' extra \n"
       "                              ^^^^^ unexpected argument\n"},
      {"labelsim",
       {"-oflx", "out file.flx", "-a", "0.5x", "net.ftbl"},
       "ERROR: labelsim -oflx 'out file.flx' -a 0.5x net.ftbl \n"
       "                                        ^^^^ invalid -a alpha argument\n"},
      {"sqpfit",
       {"net.ftbl", "-m", "2.5"},
       "ERROR: sqpfit net.ftbl -m 2.5 \n"
       "                          ^^^ invalid -m monte carlo argument\n"},
      {"sqpfit",
       {"net.ftbl", "-bootstrap", "-logAllF", "-bootstrap"},
       "ERROR: sqpfit net.ftbl -bootstrap -logAllF -bootstrap \n"
       "                                           ^^^^^^^^^^ repeat tag\n"},
      {"esfit",
       {"net.ftbl", "-ng", "99999999999"},
       "ERROR: esfit net.ftbl -ng 99999999999 \n"
       "                          ^^^^^^^^^^^ invalid -ng number generations argument\n"},
      {"esfit",
       {"net.ftbl", "-vr", "nan"},
       "ERROR: esfit net.ftbl -vr nan \n"
       "                          ^^^ invalid -vr variation radius argument\n"},
      {"linstat",
       {"net.ftbl", "-s", "on"},
       "ERROR: linstat net.ftbl -s on \n"
       "                           ^^ invalid -s stopFlag argument\n"},
      {"tabtrans",
       {"net.ftbl", "-a", "0.5"},
       "ERROR: tabtrans net.ftbl -a 0.5 \n"
       "                         ^^ unexpected argument\n"},
      {"tabtrans",
       {"net.ftbl", "-flx"},
       "ERROR: tabtrans net.ftbl -flx \n"
       "                         ^^^^ unexpected argument\n"},
      {"tabscan",
       {"net.ftbl"},
       "ERROR: tabscan net.ftbl \n"
       "               ^^^^^^^^ unexpected argument\n"},
      {"tabscan",
       {"-e", "err.txt"},
       "ERROR: tabscan -e err.txt \n"
       "                          ^ -f FTBL-filename argument expected\n"},
      {"tabscan",
       {"-f"},
       "ERROR: tabscan -f \n"
       "                  ^ -f FTBL-filename argument expected\n"},
      {"tabscan",
       {"-f", "a.ftbl", "-f", "b.ftbl"},
       "ERROR: tabscan -f a.ftbl -f b.ftbl \n"
       "                         ^^ repeat tag\n"},
  };
  for (const Case& c : cases) {
    AllOptions o;
    ArgTable table = tableOf(c.program, o);
    std::string line = c.program;
    // Brackets around each word make an empty word visible in a failure message.
    for (const std::string& w : c.words) line += " [" + w + "]";
    EXPECT_FALSE(scanWords(table, c.program, c.words)) << line;
    std::ostringstream out;
    // printError is called after the failed scan, because the failure state that scan leaves in
    // the table is what it prints.
    table.printError(out);
    EXPECT_EQ(out.str(), c.expected) << line;
  }
}

// The same table object is scanned three times. Each later scan must reset every field that the
// earlier ones set.
TEST(ArgTableScan, StoresValuesInAnyOrderWithDefaultsForTheRest) {
  AllOptions o;
  ArgTable labelsim = tableOf("labelsim", o);
  ASSERT_TRUE(scanWords(labelsim, "labelsim", {"net.ftbl"}));
  EXPECT_EQ(std::string(o.labelsim.FTBLFileName), "net.ftbl");
  EXPECT_EQ(o.labelsim.flxFlag, 0);
  EXPECT_EQ(std::string(o.labelsim.OFLXFileName), "");
  EXPECT_EQ(std::string(o.labelsim.OLOGFileName), "");
  EXPECT_EQ(std::string(o.labelsim.ODEBUGFileName), "");
  EXPECT_EQ(o.labelsim.alpha, 0.0);
  // The stored command line keeps the space after its last word, and a successful scan leaves the
  // error message empty.
  EXPECT_EQ(std::string(labelsim.commandLine()), "labelsim net.ftbl ");
  EXPECT_EQ(std::string(labelsim.errorMessage()), "");

  ASSERT_TRUE(scanWords(
      labelsim, "labelsim",
      {"-oflx", "out.flx", "-a", "-0.25", "-flx", "net.flx", "-olog", "l", "-odebug", "d"}));
  EXPECT_EQ(std::string(o.labelsim.FTBLFileName), "net.flx");
  EXPECT_EQ(o.labelsim.flxFlag, 1);
  EXPECT_EQ(std::string(o.labelsim.OFLXFileName), "out.flx");
  EXPECT_EQ(std::string(o.labelsim.OLOGFileName), "l");
  EXPECT_EQ(std::string(o.labelsim.ODEBUGFileName), "d");
  EXPECT_EQ(o.labelsim.alpha, -0.25);

  // Every scan starts from the defaults.
  ASSERT_TRUE(scanWords(labelsim, "labelsim", {"other.ftbl"}));
  EXPECT_EQ(o.labelsim.flxFlag, 0);
  EXPECT_EQ(std::string(o.labelsim.OFLXFileName), "");
  EXPECT_EQ(o.labelsim.alpha, 0.0);

  // Options before the file name.
  ArgTable tabtrans = tableOf("tabtrans", o);
  // A table built over the same AllOptions writes only its own program's fields.
  ASSERT_TRUE(scanWords(tabtrans, "tabtrans", {"-oflx", "out.flx", "net.ftbl"}));
  EXPECT_EQ(std::string(o.tabtrans.FTBLFileName), "net.ftbl");
  EXPECT_EQ(std::string(o.tabtrans.OFLXFileName), "out.flx");
}

// The esfit defaults 0, 2, 1000 and 0.1 are the default strings given in esfitTable. The options
// struct itself starts them at zero, so these values prove the scan applied the defaults.
TEST(ArgTableScan, ProgramRowsTakeTheirDefaultsAndValues) {
  AllOptions o;
  ArgTable esfit = tableOf("esfit", o);
  ASSERT_TRUE(scanWords(esfit, "esfit", {"net.ftbl"}));
  EXPECT_EQ(o.esfit.noOfParents, 0);
  EXPECT_EQ(o.esfit.noOfChilds, 2);
  EXPECT_EQ(o.esfit.noOfGenerations, 1000);
  EXPECT_EQ(o.esfit.variation, 0.1);
  EXPECT_EQ(o.esfit.dontAdaptVR, 0);
  EXPECT_EQ(o.esfit.logall, 0);
  ASSERT_TRUE(scanWords(esfit, "esfit",
                        {"net.ftbl", "-np", "12", "-nc", "+3", "-ng", "-1", "-vr", "2.5e-1",
                         "-dontAdaptVR", "-logAllF", "-a", ".5"}));
  EXPECT_EQ(o.esfit.noOfParents, 12);
  EXPECT_EQ(o.esfit.noOfChilds, 3);
  EXPECT_EQ(o.esfit.noOfGenerations, -1);
  EXPECT_EQ(o.esfit.variation, 0.25);
  EXPECT_EQ(o.esfit.dontAdaptVR, 1);
  EXPECT_EQ(o.esfit.logall, 1);
  EXPECT_EQ(o.esfit.alpha, 0.5);

  ArgTable sqpfit = tableOf("sqpfit", o);
  ASSERT_TRUE(scanWords(sqpfit, "sqpfit", {"net.ftbl", "-m", "20", "-bootstrap", "-a", "1e-3"}));
  EXPECT_EQ(o.sqpfit.montecarlo, 20);
  EXPECT_EQ(o.sqpfit.bootstrap, 1);
  // logAllF was not given, so the flag keeps its default of 0 while -bootstrap in the same scan
  // sets 1.
  EXPECT_EQ(o.sqpfit.logall, 0);
  EXPECT_EQ(o.sqpfit.alpha, 1e-3);

  ArgTable linstat = tableOf("linstat", o);
  ASSERT_TRUE(scanWords(linstat, "linstat", {"net.ftbl"}));
  EXPECT_EQ(o.linstat.stopFlag, 1);
  EXPECT_EQ(std::string(o.linstat.RefFlxFileName), "");
  ASSERT_TRUE(scanWords(linstat, "linstat", {"net.ftbl", "-s", "0", "-r", "ref"}));
  EXPECT_EQ(o.linstat.stopFlag, 0);
  EXPECT_EQ(std::string(o.linstat.RefFlxFileName), "ref");

  ArgTable tabscan = tableOf("tabscan", o);
  ASSERT_TRUE(scanWords(tabscan, "tabscan", {"-f", "net.ftbl"}));
  EXPECT_EQ(std::string(o.tabscan.FTBLFileName), "net.ftbl");
  // The tabscan rows default to the text "default", not to an empty string. This is the only table
  // here where that happens.
  EXPECT_EQ(std::string(o.tabscan.ERRFileName), "default");
  EXPECT_EQ(std::string(o.tabscan.WARFileName), "default");
  EXPECT_EQ(std::string(o.tabscan.BLKFileName), "default");
  ASSERT_TRUE(scanWords(tabscan, "tabscan", {"-b", "x.blk", "-w", "x.w", "-f", "n", "-e", "x.e"}));
  EXPECT_EQ(std::string(o.tabscan.FTBLFileName), "n");
  EXPECT_EQ(std::string(o.tabscan.ERRFileName), "x.e");
  EXPECT_EQ(std::string(o.tabscan.WARFileName), "x.w");
  EXPECT_EQ(std::string(o.tabscan.BLKFileName), "x.blk");
}

// Neither the stored values nor the command line may be cut at any fixed length.
TEST(ArgTableScan, LongValuesAndCommandLinesAreKeptWhole) {
  AllOptions o;
  ArgTable labelsim = tableOf("labelsim", o);
  const std::string model(3000, 'm'), flx(4000, 'f');
  ASSERT_TRUE(scanWords(labelsim, "labelsim", {model, "-oflx", flx}));
  EXPECT_EQ(std::string(o.labelsim.FTBLFileName), model);
  EXPECT_EQ(std::string(o.labelsim.OFLXFileName), flx);
  EXPECT_EQ(std::string(labelsim.commandLine()), "labelsim " + model + " -oflx " + flx + " ");

  ASSERT_FALSE(scanWords(labelsim, "labelsim", {model, "-oflx", flx, "extra"}));
  std::ostringstream out;
  labelsim.printError(out);
  // Padding is "ERROR: " 7, "labelsim " 9, the model word plus its space 3001, "-oflx " 6, and the
  // flx word plus its space 4001. That is 7024 spaces before the carets under "extra".
  EXPECT_EQ(out.str(), "ERROR: labelsim " + model + " -oflx " + flx + " extra \n" +
                           std::string(7 + 9 + 3001 + 6 + 4001, ' ') +
                           "^^^^^ unexpected argument\n");
}

// Conversion accepts only a whole decimal text with no spaces, no hex, no inf/nan and no comma. An
// int must fit 32 bits: 2147483648 fails as an int but passes as a double. A double must be finite
// and must not underflow to zero; a subnormal value still passes. The minimum int is written as
// -2147483647 - 1 because the literal 2147483648 does not fit int before it is negated.
TEST(ArgNumber, ConvertsOnlyWholeDecimalNumbersThatFit) {
  struct Case {
    const char* text;
    bool isInt;
    int intValue;
    bool isDouble;
    double doubleValue;
  } cases[] = {
      {"0", true, 0, true, 0.0},
      {"-17", true, -17, true, -17.0},
      {"+4", true, 4, true, 4.0},
      {"2147483647", true, 2147483647, true, 2147483647.0},
      {"-2147483648", true, -2147483647 - 1, true, -2147483648.0},
      {"2147483648", false, 0, true, 2147483648.0},
      {"1.5", false, 0, true, 1.5},
      {".5", false, 0, true, 0.5},
      {"5.", false, 0, true, 5.0},
      {"-2.5E+2", false, 0, true, -250.0},
      {"1e-310", false, 0, true, 1e-310},  // subnormal, kept
      {"", false, 0, false, 0},
      {" 1", false, 0, false, 0},
      {"1 ", false, 0, false, 0},
      {"1x", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {".", false, 0, false, 0},
      {"e5", false, 0, false, 0},
      {"1e", false, 0, false, 0},
      {"1e+", false, 0, false, 0},
      {"0x10", false, 0, false, 0},
      {"inf", false, 0, false, 0},
      {"nan", false, 0, false, 0},
      {"1e999", false, 0, false, 0},
      {"-1e999", false, 0, false, 0},
      {"1e-999", false, 0, false, 0},  // would become 0
      {"1,5", false, 0, false, 0},
  };
  for (const Case& c : cases) {
    // Starting both targets at 99 proves that a rejected text leaves the target unchanged.
    int i = 99;
    double d = 99.0;
    EXPECT_EQ(argToInt(c.text, &i), c.isInt) << "'" << c.text << "'";
    EXPECT_EQ(i, c.isInt ? c.intValue : 99) << "'" << c.text << "'";
    EXPECT_EQ(argToDouble(c.text, &d), c.isDouble) << "'" << c.text << "'";
    EXPECT_EQ(d, c.isDouble ? c.doubleValue : 99.0) << "'" << c.text << "'";
  }
}

// "-x " counts as the same tag word as "-x", so the constructor's assertion that each tag is found
// at its own row index fails. EXPECT_DEATH matches a regex, hence the escaped parentheses.
TEST(ArgTableDeathTest, RefusesTwoRowsWithTheSameTagWord) {
  int a = 0, b = 0;
  EXPECT_DEATH(ArgTable({ArgRow::flag("-x", &a, ""), ArgRow::flag("-x ", &b, "")}),
               "findTag\\(word.chars\\(\\)\\) == static_cast<int>\\(i\\)");
}

TEST(ArgTableDeathTest, RefusesADefaultThatIsNoNumber) {
  int n = 0;
  // The default text is test-converted when the row is built, so a default that cannot be parsed
  // aborts at construction rather than at scan time.
  EXPECT_DEATH(ArgRow::integer("-n", " n", &n, "ten", ""),
               "defaultValue == nullptr \\|\\| argToInt\\(defaultValue, &probe\\)");
}

}  // namespace
