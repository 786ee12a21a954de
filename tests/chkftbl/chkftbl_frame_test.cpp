// The checker frame: construction, check_all and the order of the passes,
// the done flags and prerequisites, the accessors, the debug text, the
// message composer and the code table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chkftbl/chkftbl.h"
#include "ftbldata/ftbldata.h"
#include "tests/chkftbl/chkftbl_test_access.h"
#include "tests/chkftbl/chkftbl_testutil.h"

using chktest::check;
using chktest::cleanModel;
using chktest::items;
using chktest::mutate;
using chktest::str;

namespace {

// The debug lists of passes 2, 3 and 4 on the clean model.
const std::string kNetworkDebug =
    "input metabolites: \n"
    "  [CO2in, 1]\n"
    "  [Glc, 3]\n"
    "output metabolites:\n"
    "  [Ace, 2]\n"
    "  [CO2ex, 1]\n"
    "fluxes:\n"
    "  [akgdh, 7]\n"
    "  [co2out, 9]\n"
    "  [co2upt, 2]\n"
    "  [cs, 5]\n"
    "  [icd, 6]\n"
    "  [out_ace, 8]\n"
    "  [pdh, 3]\n"
    "  [ppc, 4]\n"
    "  [upt, 1]\n";
// Then pass 16 adds its heading and the pattern of each peak measurement.
const std::string kCleanDebug = kNetworkDebug +
                                "peak measurements:\n"
                                "x0000\n"
                                "xx-0x\n"
                                "xx000\n";

// Every metabolite of the clean model in the String order (upper case first).
const std::vector<std::string> kCleanMetabolites = {
    "AKG=5", "AcCoA=2", "Ace=2", "CO2=1", "CO2ex=1", "CO2in=1", "Cit=6", "Glc=3", "OAA=4", "Pyr=3"};

// Seventeen pass names, one for each of the seventeen one-byte done flags. A complete run reports
// all of them in this order.
const std::vector<std::string> kAllPasses = {
    "metabolites",     "inputMetabolites", "outputMetabolites", "fluxes",
    "inputFluxes",     "outputFluxes",     "netEqualities",     "xchEqualities",
    "netInequalities", "xchInequalities",  "netFluxes",         "xchFluxes",
    "fluxMeasurement", "labelInput",       "labelMeasurement",  "peakMeasurement",
    "massSpectrometry"};

// Ace first with one atom (pdh, reaction 3), then with two (out_ace).
const std::vector<chktest::Replacement> kAceTwice = {
    {"\tpdh\tPyr\t\tAcCoA\tCO2\n", "\tpdh\tPyr\t\tAcCoA\tAce\n"}};

TEST(ChkftblFrame, CleanModelPassesWithItsDebugLists) {
  // On the clean model every pass finds nothing. The debug text is the three network lists plus
  // the pass-16 pattern lines.
  CHKFTBL checker(String(cleanModel().c_str()));
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(str(checker.errorMessages()), "");
  EXPECT_EQ(str(checker.warningMessages()), "");
  EXPECT_EQ(str(checker.debugInformation()), kCleanDebug);
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker), kAllPasses);
  EXPECT_EQ(items(checker.metabolites()), kCleanMetabolites);
  EXPECT_EQ(items(checker.inputMetabolites()), (std::vector<std::string>{"CO2in=1", "Glc=3"}));
  EXPECT_EQ(items(checker.outputMetabolites()), (std::vector<std::string>{"Ace=2", "CO2ex=1"}));
  EXPECT_EQ(items(checker.fluxes()),
            (std::vector<std::string>{"akgdh=7", "co2out=9", "co2upt=2", "cs=5", "icd=6",
                                      "out_ace=8", "pdh=3", "ppc=4", "upt=1"}));
  // The accessors ran nothing more.
  EXPECT_EQ(str(checker.debugInformation()), kCleanDebug);
}

// Replacing FRAGMENT with FRACTION gives a parser warning but no error. The checker shows the
// parser's warnings from construction onward, yet runs no pass until asked.
TEST(ChkftblFrame, ConstructionRunsNoPass) {
  const std::string text =
      mutate(cleanModel(), {{"\tMETA_NAME\tFRAGMENT\t", "\tMETA_NAME\tFRACTION\t"}});
  // Parsed on its own, without the checker, to get the exact warning text the checker must copy.
  const FTBLData model{String(text.c_str())};
  ASSERT_NE(str(model.warningMessages()), "");
  CHKFTBL checker(String(text.c_str()));
  EXPECT_EQ(str(checker.errorMessages()), "");
  EXPECT_EQ(str(checker.warningMessages()), str(model.warningMessages()));
  EXPECT_EQ(str(checker.debugInformation()), "");
  EXPECT_TRUE(CHKFTBLTestAccess::donePasses(checker).empty());
  // A syntax warning stops nothing.
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(str(checker.warningMessages()), str(model.warningMessages()));
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker), kAllPasses);
}

TEST(ChkftblFrame, SyntaxErrorStopsEveryPass) {
  // Renaming PROJECT makes the parser report an error. check_all then returns 0 and copies the
  // parser's errors unchanged.
  const std::string text = mutate(cleanModel(), {{"PROJECT\n", "PROJECTS\n"}});
  const FTBLData model{String(text.c_str())};
  ASSERT_NE(str(model.errorMessages()), "");
  CHKFTBL checker(String(text.c_str()));
  EXPECT_EQ(checker.check_all(), 0);
  EXPECT_EQ(str(checker.errorMessages()), str(model.errorMessages()));
  EXPECT_EQ(str(checker.debugInformation()), "");
  EXPECT_TRUE(CHKFTBLTestAccess::donePasses(checker).empty());
  EXPECT_TRUE(checker.metabolites().empty());
  EXPECT_TRUE(checker.fluxes().empty());
  // Calling the metabolites and fluxes accessors after a syntax error still marks no pass done.
  EXPECT_TRUE(CHKFTBLTestAccess::donePasses(checker).empty());
}

TEST(ChkftblFrame, FindingInPassOneLeavesItsMapAndStopsTheRest) {
  // Ace ends up in pdh with one atom and in out_ace with two, so pass 1 reports a mismatch. That
  // stops passes 2 to 4 before they write any debug lists.
  CHKFTBL checker(String(mutate(cleanModel(), kAceTwice).c_str()));
  EXPECT_EQ(checker.check_all(), 0);
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker), (std::vector<std::string>{"metabolites"}));
  EXPECT_EQ(str(checker.debugInformation()), "");
  // The first occurrence keeps its number of atoms.
  EXPECT_EQ(items(checker.metabolites()),
            (std::vector<std::string>{"AKG=5", "AcCoA=2", "Ace=1", "CO2=1", "CO2ex=1", "CO2in=1",
                                      "Cit=6", "Glc=3", "OAA=4", "Pyr=3"}));
  // A pass that cannot run leaves its flag at 0 and its map empty.
  EXPECT_TRUE(checker.inputMetabolites().empty());
  EXPECT_TRUE(checker.fluxes().empty());
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker), (std::vector<std::string>{"metabolites"}));
  // A second check_all on the same failing model still returns 0.
  EXPECT_EQ(checker.check_all(), 0);
}

TEST(ChkftblFrame, FindingInPassFourStillWritesTheDebugLists) {
  // Renaming co2out to pdh makes pass 4 meet a repeated flux name. The first pdh keeps number 3
  // and co2out disappears, so the fluxes list has 8 entries.
  CHKFTBL checker(String(mutate(cleanModel(), {{"\tco2out\tCO2", "\tpdh\tCO2"}}).c_str()));
  EXPECT_EQ(checker.check_all(), 0);
  // Passes 1 to 4 count as done even though pass 4 found an error. Later passes are not started.
  EXPECT_EQ(
      CHKFTBLTestAccess::donePasses(checker),
      (std::vector<std::string>{"metabolites", "inputMetabolites", "outputMetabolites", "fluxes"}));
  EXPECT_EQ(str(checker.debugInformation()),
            "input metabolites: \n  [CO2in, 1]\n  [Glc, 3]\n"
            "output metabolites:\n  [Ace, 2]\n  [CO2ex, 1]\n"
            "fluxes:\n  [akgdh, 7]\n  [co2upt, 2]\n  [cs, 5]\n  [icd, 6]\n  [out_ace, 8]\n"
            "  [pdh, 3]\n  [ppc, 4]\n  [upt, 1]\n");
}

TEST(ChkftblFrame, PrerequisitesRunFirstAndOnce) {
  CHKFTBL checker(String(cleanModel().c_str()));
  // Asking for output fluxes first runs passes 1 to 4, which output fluxes depends on, so their
  // debug lists appear.
  CHKFTBLTestAccess::run(checker, "outputFluxes");
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker),
            (std::vector<std::string>{"metabolites", "inputMetabolites", "outputMetabolites",
                                      "fluxes", "outputFluxes"}));
  EXPECT_EQ(str(checker.debugInformation()), kNetworkDebug);
  // Done passes do not run again.
  CHKFTBLTestAccess::run(checker, "inputFluxes");
  // inputFluxes has not run yet but adds no debug lines of its own. fluxes is already done, so its
  // list is not written a second time.
  CHKFTBLTestAccess::run(checker, "fluxes");
  EXPECT_EQ(str(checker.debugInformation()), kNetworkDebug);
  EXPECT_EQ(str(checker.errorMessages()), "");
}

TEST(ChkftblFrame, AccessorsBeforeCheckAll) {
  CHKFTBL checker(String(cleanModel().c_str()));
  // This accessor runs only pass 1; the debug text stays empty until passes 2 to 4 run.
  EXPECT_EQ(items(checker.metabolites()), kCleanMetabolites);
  EXPECT_EQ(CHKFTBLTestAccess::donePasses(checker), (std::vector<std::string>{"metabolites"}));
  EXPECT_EQ(str(checker.debugInformation()), "");
  EXPECT_EQ(checker.fluxes().size(), 9u);
  EXPECT_EQ(items(checker.inputMetabolites()), (std::vector<std::string>{"CO2in=1", "Glc=3"}));
  // check_all runs passes 1 and 4 again: the flux names met before are no
  // repeats, the maps come out the same.
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(str(checker.errorMessages()), "");
  EXPECT_EQ(items(checker.metabolites()), kCleanMetabolites);
  EXPECT_EQ(checker.fluxes().size(), 9u);
  EXPECT_EQ(checker.fluxes().at("co2out"), 9);
}

TEST(ChkftblFrame, CheckAllTwice) {
  CHKFTBL checker(String(cleanModel().c_str()));
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(str(checker.errorMessages()), "");
  // A second check_all appends the full debug text again instead of replacing it.
  EXPECT_EQ(str(checker.debugInformation()), kCleanDebug + kCleanDebug);
  EXPECT_EQ(items(checker.metabolites()), kCleanMetabolites);
}

TEST(ChkftblFrame, EmptyChecker) {
  // A default-constructed checker has no messages, no code tables and a network with zero
  // equations.
  CHKFTBL checker;
  EXPECT_EQ(str(checker.errorMessages()), "");
  EXPECT_EQ(str(checker.warningMessages()), "");
  EXPECT_EQ(str(checker.debugInformation()), "");
  EXPECT_TRUE(CHKFTBLTestAccess::errorMap(checker).empty());
  EXPECT_TRUE(CHKFTBLTestAccess::warningMap(checker).empty());
  EXPECT_TRUE(CHKFTBLTestAccess::donePasses(checker).empty());
  EXPECT_EQ(checker.ftblData().network().noOfEquations(), 0);
}

// The record holds the seventeen flags, one byte each, so its size equals the number of passes in
// kAllPasses.
TEST(ChkftblFrame, SeventeenOneByteFlags) { EXPECT_EQ(CHKFTBLTestAccess::flagRecordSize(), 17u); }

TEST(ChkftblFrame, ComposeText) {
  const CHKFTBL checker(String(""));
  auto compose = [&](const char* templ, std::initializer_list<String> values) {
    return str(CHKFTBLTestAccess::composeText(checker, templ, values));
  };
  // Each %%% in turn takes the next value. A template with no %%% and no values comes back
  // unchanged.
  EXPECT_EQ(compose("No value.", {}), "No value.");
  EXPECT_EQ(compose("Flux %%%.", {"pgi"}), "Flux pgi.");
  EXPECT_EQ(compose("In %%%, %%% twice.", {"pgi", "G6P"}), "In pgi, G6P twice.");
  // An empty value removes the placeholder and leaves nothing in its place.
  EXPECT_EQ(compose("%%%", {""}), "");
  // The second value lands in the first one; the template's second place stays.
  EXPECT_EQ(compose("A %%% B %%%.", {"x%%%y", "v"}), "A xvy B %%%.");
}

// metaboliteMatch needs a leading letter followed by letters, digits or underscores. atomMatch
// needs '#' followed by at least one letter or digit. atomCheck returns 0 only when a character
// repeats after '#', comparing case-sensitively: "#aA" passes, "#a#" fails on the second '#'. Text
// that is not an atom entry, such as "Glc", also passes atomCheck.
TEST(ChkftblFrame, PatternTests) {
  CHKFTBL checker;
  struct Case {
    const char* text;
    int metabolite, atom, atomCheck;
  };
  const Case cases[] = {
      {"Glc", 1, 0, 1},  {"A_1", 1, 0, 1},  {"_A", 0, 0, 1},  {"1A", 0, 0, 1},  {"A-B", 0, 0, 1},
      {"", 0, 0, 1},     {"#abc", 0, 1, 1}, {"#a0", 0, 1, 1}, {"#", 0, 0, 1},   {"#a b", 0, 0, 1},
      {"abc#", 0, 0, 1}, {"#aa", 0, 1, 0},  {"#aA", 0, 1, 1}, {"#a#", 0, 0, 0}, {"#abcb", 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CHKFTBLTestAccess::metaboliteMatch(checker, c.text), c.metabolite) << c.text;
    EXPECT_EQ(CHKFTBLTestAccess::atomMatch(checker, c.text), c.atom) << c.text;
    EXPECT_EQ(CHKFTBLTestAccess::atomCheck(checker, c.text), c.atomCheck) << c.text;
  }
}

TEST(ChkftblFrame, CodeTableVerbatim) {
  const CHKFTBL checker(String(""));
  // The same text is used by five codes: 0301, 0401, 0601, 0701 and 0801.
  const char* const undefinedFlux =
      "The flux %%% was not defined in NETWORK. Fluxes used in NAME must be defined in NETWORK "
      "first.";
  const std::map<std::string, std::string> expected = {
      {"CON_0101", "Flux name is missing."},
      {"CON_0102", "Error occured in flux %%%. Each flux must have an EDUCT_1 and a PRODUCT_1."},
      {"CON_0103", "Error occured in flux %%%. Atom entry of %%% is missing."},
      {"CON_0104", "Error occured in flux %%%. The atom entry of %%% must be #[a-zA-Z1-9]+."},
      {"CON_0105",
       "Error occured in flux %%%. Atom number of %%% is incorrect, because equal named "
       "metabolites must have the same number of atoms."},
      {"CON_0106",
       "Error occured in flux %%%. Flux name %%% exists allready. Duplicate flux names are not "
       "allowed."},
      {"CON_0107",
       "Error occured in flux %%%. %%% is an input metabolite. An input flux must not have an "
       "EDUCT_2 or a PRODUCT_2."},
      {"CON_0108",
       "Error occured in flux %%%. The expression of flux entry must be [a-zA-Z][a-zA-Z_0-9]*"},
      {"CON_0109",
       "Error occured in flux %%%. The metabolite entry %%% must be [a-zA-Z][a-zA-Z_0-9]*"},
      {"CON_0110",
       "Error occured in flux %%%. %%% is an output metabolite. An output flux must not have an "
       "EDUCT_2 or a PRODUCT_2."},
      {"CON_0111",
       "Error occured in flux %%%. The sum of educt atoms and the sum of product atoms must be "
       "equal."},
      {"CON_0112",
       "Error occured in flux %%%. The atom entry of %%% contains two or more equal named atoms."},
      {"CON_0113", "Error occured in flux %%%. An input flux must not be an output flux."},
      {"CON_0114", "Error occured in flux %%%. Educt and product atoms are unbalanced."},
      {"CON_0201",
       "The flux %%% does not occure in NETWORK, but all fluxes used in Formula must be defined "
       "in NETWORK first."},
      {"CON_0202", "The entry of FORMULA must not have been empty."},
      {"CON_0203", "The entry of COMP must be >= or <=."},
      {"CON_0301", undefinedFlux},
      {"CON_0302", "Entry of FCD must be F, C or D"},
      {"CON_0303", "The entry of FCD must be F, if LOW, INC and UP is given."},
      {"CON_0304", "Entry of NAME must not be empty."},
      {"CON_0305", "Experimental Design Weight must hold 0<=ED_WEIGHT<=1."},
      {"CON_0401", undefinedFlux},
      {"CON_0402", "Entry of FLUX_NAME must not be empty."},
      {"CON_0501", "The flux %%% was not defined in NETWORK as an input metabolite."},
      {"CON_0502", "Length of isotopomer must be equal with number of atoms of this metabolite."},
      {"CON_0503", "The expression of isotopomer entry must be #(01)+"},
      {"CON_0504", "Value must be in [0,1]."},
      {"CON_0505", "Entry of META_NAME must not be empty."},
      {"CON_0506", "Entry of ISOTOPOMER must not be empty."},
      {"CON_0507", "Sum over VALUES must be equal 1."},
      {"CON_0508", "All input metabolites must have a setting."},
      {"CON_0509",
       "The input metabolite %%% is listed more than once. Each input metabolite must have one "
       "setting."},
      {"CON_0510",
       "The isotopomer %%% of %%% is listed more than once. Each isotopomer must have one "
       "VALUE."},
      {"CON_0601", undefinedFlux},
      {"CON_0602", "Length of cumomer must be equal with number of atoms of this metabolite."},
      {"CON_0603", "The expression of cumomer entry must be #(01x)+"},
      {"CON_0604", "Value must be in [0,1]."},
      {"CON_0605", "Entry of META_NAME must not be empty."},
      {"CON_0606", "Entry of CUM_CONSTRAINTS must not be empty."},
      {"CON_0701", undefinedFlux},
      {"CON_0702", "PEAK_NO must be less or equal with number of atoms of this metabolite."},
      {"CON_0703", "Combination of VALUE_* entries is not permitted."},
      {"CON_0704", "Entry of META_NAME must not be empty."},
      {"CON_0801", undefinedFlux},
      {"CON_0802",
       "FRACTION entry must not contain a value being greater than number of atoms of this "
       "metabolite."},
      {"CON_0803", "Entry of WEIGHT must not be greater than number of atoms in FRACTION entry."},
      {"CON_0804", "Entry of META_NAME must not be empty."},
      {"CON_0805",
       "The expression of fraction entry must be ([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*"},
  };
  // The count 14 + 3 + 5 + 2 + 10 + 6 + 4 + 5 = 49 covers every code group 01 to 08. This
  // assertion catches an entry dropped from the expected literal itself.
  ASSERT_EQ(expected.size(), 49u);
  std::map<std::string, std::string> table;
  // The keys and texts are copied into std::string so the whole table can be compared with one map
  // equality.
  for (const auto& entry : CHKFTBLTestAccess::errorMap(checker))
    table[str(entry.first)] = str(entry.second);
  EXPECT_EQ(table, expected);

  std::map<std::string, std::string> warnings;
  for (const auto& entry : CHKFTBLTestAccess::warningMap(checker))
    warnings[str(entry.first)] = str(entry.second);
  // The warning table has exactly one code: a DEVIATION equal to zero.
  EXPECT_EQ(
      warnings,
      (std::map<std::string, std::string>{{"SYN_1001", "Entry of DEVIATION is equal to zero."}}));
}

}  // namespace
