// The POOLS section: metabolite items with SIMULATION and METAMEASUREMENT.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "flxdata/flxerr.h"
#include "flxdata/flxmeta.h"
#include "flxdata/flxmms.h"
#include "flxdata/flxpools.h"
#include "flxdata/flxsim.h"
#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::errorOf;
using flxtest::printed;
using flxtest::str;

// An item with empty braces has no sub-blocks, so both has-flags stay 0.
TEST(FLXPools, MetaboliteWithoutSubBlocks) {
  FLXError err;
  const FLXPools pools(String("Glc:={};"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  ASSERT_EQ(pools.noOfMetabolites(), 1);
  const FLXMetabolite& m = pools.metabolite(0);
  EXPECT_EQ(str(m.name()), "Glc");
  EXPECT_EQ(m.hasSimulation(), 0);
  EXPECT_EQ(m.hasMetaMeas(), 0);
  // the model builder reads the absent SIMULATION block without asking
  EXPECT_EQ(m.simulation().sizeValue(), 0.0);
  EXPECT_EQ(m.simulation().hasSize(), 0);
  EXPECT_EQ(m.simulation().hasLabels(), 0);
  EXPECT_EQ(m.simulation().hasIsotopomers(), 0);
  EXPECT_EQ(m.simulation().hasCumomers(), 0);
  EXPECT_EQ(m.simulation().labels().noOfLabels(), 0);
  // The absent METAMEASUREMENT block also reads as zero, with no size deviation.
  EXPECT_EQ(m.metaMeas().hasSizeDeviation(), 0);
  EXPECT_EQ(m.metaMeas().sizeDeviation(), 0.0);
  // The indent grows by 3 spaces per level: POOLS sits at 3 spaces and metabolite names at 6.
  EXPECT_EQ(printed(pools), "   POOLS:=\n   {\n      Glc:=\n      {\n      };\n   };\n");
}

// Empty input gives no metabolites, and text after the last complete item is ignored; err is
// shared by both parses and stays clear.
TEST(FLXPools, EmptySectionAndTrailingText) {
  FLXError err;
  EXPECT_EQ(FLXPools(String(""), err).noOfMetabolites(), 0);
  EXPECT_EQ(FLXPools(String("A:={};junk;"), err).noOfMetabolites(), 1);
  EXPECT_TRUE(!err);
}

// Braces nest four deep here (metabolite, SIMULATION, CUMOMERS, group). The item's end must be
// found past the inner "};" pairs so that B is read as the second metabolite.
TEST(FLXPools, NestedBracesFourDeep) {
  FLXError err;
  const FLXPools pools(String("A:={SIMULATION:={CUMOMERS:={InputGroup:={#1=1;};};};};B:={};"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  ASSERT_EQ(pools.noOfMetabolites(), 2);
  const FLXSimulation& sim = pools.metabolite(0).simulation();
  EXPECT_EQ(pools.metabolite(0).hasSimulation(), 1);
  EXPECT_EQ(sim.hasCumomers(), 1);
  ASSERT_EQ(sim.cumomers().noOfCumMeasGroups(), 1);
  EXPECT_EQ(str(sim.cumomers().cumMeasGroup(0).cumMeasGroupName()), "InputGroup");
  ASSERT_EQ(sim.cumomers().cumMeasGroup(0).noOfCumMeass(), 1);
  EXPECT_EQ(str(sim.cumomers().cumMeasGroup(0).cumMeas(0).parameter(0)), "#1");
  EXPECT_EQ(str(pools.metabolite(1).name()), "B");
}

// Two items named Glc stay two separate entries in input order with no error, and their blocks are
// not merged.
TEST(FLXPools, TwoItemsOfOneName) {
  FLXError err;
  const FLXPools pools(String("Glc:={SIMULATION:={LABELS:={Glc#1=1;};};};"
                              "Glc:={METAMEASUREMENT:={SIZE:=2;};};"),
                       err);
  ASSERT_TRUE(!err) << str(err.errorText());
  ASSERT_EQ(pools.noOfMetabolites(), 2);
  EXPECT_EQ(str(pools.metabolite(0).name()), "Glc");
  EXPECT_EQ(pools.metabolite(0).hasSimulation(), 1);
  EXPECT_EQ(pools.metabolite(0).hasMetaMeas(), 0);
  EXPECT_EQ(str(pools.metabolite(1).name()), "Glc");
  EXPECT_EQ(pools.metabolite(1).hasSimulation(), 0);
  EXPECT_EQ(pools.metabolite(1).hasMetaMeas(), 1);
}

TEST(FLXMetaMeas, SizeWithAndWithoutDeviation) {
  struct Case {
    const char* text;
    double size;
    int hasDeviation;
    double deviation;
    // A line expected somewhere in the printout; it is looked up with find because the other
    // blocks print as well.
    const char* sizeLine;
  };
  // The third case shows that a LABELS block after SIZE leaves the size, and its missing
  // deviation, as they are.
  const Case cases[] = {
      {"SIZE:=2.5+-0.1;", 2.5, 1, 0.1, "            SIZE:=2.5+-0.1;\n"},
      {"SIZE:=2.5;", 2.5, 0, 0.0, "            SIZE:=2.5;\n"},
      {"SIZE:=4;LABELS:={a#1=0.5+-0.02;};", 4.0, 0, 0.0, "            SIZE:=4;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    const FLXMetaMeas mm(String(c.text), err);
    ASSERT_TRUE(!err) << str(err.errorText());
    // Every case has a SIZE entry, so hasSize is 1 in all three.
    EXPECT_EQ(mm.hasSize(), 1);
    EXPECT_DOUBLE_EQ(mm.sizeValue(), c.size);
    EXPECT_EQ(mm.hasSizeDeviation(), c.hasDeviation);
    EXPECT_DOUBLE_EQ(mm.sizeDeviation(), c.deviation);
    const std::string out = printed(mm);
    // Streaming out puts the whole printout into the failure message.
    EXPECT_NE(out.find(c.sizeLine), std::string::npos) << out;
  }
}

// A lone SIZE prints the SIMULATION block at 9 spaces and its entries at 12.
TEST(FLXSimulation, SizeFirstOrNot) {
  FLXError err;
  const FLXSimulation first(String("SIZE:=3;"), err);
  ASSERT_TRUE(!err);
  EXPECT_EQ(first.hasSize(), 1);
  EXPECT_DOUBLE_EQ(first.sizeValue(), 3.0);
  EXPECT_EQ(printed(first),
            "         SIMULATION:=\n         {\n            SIZE:=3;\n         };\n");
  // The value ends at the first ";" behind its own start, also when SIZE is
  // not the first entry.
  const FLXSimulation later(String("LABELS:={a#1=1;};SIZE:=0.75;"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_DOUBLE_EQ(later.sizeValue(), 0.75);
  EXPECT_EQ(later.hasLabels(), 1);
}

// The input order here is SIZE, CUMOMERS, ISOTOPOMERS, LABELS, yet the printout puts SIZE, LABELS,
// ISOTOPOMERS, CUMOMERS in both blocks, with SIMULATION before METAMEASUREMENT.
TEST(FLXMetabolite, FullPrintout) {
  FLXError err;
  const FLXMetabolite m(
      String("Glc:={SIMULATION:={SIZE:=1.5;CUMOMERS:={in:={$1x=0.2;};};"
             "ISOTOPOMERS:={#01=0.3;#10=0.7;};LABELS:={Glc#1=1;};};"
             "METAMEASUREMENT:={SIZE:=2+-0.5;LABELS:={l:=Glc#2=0.3+-0.01;};"
             "ISOTOPOMERS:={i:=#11=0.1+-0.02;};CUMOMERS:={g:={$x1+$11=0.4+-0.05;};};};};"),
      err);
  ASSERT_TRUE(!err) << str(err.errorText());
  // Unnamed cumomer entries print their derived name, so "$x1+$11" appears twice on its line.
  EXPECT_EQ(printed(m),
            "      Glc:=\n"
            "      {\n"
            "         SIMULATION:=\n"
            "         {\n"
            "            SIZE:=1.5;\n"
            "            LABELS:=\n"
            "            {\n"
            "                  Glc#1=1;\n"
            "            };\n"
            "            ISOTOPOMERS:=\n"
            "            {\n"
            "                  #01=0.3;\n"
            "                  #10=0.7;\n"
            "            };\n"
            "            CUMOMERS:=\n"
            "            {\n"
            "            in:=\n"
            "            {\n"
            "                  $1x:=$1x=0.2;\n"
            "            };\n"
            "            };\n"
            "         };\n"
            "         METAMEASUREMENT:=\n"
            "         {\n"
            "            SIZE:=2+-0.5;\n"
            "            LABELS:=\n"
            "            {\n"
            "                  l:=Glc#2=0.3+-0.01;\n"
            "            };\n"
            "            ISOTOPOMERS:=\n"
            "            {\n"
            "                  i:=#11=0.1+-0.02;\n"
            "            };\n"
            "            CUMOMERS:=\n"
            "            {\n"
            "            g:=\n"
            "            {\n"
            "                  $x1+$11:=$x1+$11=0.4+-0.05;\n"
            "            };\n"
            "            };\n"
            "         };\n"
            "      };\n");
}

// Error texts grow one prefix per nesting level: ": METABOLITE: ", the item's name, then the
// section. Some texts carry two reasons in a row, and a CUMOMERS error inside METAMEASUREMENT
// names CUMOMERS twice; all are matched as written.
TEST(FLXPools, ErrorTexts) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"A:={x;", ": METABOLITE: : ':=' missing: '}' missing"},
      {"A:=x};", ": METABOLITE: A: '{' missing: '{' missing"},
      {"Glc:={SIMULATION:={LABELS:={a=1;b;};};};",
       ": METABOLITE: Glc: SIMULATION: LABELS: LABEL #2: '=' missing"},
      {"A:={};B:={SIMULATION={};};", ": METABOLITE: B: SIMULATION: ':=' missing"},
      {"B:={SIMULATION:=x;};", ": METABOLITE: B: SIMULATION: '{' missing"},
      {"B:={SIMULATION:={}x};", ": METABOLITE: B: SIMULATION: ';' missing"},
      {"B:={METAMEASUREMENT:{};};", ": METABOLITE: B: METAMEASUREMENT: ':=' missing"},
      {"B:={METAMEASUREMENT:=;};", ": METABOLITE: B: METAMEASUREMENT: '{' missing"},
      {"B:={METAMEASUREMENT:={}};", ": METABOLITE: B: METAMEASUREMENT: ';' missing"},
      {"B:={METAMEASUREMENT:={LABELS:={fa#1=0.5;};SIZE:=2;};};",
       ": METABOLITE: B: METAMEASUREMENT: SIZE: ':=' missing"},
      {"G:={METAMEASUREMENT:={CUMOMERS:={g1:={$1x;};};};};",
       ": METABOLITE: G: METAMEASUREMENT: CUMOMERS: CUMOMERS: g1: CUFLXEASUREMENT #1: '=' missing"},
  };
  // errorOf builds a fresh FLXError for each case, and printing c.text names the failing case.
  for (const auto& c : cases) EXPECT_EQ(errorOf<FLXPools>(c.text), c.error) << c.text;
}

// In SIMULATION, an ISOTOPOMERS block without ":=" is reported under "ISOTOPOMER", and the
// CUMOMERS brace and ";" errors read "CUMOMERS::"; the expected texts keep these exactly.
TEST(FLXSimulation, ErrorTexts) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"SIZE=3;", ": SIMULATION: SIZE: ':=' missing"},
      {"SIZE:=3", ": SIMULATION: SIZE: ';' missing"},
      {"LABELS={a=1;};", ": SIMULATION: LABELS: ':=' missing"},
      {"LABELS:=a=1;};", ": SIMULATION: LABELS: '{' missing"},
      {"LABELS:={a=1;", ": SIMULATION: LABELS: '}' missing"},
      {"LABELS:={a=1;}", ": SIMULATION: LABELS: ';' missing"},
      {"ISOTOPOMERS={#1=1;};", ": SIMULATION: ISOTOPOMER: ':=' missing"},
      {"ISOTOPOMERS:=#1=1;};", ": SIMULATION: ISOTOPOMERS: '{' missing"},
      {"ISOTOPOMERS:={#1=1;", ": SIMULATION: ISOTOPOMERS: '}' missing"},
      {"ISOTOPOMERS:={#1=1;}x", ": SIMULATION: ISOTOPOMERS: ';' missing"},
      {"ISOTOPOMERS:={#1;};", ": SIMULATION: ISOTOPOMERS: ISOMEASUREMENT #1: '=' missing"},
      {"CUMOMERS={};", ": SIMULATION: CUMOMERS: ':=' missing"},
      {"CUMOMERS:=};", ": SIMULATION: CUMOMERS: '{' missing"},
      {"CUMOMERS:={g:={#1=1;};}", ": SIMULATION: CUMOMERS:: ';' missing"},
      {"CUMOMERS:={g:={#1=1;};", ": SIMULATION: CUMOMERS:: '}' missing"},
      {"CUMOMERS:={g:={#1;};};",
       ": SIMULATION: CUMOMERS: CUMOMERS: g: CUFLXEASUREMENT #1: '=' missing"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf<FLXSimulation>(c.text), c.error) << c.text;
}

// Unlike SIMULATION, a METAMEASUREMENT SIZE without its closing ";" gives just ": ';' missing",
// with no section prefix.
TEST(FLXMetaMeas, ErrorTexts) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"SIZE=2;", ": METAMEASUREMENT: SIZE: ':=' missing"},
      {"SIZE:=2", ": ';' missing"},
      {"LABELS:=a=1;};", ": METAMEASUREMENT: LABELS: '{' missing"},
      {"LABELS:={a=1;}", ": METAMEASUREMENT: LABELS: ';' missing"},
      {"LABELS:={a;};", ": METAMEASUREMENT: LABELS: LABEL #1: '=' missing"},
      {"ISOTOPOMERS={#1=1;};", ": METAMEASUREMENT: ISOTOPOMERS: ':=' missing"},
      {"ISOTOPOMERS:={#1=1;", ": METAMEASUREMENT: ISOTOPOMERS: '}' missing"},
      {"CUMOMERS:={g:={#1=1;}};",
       ": METAMEASUREMENT: CUMOMERS: CUMOMERS: : ';' missing: ';' missing"},
      {"CUMOMERS:{};", ": METAMEASUREMENT: CUMOMERS: ':=' missing"},
      {"CUMOMERS:=g;", ": METAMEASUREMENT: CUMOMERS: '{' missing"},
      {"CUMOMERS:={g:={#1=1;};}", ": METAMEASUREMENT: CUMOMERS:: ';' missing"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf<FLXMetaMeas>(c.text), c.error) << c.text;
}

// The default pool list is empty, so index 0 trips the range assert in metabolite().
TEST(FLXPoolsDeathTest, IndexOutOfRange) {
  EXPECT_DEATH(FLXPools().metabolite(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_metabolites.size\\(\\)\\)' failed");
}

}  // namespace
