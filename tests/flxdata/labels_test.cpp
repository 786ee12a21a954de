// Label, isotopomer and cumomer lists of the POOLS section.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flxdata/flxcgp.h"
#include "flxdata/flxcms.h"
#include "flxdata/flxcum.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxims.h"
#include "flxdata/flxiso.h"
#include "flxdata/flxlabl.h"
#include "flxdata/flxlabls.h"
#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::errorOf;
using flxtest::printed;
using flxtest::str;

// A weighted-sum entry (isotopomer or cumomer) and what it must read as.
struct SumCase {
  // The entry text handed to the constructor; it also labels the SCOPED_TRACE when a case fails.
  const char* text;
  // The expected name: empty for an unnamed isotopomer entry, while an unnamed cumomer entry takes
  // its whole left side as its name, e.g. "$01x+$11x".
  const char* name;
  // Terms in input order; patterns[i] pairs with factors[i], and a bare sign in front of a pattern
  // gives factor 1 or -1.
  std::vector<std::string> patterns;
  std::vector<double> factors;
  double value;
  // 1 only when the text carries a "+-" part, with deviation then holding its number; otherwise 0
  // and 0.0.
  int hasDeviation;
  double deviation;
  // The exact line printOut writes, rebuilt from the parsed numbers, so "-.5" prints as "-0.5".
  const char* printout;
};

// Parses c.text as T and checks every field against c; name is T's accessor
// of the entry's name.
template <class T>
void expectSum(const SumCase& c, const String& (T::*name)() const) {
  SCOPED_TRACE(c.text);
  FLXError err;
  const T m(String(c.text), err);
  // An ASSERT inside this helper returns from the helper only, so a failed case skips its
  // remaining checks while the caller's loop goes on to the next case.
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(str((m.*name)()), c.name);
  // Checked before the loop so that indexing c.patterns and c.factors stays in range.
  ASSERT_EQ(m.noOfParameters(), static_cast<int>(c.patterns.size()));
  for (int i = 0; i < m.noOfParameters(); ++i) {
    EXPECT_EQ(str(m.parameter(i)), c.patterns[i]);
    EXPECT_DOUBLE_EQ(m.factor(i), c.factors[i]);
  }
  EXPECT_DOUBLE_EQ(m.value(), c.value);
  EXPECT_EQ(m.hasDeviation(), c.hasDeviation);
  EXPECT_DOUBLE_EQ(m.deviation(), c.deviation);
  EXPECT_EQ(printed(m), c.printout);
}

// The optional "name:=" prefix fills labelName, and without it the name is empty; a value without
// "+-" leaves hasDeviation 0 and deviation 0.
TEST(FLXLabels, NamedAndUnnamedEntries) {
  FLXError err;
  const FLXLabels labels(String("ga#1=0.5;m:=ga#2=0.4+-0.01;"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  ASSERT_EQ(labels.noOfLabels(), 2);
  const FLXLabel& a = labels.label(0);
  EXPECT_EQ(str(a.labelName()), "");
  EXPECT_EQ(str(a.variableName()), "ga#1");
  EXPECT_DOUBLE_EQ(a.value(), 0.5);
  EXPECT_EQ(a.hasDeviation(), 0);
  EXPECT_EQ(a.deviation(), 0.0);
  const FLXLabel& b = labels.label(1);
  EXPECT_EQ(str(b.labelName()), "m");
  EXPECT_EQ(str(b.variableName()), "ga#2");
  EXPECT_DOUBLE_EQ(b.value(), 0.4);
  EXPECT_DOUBLE_EQ(b.deviation(), 0.01);
  EXPECT_EQ(b.hasDeviation(), 1);
  // The list prints as a LABELS:= block with each entry on its own line in input order, rebuilt
  // from the parsed fields.
  EXPECT_EQ(printed(labels),
            "            LABELS:=\n"
            "            {\n"
            "                  ga#1=0.5;\n"
            "                  m:=ga#2=0.4+-0.01;\n"
            "            };\n");
}

// Text after the last ";" is dropped without an error, and the empty string gives an empty list
// that still prints its braces.
TEST(FLXLabels, TextAfterLastSemicolonIgnoredAndEmptyList) {
  FLXError err;
  const FLXLabels labels(String("a=1;junk"), err);
  EXPECT_TRUE(!err);
  EXPECT_EQ(labels.noOfLabels(), 1);
  const FLXLabels none(String(""), err);
  EXPECT_TRUE(!err);
  EXPECT_EQ(none.noOfLabels(), 0);
  EXPECT_EQ(printed(none), "            LABELS:=\n            {\n            };\n");
}

TEST(FLXIsoMeas, TermsFactorsAndPrintout) {
  const SumCase cases[] = {
      {"0.5#01-#10=0.2;", "", {"#01", "#10"}, {0.5, -1.0}, 0.2, 0, 0.0, "0.5#01-#10=0.2;\n"},
      // "*" is no part of an isotopomer term: the coefficient is lost
      {"2*#01=1;", "", {"#01"}, {1.0}, 1.0, 0, 0.0, "#01=1;\n"},
      {"m:=#01+#10=0.5+-0.1;", "m", {"#01", "#10"}, {1, 1}, 0.5, 1, 0.1, "m:=#01+#10=0.5+-0.1;\n"},
      {"-.5#011+2#100=0;", "", {"#011", "#100"}, {-0.5, 2}, 0.0, 0, 0.0, "-0.5#011+2#100=0;\n"},
  };
  // The member pointer picks the name accessor, so one helper serves both entry types.
  for (const SumCase& c : cases) expectSum<FLXIsoMeas>(c, &FLXIsoMeas::isoMeasName);
}

TEST(FLXCumMeas, TermsDerivedNameAndPrintout) {
  const SumCase cases[] = {
      {"$01x+$11x=0.4+-0.02;",
       "$01x+$11x",
       {"$01x", "$11x"},
       {1, 1},
       0.4,
       1,
       0.02,
       "$01x+$11x:=$01x+$11x=0.4+-0.02;\n"},
      {"#2=0.3;", "#2", {"#2"}, {1}, 0.3, 0, 0.0, "#2:=#2=0.3;\n"},
      {"c:=2$1x-$x1=1;", "c", {"$1x", "$x1"}, {2, -1}, 1.0, 0, 0.0, "c:=2$1x-$x1=1;\n"},
      {"0.5$1X=0.25;", "0.5$1X", {"$1X"}, {0.5}, 0.25, 0, 0.0, "0.5$1X:=0.5$1X=0.25;\n"},
  };
  for (const SumCase& c : cases) expectSum<FLXCumMeas>(c, &FLXCumMeas::cumMeasName);
}

// Each group is written "name:={...};" and holds cumomer entries; the printout puts each group's
// block inside CUMOMERS:= at the same indent.
TEST(FLXCumomers, GroupsAndPrintout) {
  FLXError err;
  const FLXCumomers cum(String("g1:={$1x=0.3;$x1=0.2;};g2:={#1=0.5;};"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  ASSERT_EQ(cum.noOfCumMeasGroups(), 2);
  EXPECT_EQ(str(cum.cumMeasGroup(0).cumMeasGroupName()), "g1");
  EXPECT_EQ(cum.cumMeasGroup(0).noOfCumMeass(), 2);
  EXPECT_EQ(str(cum.cumMeasGroup(0).cumMeas(1).cumMeasName()), "$x1");
  EXPECT_EQ(str(cum.cumMeasGroup(1).cumMeasGroupName()), "g2");
  EXPECT_EQ(cum.cumMeasGroup(1).noOfCumMeass(), 1);
  EXPECT_DOUBLE_EQ(cum.cumMeasGroup(1).cumMeas(0).value(), 0.5);
  EXPECT_EQ(printed(cum),
            "            CUMOMERS:=\n"
            "            {\n"
            "            g1:=\n"
            "            {\n"
            "                  $1x:=$1x=0.3;\n"
            "                  $x1:=$x1=0.2;\n"
            "            };\n"
            "            g2:=\n"
            "            {\n"
            "                  #1:=#1=0.5;\n"
            "            };\n"
            "            };\n");
}

// Errors start with ": ", and list errors carry a 1-based entry number; the texts,
// "CUFLXEASUREMENT" included, are matched exactly as the code writes them.
TEST(FLXLists, ErrorTexts) {
  EXPECT_EQ(errorOf<FLXLabels>("a=1;b;"), ": LABEL #2: '=' missing");
  EXPECT_EQ(errorOf<FLXLabel>("a=1"), ": ';' missing");
  EXPECT_EQ(errorOf<FLXIsotopomers>("#01=1;#10=0;#11;"), ": ISOMEASUREMENT #3: '=' missing");
  EXPECT_EQ(errorOf<FLXIsoMeas>("#01=1"), ": ';' missing");
  // a pattern behind "=" is read as one more term, and no "=" follows it
  EXPECT_EQ(errorOf<FLXIsoMeas>("#01=#10;"), ": '=' missing");
  EXPECT_EQ(errorOf<FLXCumMeas>("$1x=1"), ": ';' missing");
  // A group error adds "CUMOMERS: " and the group's name in front of the entry's own text.
  EXPECT_EQ(errorOf<FLXCumomers>("g1:={$1x;};"), ": CUMOMERS: g1: CUFLXEASUREMENT #1: '=' missing");
  EXPECT_EQ(errorOf<FLXCumomers>("g1:={$1x=1;};g2:={$x1=1;#1;};"),
            ": CUMOMERS: g2: CUFLXEASUREMENT #2: '=' missing");
  // A group needs ";" right after its closing brace, and a body given without braces is also
  // reported as a missing ";".
  EXPECT_EQ(errorOf<FLXCumMeasGroup>("g1:={$1x=1;}x"), ": ';' missing");
  EXPECT_EQ(errorOf<FLXCumMeasGroup>("g1:=$1x=1;"), ": ';' missing");
}

// Parsing stops at the first failing group: g1 is kept, g2 fails and g3 is never read, so one
// group remains.
TEST(FLXCumomers, FailedGroupStopsTheList) {
  FLXError err;
  const FLXCumomers cum(String("g1:={$1x=1;};g2:={#1;};g3:={#1=1;};"), err);
  EXPECT_FALSE(!err);
  EXPECT_EQ(cum.noOfCumMeasGroups(), 1);
}

// Default-constructed lists are empty, so any index trips the range assert in the accessor. These
// checks need assert enabled, and the regex escapes the parentheses of the assert text.
TEST(FLXListsDeathTest, IndexOutOfRange) {
  EXPECT_DEATH(FLXLabels().label(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_labels.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXIsotopomers().isoMeas(-1),
               "Assertion `i >= 0 && i < static_cast<int>\\(_isotopomers.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXIsoMeas().parameter(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_parameterList.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXCumMeas().factor(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_factorList.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXCumMeasGroup().cumMeas(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_cumMeass.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXCumomers().cumMeasGroup(1),
               "Assertion `i >= 0 && i < static_cast<int>\\(_cumMeasGroups.size\\(\\)\\)' failed");
}

}  // namespace
