// The measurement checks (flux measurements, label input, label, peak and
// mass-spectrometry measurements) on the clean model of tests/data/chkftbl,
// changed a cell at a time: each reachable code with its exact lines, the one
// warning, the rules that leave out the sum and completeness tests of the
// label input, the peak patterns of the debug text and the fragments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/chkftbl/chkftbl_test_access.h"
#include "tests/chkftbl/chkftbl_testutil.h"

using chktest::check;
using chktest::cleanModel;
using chktest::mutate;
using chktest::Replacement;
using chktest::str;

namespace {

// Checks the label, peak and mass-spectrometry measurement passes and the flux-measurement pass by
// changing the clean model a few cells at a time and comparing the checker's output with exact
// text. Each table case starts from a fresh clean model, applies its replacements through mutate,
// runs check, and compares the result code, the error text and the warning text with the expected
// ones. A result of 1 goes with warnings alone or no lines at all; 0 goes with any error line. The
// peak tests compare the debug text, whose part before the "peak measurements:" heading is taken
// from the clean model. Other tests reach the peak map, the pattern matchers and the fragment atom
// lists through CHKFTBLTestAccess.
struct Case {
  const char* what;
  std::vector<Replacement> changes;
  int result;
  std::string errors;
  std::string warnings;
};

// Each case builds on its own cleanModel() copy, so the changes of one case never leak into the
// next. c.what tags each failed expectation, and a failing case does not stop the later cases.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const chktest::Report r = check(mutate(cleanModel(), c.changes));
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(r.errors, c.errors) << c.what;
    EXPECT_EQ(r.warnings, c.warnings) << c.what;
  }
}

// This is the shared tail of the CON_0401, 0601, 0701 and 0801 lines. Each expected line puts its
// code, its path and "The flux <name>" in front of it.
const char* const kUndefinedFlux =
    " was not defined in NETWORK. Fluxes used in NAME must be defined in NETWORK first.\n";
// This tail starts with a colon because it follows a path that ends in "WEIGHT#n". The result
// reads "...WEIGHT#3:WEIGHT: Entry...".
const char* const kWeightLine =
    ":WEIGHT: Entry of WEIGHT must not be greater than number of atoms in FRACTION entry.\n";

// Every case here expects result 0, one error line and no warning. The CON_0510 case swaps #111
// for #000, so the Glc fractions still sum to 1 (0.5+0.25+0.25). Only the duplicate is reported.
// The CON_0507 case lowers 0.25 to 0.15, so the sum is 0.9.
TEST(ChkftblMeasurements, OneCodePerChangedCell) {
  const std::string undefined = kUndefinedFlux;
  const std::vector<Case> cases = {
      {"CON_0401: a measured flux that is no reaction",
       {{"\tout_ace\t0.4\t0.02", "\tout_acex\t0.4\t0.02"}},
       0,
       "CON_0401:FLUX_MEASUREMENTS:FLUX_NAME#1:FLUX_NAME: The flux out_acex" + undefined,
       ""},
      {"CON_0501: a labelled metabolite that the network produces",
       {{"\tCO2in\t#1\t0.01", "\tCO2\t#1\t0.01"}},
       0,
       "CON_0501:LABEL_INPUT:METABOLITE#2=CO2:META_NAME: The flux CO2 was not defined in NETWORK "
       "as an input metabolite.\n",
       ""},
      {"CON_0502: an isotopomer of two atoms for glucose",
       {{"\t\t#000\t0.25", "\t\t#00\t0.25"}},
       0,
       "CON_0502:LABEL_INPUT:METABOLITE#1=Glc:ISOTOPOMER: Length of isotopomer must be equal with "
       "number of atoms of this metabolite.\n",
       ""},
      {"CON_0504: a fraction above 1",
       {{"\t\t#000\t0.25", "\t\t#000\t1.25"}},
       0,
       "CON_0504:LABEL_INPUT:METABOLITE#1=Glc:VALUE: Value must be in [0,1].\n",
       ""},
      {"CON_0507: fractions that add up to 0.9",
       {{"\t\t#000\t0.25", "\t\t#000\t0.15"}},
       0,
       "CON_0507:LABEL_INPUT:METABOLITE#1=Glc:VALUE: Sum over VALUES must be equal 1.\n",
       ""},
      {"CON_0509: the substrate CO2in listed twice",
       {{"\t\t#0\t0.99\n", "\t\t#0\t0.99\n\tCO2in\t#0\t1\n"}},
       0,
       "CON_0509:LABEL_INPUT:METABOLITE#3=CO2in:META_NAME: The input metabolite CO2in is listed "
       "more than once. Each input metabolite must have one setting.\n",
       ""},
      {"CON_0510: the isotopomer #000 of glucose given twice, the sum still 1",
       {{"\t\t#111\t0.25", "\t\t#000\t0.25"}},
       0,
       "CON_0510:LABEL_INPUT:METABOLITE#1=Glc:ISOTOPOMER: The isotopomer #000 of Glc is listed "
       "more than once. Each isotopomer must have one VALUE.\n",
       ""},
      {"CON_0508: the substrate CO2in without labelling",
       {{"\tCO2in\t#1\t0.01\n\t\t#0\t0.99\n", ""}},
       0,
       "CON_0508:LABEL_INPUT:: All input metabolites must have a setting.\n",
       ""},
      {"CON_0601: a label measurement of a metabolite that is not in the network",
       {{"\tOAA\ta\t0.3", "\tOAAx\ta\t0.3"}},
       0,
       "CON_0601:LABEL_MEASUREMENTS:METABOLITE#2=OAAx:META_NAME: The flux OAAx" + undefined,
       ""},
      {"CON_0602: the cumomer #x1x for the four atoms of OAA",
       {{"\t#x1xx\n", "\t#x1x\n"}},
       0,
       "CON_0602:LABEL_MEASUREMENTS:METABOLITE#2=OAA>CUM_GROUP#1=a>MEASUREMENT#1:CUM_"
       "CONSTRAINTS: Length of cumomer must be equal with number of atoms of this metabolite.\n",
       ""},
      {"CON_0701: a peak measurement of a metabolite that is not in the network",
       {{"\tAKG\t5\t", "\tAKGx\t5\t"}},
       0,
       "CON_0701:PEAK_MEASUREMENTS:METABOLITE#2=AKGx:META_NAME: The flux AKGx" + undefined,
       ""},
      {"CON_0702: PEAK_NO 6 on the five atoms of AKG",
       {{"\tAKG\t5\t", "\tAKG\t6\t"}},
       0,
       "CON_0702:PEAK_MEASUREMENTS:METABOLITE#2=AKG>PEAK_NO#1:PEAK_NO: PEAK_NO must be less or "
       "equal with number of atoms of this metabolite.\n",
       ""},
      {"CON_0801: a fragment of a metabolite that is not in the network",
       {{"\tOAA\t1,3~4", "\tOAAx\t1,3~4"}},
       0,
       "CON_0801:MASS_SPECTROMETRY:METABOLITE#2=OAAx:META_NAME: The flux OAAx" + undefined,
       ""},
      {"CON_0802: the fragment 1~3 of the two atoms of Ace, with the fragment's label",
       {{"\tAce\t1~2\t", "\tAce\t1~3\t"}},
       0,
       "CON_0802:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1=1~3:FRACTION: FRACTION entry must "
       "not contain a value being greater than number of atoms of this metabolite.\n",
       ""},
      {"CON_0803: WEIGHT 3 on the fragment 1~2",
       {{"\t\t\t2\t0.1\t0.01", "\t\t\t3\t0.1\t0.01"}},
       0,
       std::string("CON_0803:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1>WEIGHT#3") + kWeightLine,
       ""},
  };
  // The expected lines are compared byte for byte, so the spelling and spacing in them must match
  // the checker's text exactly.
  runCases(cases);
}

// A near-zero DEVIATION gives only a warning, and the result stays 1. The 1e-10 case passes and
// the 1e-11 case warns, so the zero bound lies between those two values. A negative DEVIATION of
// -0.1 warns as well, so the test is not on the absolute value.
TEST(ChkftblMeasurements, DeviationWarning) {
  // co2out is the second row of FLUX_MEASUREMENTS, hence FLUX_NAME#2.
  const std::string zeroLine2 =
      "CON_0403:FLUX_MEASUREMENTS:FLUX_NAME#2:DEVIATION entry is (nearly) equal to zero.\n";
  // The last two cases show that the warning sits beside an error of the same row. They also show
  // that a warning does not stop later passes, since CON_0803 of MASS_SPECTROMETRY still appears.
  const std::vector<Case> cases = {
      {"DEVIATION 0: the warning only",
       {{"\tco2out\t1.2\t0.1", "\tco2out\t1.2\t0"}},
       1,
       "",
       zeroLine2},
      {"DEVIATION 1e-11 warns", {{"\tco2out\t1.2\t0.1", "\tco2out\t1.2\t1e-11"}}, 1, "", zeroLine2},
      {"DEVIATION 1e-10 does not", {{"\tco2out\t1.2\t0.1", "\tco2out\t1.2\t1e-10"}}, 1, "", ""},
      {"a negative DEVIATION warns",
       {{"\tco2out\t1.2\t0.1", "\tco2out\t1.2\t-0.1"}},
       1,
       "",
       zeroLine2},
      {"both tests run on one row",
       {{"\tout_ace\t0.4\t0.02", "\tout_acex\t0.4\t0"}},
       0,
       "CON_0401:FLUX_MEASUREMENTS:FLUX_NAME#1:FLUX_NAME: The flux out_acex" +
           std::string(kUndefinedFlux),
       "CON_0403:FLUX_MEASUREMENTS:FLUX_NAME#1:DEVIATION entry is (nearly) equal to zero.\n"},
      {"the warning stops no later pass",
       {{"\tco2out\t1.2\t0.1", "\tco2out\t1.2\t0"}, {"\t\t\t2\t0.1\t0.01", "\t\t\t3\t0.1\t0.01"}},
       0,
       std::string("CON_0803:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1>WEIGHT#3") + kWeightLine,
       zeroLine2},
  };
  // The warnings are compared exactly like the errors, so an extra or missing warning line fails
  // the case.
  runCases(cases);
}

// After its first line, pass 14 judges no sum and no completeness.
TEST(ChkftblMeasurements, LabelInputSumAndCompleteness) {
  // These two lines are reused by several cases below. CON_0504 can appear twice when two rows of
  // Glc are out of range.
  const std::string sumLine =
      "CON_0507:LABEL_INPUT:METABOLITE#1=Glc:VALUE: Sum over VALUES must be equal 1.\n";
  const std::string rangeLine =
      "CON_0504:LABEL_INPUT:METABOLITE#1=Glc:VALUE: Value must be in [0,1].\n";
  // A sum 5e-8 above 1 (0.5+0.25000005+0.25) passes, so the sum has a tolerance of at least that
  // much. Any earlier finding in the pass suppresses every later sum line and the completeness
  // line: a length fault, an out-of-range value, a duplicate substrate or a wrong sum. The rows of
  // a duplicate are still checked in row order: 0510, then 0504. The last case shows that the pass
  // stops the peak pass, since CON_0702 is not reported.
  const std::vector<Case> cases = {
      {"0.5 and 0.5: no line",
       {{"\tGlc\t#100\t0.5\n\t\t#000\t0.25\n\t\t#111\t0.25\n",
         "\tGlc\t#100\t0.5\n\t\t#000\t0.5\n"}},
       1,
       "",
       ""},
      {"a sum 5e-8 above 1: no line", {{"\t\t#000\t0.25", "\t\t#000\t0.25000005"}}, 1, "", ""},
      {"the length fault leaves out the sums of this and the later substrate",
       {{"\t\t#000\t0.25", "\t\t#00\t0.15"}, {"\t\t#0\t0.99", "\t\t#0\t0.5"}},
       0,
       "CON_0502:LABEL_INPUT:METABOLITE#1=Glc:ISOTOPOMER: Length of isotopomer must be equal with "
       "number of atoms of this metabolite.\n",
       ""},
      {"the first wrong sum leaves out the later one",
       {{"\t\t#000\t0.25", "\t\t#000\t0.15"}, {"\t\t#0\t0.99", "\t\t#0\t0.5"}},
       0,
       sumLine,
       ""},
      {"1.5 and -0.5: two range lines in row order, no sum line",
       {{"\tGlc\t#100\t0.5\n\t\t#000\t0.25\n", "\tGlc\t#100\t1.5\n\t\t#000\t-0.5\n"}},
       0,
       rangeLine + rangeLine,
       ""},
      {"a wrong sum leaves out the completeness test",
       {{"\t\t#000\t0.25", "\t\t#000\t0.15"}, {"\tCO2in\t#1\t0.01\n\t\t#0\t0.99\n", ""}},
       0,
       sumLine,
       ""},
      {"a produced metabolite in place of CO2in: no sum and no completeness line",
       {{"\tCO2in\t#1\t0.01", "\tCO2\t#1\t0.01"}},
       0,
       "CON_0501:LABEL_INPUT:METABOLITE#2=CO2:META_NAME: The flux CO2 was not defined in NETWORK "
       "as an input metabolite.\n",
       ""},
      {"a substrate listed twice: no sum, and its rows are still checked",
       {{"\t\t#0\t0.99\n", "\t\t#0\t0.99\n\tCO2in\t#0\t0.5\n\t\t#0\t1.5\n"}},
       0,
       "CON_0509:LABEL_INPUT:METABOLITE#3=CO2in:META_NAME: The input metabolite CO2in is listed "
       "more than once. Each input metabolite must have one setting.\n"
       "CON_0510:LABEL_INPUT:METABOLITE#3=CO2in:ISOTOPOMER: The isotopomer #0 of CO2in is "
       "listed more than once. Each isotopomer must have one VALUE.\n"
       "CON_0504:LABEL_INPUT:METABOLITE#3=CO2in:VALUE: Value must be in [0,1].\n",
       ""},
      {"a substrate listed twice and another not at all: no completeness line",
       {{"\tGlc\t#100\t0.5\n\t\t#000\t0.25\n\t\t#111\t0.25\n", "\tCO2in\t#1\t1\n"}},
       0,
       "CON_0509:LABEL_INPUT:METABOLITE#2=CO2in:META_NAME: The input metabolite CO2in is listed "
       "more than once. Each input metabolite must have one setting.\n",
       ""},
      {"a label-input finding stops the later measurement passes",
       {{"\t\t#000\t0.25", "\t\t#000\t0.15"}, {"\tAKG\t5\t", "\tAKG\t6\t"}},
       0,
       sumLine,
       ""},
  };
  // These cases are compared with the same exact matching of result, errors and warnings as the
  // earlier tables.
  runCases(cases);
}

TEST(ChkftblMeasurements, PeakPatternsInTheDebugText) {
  // The clean run's debug text supplies the expected prefix for every case below.
  const std::string lists = check(cleanModel()).debug;
  const std::string heading = "peak measurements:\n";
  // If the heading were missing, find would return npos and substr would keep the whole string.
  const std::string networkLists = lists.substr(0, lists.find(heading));
  struct PeakCase {
    const char* what;
    std::vector<Replacement> changes;
    std::string patterns;
  };
  // Each peak row gives one five-character pattern. A given value gives x, a "-" cell gives -, and
  // an empty cell gives 0. For example, Cit's second row 0.3, 0.2, -, empty, 0.1 gives xx-0x. The
  // refused PEAK_NO 6 still yields AKG's pattern xx000, so the pass writes its patterns even when
  // it reports a fault.
  const std::vector<PeakCase> cases = {
      {"the clean model", {}, "x0000\nxx-0x\nxx000\n"},
      {"VALUE_S 0.6 and VALUE_D- \"-\"",
       {{"\tCit\t1\t0.6\t\t", "\tCit\t1\t0.6\t-\t"}},
       "x-000\nxx-0x\nxx000\n"},
      {"every value given",
       {{"\tAKG\t5\t0.5\t0.4\t\t\t\t", "\tAKG\t5\t0.5\t0.4\t0.1\t0.1\t0.1\t"}},
       "x0000\nxx-0x\nxxxxx\n"},
      {"a refused PEAK_NO still has its pattern",
       {{"\tAKG\t5\t", "\tAKG\t6\t"}},
       "x0000\nxx-0x\nxx000\n"},
  };
  // Each case rebuilds the model and compares the whole debug text, the network part plus the
  // heading plus the patterns.
  for (const PeakCase& c : cases) {
    const chktest::Report r = check(mutate(cleanModel(), c.changes));
    EXPECT_EQ(r.debug, networkLists + heading + c.patterns) << c.what;
  }
  // A finding of an earlier pass: pass 16 does not run and writes nothing.
  const chktest::Report stopped = check(mutate(cleanModel(), {{"\t#x1xx\n", "\t#x1x\n"}}));
  // The CON_0602 finding stops the run before the peak pass, so the debug text holds neither the
  // heading nor any pattern.
  EXPECT_EQ(stopped.debug, networkLists);
  // No peak measurement: the heading alone.
  const chktest::Report none = check(mutate(
      cleanModel(), {{"\tCit\t1\t0.6\t\t\t\t\t0.01\t\t\t\n\t\t2\t0.3\t0.2\t-\t\t0.1\t0.01\t\t\t\n"
                      "\tAKG\t5\t0.5\t0.4\t\t\t\t0.02\t\t\t\n",
                      ""}}));
  // Removing all three peak rows still gives a clean result, and the pass writes only its heading.
  EXPECT_EQ(none.result, 1);
  EXPECT_EQ(none.debug, networkLists + heading);
}

// The table of peak combinations is never consulted: every pattern passes.
TEST(ChkftblMeasurements, PeakTableStaysEmpty) {
  // check_all returns 1 although the clean pattern xx-0x is not among the twelve entries listed
  // below. The map stays empty until buildPeakMap fills it.
  CHKFTBL checker(String(cleanModel().c_str()));
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_TRUE(CHKFTBLTestAccess::peakMap(checker).empty());
  CHKFTBLTestAccess::buildPeakMap(checker);
  std::vector<std::string> patterns;
  // Every entry maps to 1, and str turns each key into a std::string for comparison.
  for (const auto& entry : CHKFTBLTestAccess::peakMap(checker)) {
    EXPECT_EQ(entry.second, 1);
    patterns.push_back(str(entry.first));
  }
  // The list is in ascending character order ('-' before '0' before 'x'), so this test relies on
  // the map iterating its keys in that order.
  EXPECT_EQ(patterns,
            (std::vector<std::string>{"x-x-0", "x0000", "x0x0-", "x0x00", "x0x0x", "xx--0", "xx00-",
                                      "xx000", "xx00x", "xxx-0", "xxx00", "xxxx0"}));
}

// Only PEAK_NO 1 to 5 is accepted on AKG's five atoms. The values 0, 00, 6 and 99999999999 all
// give the same CON_0702 line.
TEST(ChkftblMeasurements, PeakNumbers) {
  const std::string refused =
      "CON_0702:PEAK_MEASUREMENTS:METABOLITE#2=AKG>PEAK_NO#1:PEAK_NO: PEAK_NO must be less or "
      "equal with number of atoms of this metabolite.\n";
  const std::vector<Case> cases = {
      {"PEAK_NO 5 on five atoms", {}, 1, "", ""},
      {"PEAK_NO 1", {{"\tAKG\t5\t", "\tAKG\t1\t"}}, 1, "", ""},
      {"PEAK_NO 6", {{"\tAKG\t5\t", "\tAKG\t6\t"}}, 0, refused, ""},
      // Position 0 is no atom: refused like a position past the last atom.
      {"PEAK_NO 0", {{"\tAKG\t5\t", "\tAKG\t0\t"}}, 0, refused, ""},
      {"PEAK_NO 00", {{"\tAKG\t5\t", "\tAKG\t00\t"}}, 0, refused, ""},
      {"a PEAK_NO beyond the int range", {{"\tAKG\t5\t", "\tAKG\t99999999999\t"}}, 0, refused, ""},
  };
  runCases(cases);
}

// A WEIGHT counts labelled atoms among the distinct positions 1..n that the
// fragment names, the positions the FLX writer enumerates for it.
TEST(ChkftblMeasurements, FragmentWeights) {
  // Ace has two atoms. Its fragment 1~2 has WEIGHT rows 0, 1 and 2, which are WEIGHT#1 to
  // WEIGHT#3.
  const std::string ace = "CON_0803:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1>WEIGHT#";
  // Fragment "0" names no position, so WEIGHT 1 and 2 (#2 and #3) are refused. "1,1" names one
  // position, so only WEIGHT 2 (#3) is refused. "1~3,3" on the four atoms of OAA names 1, 2 and 3,
  // so a WEIGHT of 4 fails. With "1~3" on Ace, position 3 draws CON_0802 and does not count, so
  // WEIGHT 3 still fails in the same pass.
  const std::vector<Case> cases = {
      {"the clean fragments: 1~2 with WEIGHT 0 to 2, 1,3~4 (three positions) with WEIGHT 3",
       {},
       1,
       "",
       ""},
      {"the position 0 passes the greatest-atom test but names no atom",
       {{"\tAce\t1~2\t", "\tAce\t0\t"}},
       0,
       ace + "2" + kWeightLine + ace + "3" + kWeightLine,
       ""},
      {"1,1 names one position: WEIGHT 2 is refused",
       {{"\tAce\t1~2\t", "\tAce\t1,1\t"}},
       0,
       ace + "3" + kWeightLine,
       ""},
      {"2,1 names both positions", {{"\tAce\t1~2\t", "\tAce\t2,1\t"}}, 1, "", ""},
      {"1~3,3 on OAA names three positions: WEIGHT 4 is refused",
       {{"\tOAA\t1,3~4\t0", "\tOAA\t1~3,3\t0"}, {"\t\t\t3\t0.1\t0.01", "\t\t\t4\t0.1\t0.01"}},
       0,
       "CON_0803:MASS_SPECTROMETRY:METABOLITE#2=OAA>FRACTION#1>WEIGHT#2" + std::string(kWeightLine),
       ""},
      {"a position past the last atom counts for nothing",
       {{"\tAce\t1~2\t", "\tAce\t1~3\t"}, {"\t\t\t2\t0.1\t0.01", "\t\t\t3\t0.1\t0.01"}},
       0,
       "CON_0802:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1=1~3:FRACTION: FRACTION entry must "
       "not contain a value being greater than number of atoms of this metabolite.\n" +
           ace + "3" + kWeightLine,
       ""},
  };
  // The expected error text lists the lines in the order the pass writes them, so a change in that
  // order fails these cases.
  runCases(cases);
}

TEST(ChkftblMeasurements, PatternTests) {
  // The checker is default-constructed and used only for the three pattern matchers.
  CHKFTBL checker;
  struct Case {
    const char* text;
    int isotopomer, cumomer, fraction;
  };
  // The isotopomer pattern takes '#' followed by 0s and 1s. The cumomer pattern also allows x and
  // X, so "#01" matches both. The fraction pattern takes single digits joined by ',' and '~'.
  // "12", spaces, empty parts, a chained '~' and the empty string all fail every pattern. "0~9,2"
  // matches although 0 names no atom.
  const Case cases[] = {
      {"#01", 1, 1, 0},   {"#1x0", 0, 1, 0}, {"#1X0", 0, 1, 0},  {"#", 0, 0, 0},
      {"01", 0, 0, 0},    {"#012", 0, 0, 0}, {"#01 ", 0, 0, 0},  {"", 0, 0, 0},
      {"1", 0, 0, 1},     {"0", 0, 0, 1},    {"1~3", 0, 0, 1},   {"1,3~5", 0, 0, 1},
      {"0~9,2", 0, 0, 1}, {"12", 0, 0, 0},   {"1~", 0, 0, 0},    {"1 ~3", 0, 0, 0},
      {"1,", 0, 0, 0},    {",1", 0, 0, 0},   {"1~2~3", 0, 0, 0}, {"1,,2", 0, 0, 0},
  };
  // Each match returns 1 or 0 and is compared per text.
  for (const Case& c : cases) {
    EXPECT_EQ(CHKFTBLTestAccess::isotopomerMatch(checker, c.text), c.isotopomer) << c.text;
    EXPECT_EQ(CHKFTBLTestAccess::cumomerMatch(checker, c.text), c.cumomer) << c.text;
    EXPECT_EQ(CHKFTBLTestAccess::fractionMatch(checker, c.text), c.fraction) << c.text;
  }
}

// The checker's members of these names give what the shared helpers give.
TEST(ChkftblMeasurements, FragmentAtomLists) {
  // "1,3~5" expands to the distinct positions 1, 3, 4 and 5, with greatest atom 5. A range
  // starting at 0, as in "0~3", yields no positions and greatest atom 0.
  const CHKFTBL checker;
  EXPECT_EQ(CHKFTBLTestAccess::msAtomsInFraction(checker, "1,3~5"),
            (std::vector<long>{1, 3, 4, 5}));
  EXPECT_EQ(CHKFTBLTestAccess::msGreatestAtomNoInFraction(checker, "1,3~5"), 5);
  EXPECT_EQ(CHKFTBLTestAccess::msAtomsInFraction(checker, "0~3"), (std::vector<long>{}));
  EXPECT_EQ(CHKFTBLTestAccess::msGreatestAtomNoInFraction(checker, "0~3"), 0);
}

}  // namespace
