/*
 * Tests how FTBLLabelMeasurements reads a LABEL_MEASUREMENTS table. The table becomes metabolites,
 * each holding cumomer groups, and each group holds measurement rows with a value, a deviation and
 * a formula of cumomer terms. Each test builds a block from a header plus tab-separated rows
 * through build. It then compares the collected error and warning text, and flattens the tree into
 * strings with measurements and terms. A row with a name starts a metabolite, a non-empty
 * CUM_GROUP cell starts a group, and rows with both cells empty join the current group.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftbllabelmeasurements.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

// The five column names in the order the block demands; every test text except the header checks
// starts with this line.
const std::string kHeader = "META_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\n";

typedef ftbltest::BuiltBlock<FTBLLabelMeasurements> Built;

// Wraps the shared helper with this block's keyword; blockIndex stays 1 unless a test checks that
// the index is carried through.
Built build(const std::string& text, int blockIndex = 1) {
  return ftbltest::buildBlock<FTBLLabelMeasurements>(text, "LABEL_MEASUREMENTS", blockIndex);
}

// The terms of a formula as "factor*parameter" joined by " ".
std::string terms(const FTBLFormula& f) {
  // Factors are cast to int, so only their whole part shows; every formula here has factor 1,
  // giving "1*#xx1 1*#x1x" for the cell "#xx1+#x1x".
  std::string result;
  for (int i = 0; i < f.noOfEntries(); ++i)
    result += (i ? " " : "") + std::to_string((int)f.factor(i)) + "*" + str(f.parameter(i));
  return result;
}

// Every measurement row of the block as "label|value|deviation|terms".
std::vector<std::string> measurements(const FTBLLabelMeasurements& b) {
  // Walks metabolite, then group, then row, so the list follows the order of the rows in the text.
  std::vector<std::string> result;
  for (int k = 0; k < b.noOfMetabolites(); ++k) {
    const FTBLCumomerGroups& groups = b.metabolite(k).cumomerGroups();
    for (int g = 0; g < groups.noOfGroups(); ++g)
      for (int m = 0; m < groups.cumomerGroup(g).noOfCumomerMeasurements(); ++m) {
        const FTBLCumomerMeasurement& r = groups.cumomerGroup(g).cumomerMeasurement(m);
        result.push_back(str(r.blockName()) + "|" + std::to_string(r.value()) + "|" +
                         std::to_string(r.deviation()) + "|" + terms(r.formula()));
      }
  }
  return result;
}

TEST(FTBLLabelMeasurements, MetabolitesGroupsAndRows) {
  // The all-empty fourth data line adds nothing, and ".5" and "2e-2" read as 0.5 and 0.02. The 9
  // below is the seven text lines plus two, the same gap as blockLength 4 for two lines in
  // IndexOutsideAndCopies.
  const Built b = build(kHeader +
                            "\t1\tx\tx\tx\n"  // before the first name: dropped
                            "Ala\t1\t0.35\t0.01\t#1xx\n"
                            "\t\t0.2\t0.01\t#x1x\n"
                            "\t\t\t\t\n"
                            "\t2\t.5\t2e-2\t#xx1+#x1x\n"
                            "Glu\t1\t0.1\t0.01\t#1xxxx\n",
                        15);
  ftbltest::expectCleanBlock(b, "LABEL_MEASUREMENTS", 15, 9);
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  const FTBLLabelMeasurementMetabolite& ala = b.block.metabolite(0);
  EXPECT_EQ(str(ala.metaName()), "Ala");
  EXPECT_EQ(str(ala.blockName()), "LABEL_MEASUREMENTS:METABOLITE#1=Ala");
  // The group list carries its metabolite's label unchanged; only groups and rows extend it.
  EXPECT_EQ(str(ala.cumomerGroups().blockName()), "LABEL_MEASUREMENTS:METABOLITE#1=Ala");
  ASSERT_EQ(ala.cumomerGroups().noOfGroups(), 2);
  const FTBLCumomerGroup& g2 = ala.cumomerGroups().cumomerGroup(1);
  EXPECT_EQ(str(g2.groupName()), "2");
  // A group's label adds ">CUM_GROUP#", its 1-based position within the metabolite, "=" and the
  // group cell.
  EXPECT_EQ(str(g2.blockName()), "LABEL_MEASUREMENTS:METABOLITE#1=Ala>CUM_GROUP#2=2");
  EXPECT_EQ(str(b.block.metabolite(1).metaName()), "Glu");
  // The third Ala line has empty name and group cells, so it joins group 1 as MEASUREMENT#2;
  // numbers print with six decimals through std::to_string.
  EXPECT_EQ(measurements(b.block),
            (std::vector<std::string>{
                "LABEL_MEASUREMENTS:METABOLITE#1=Ala>CUM_GROUP#1=1>MEASUREMENT#1|0.350000|"
                "0.010000|1*#1xx",
                "LABEL_MEASUREMENTS:METABOLITE#1=Ala>CUM_GROUP#1=1>MEASUREMENT#2|0.200000|"
                "0.010000|1*#x1x",
                "LABEL_MEASUREMENTS:METABOLITE#1=Ala>CUM_GROUP#2=2>MEASUREMENT#1|0.500000|"
                "0.020000|1*#xx1 1*#x1x",
                "LABEL_MEASUREMENTS:METABOLITE#2=Glu>CUM_GROUP#1=1>MEASUREMENT#1|0.100000|"
                "0.010000|1*#1xxxx",
            }));
  EXPECT_EQ(b.block.index("Ala"), 0);
  EXPECT_EQ(b.block.index("Glu"), 1);
  // A name with no metabolite yields -1.
  EXPECT_EQ(b.block.index("Gln"), -1);
}

// Rows outside a group are dropped without a line, however wrong they are;
// names and group names are not checked and may repeat.
TEST(FTBLLabelMeasurements, Grouping) {
  // The first line under A has no group yet, so it is dropped, and "\t1" opens A's group 1. B
  // opens a metabolite but no group, so its line and the "y" line are dropped without errors. The
  // second A opens a third metabolite whose two "g" cells open two separate groups.
  const Built b = build(kHeader +
                        "A\t\tx\tx\tx\n"  // before A's first group
                        "\t1\t1\t1\t#1\n"
                        "B\t\t1\t1\t#1\n"  // B has no group at all
                        "\t\ty\ty\ty\n"
                        "A\tg\t1\t1\t#0\n"
                        "\tg\t1\t1\t#1\n");
  EXPECT_EQ(b.errors, "");
  ASSERT_EQ(b.block.noOfMetabolites(), 3);
  EXPECT_EQ(b.block.metabolite(0).cumomerGroups().noOfGroups(), 1);
  // B is still kept as a metabolite, with zero groups.
  EXPECT_EQ(b.block.metabolite(1).cumomerGroups().noOfGroups(), 0);
  // With A at positions 0 and 2, index gives 2, the later one.
  EXPECT_EQ(b.block.index("A"), 2);
  EXPECT_EQ(b.block.index("B"), 1);
  EXPECT_EQ(measurements(b.block),
            (std::vector<std::string>{
                "LABEL_MEASUREMENTS:METABOLITE#1=A>CUM_GROUP#1=1>MEASUREMENT#1|1.000000|"
                "1.000000|1*#1",
                "LABEL_MEASUREMENTS:METABOLITE#3=A>CUM_GROUP#1=g>MEASUREMENT#1|1.000000|"
                "1.000000|1*#0",
                "LABEL_MEASUREMENTS:METABOLITE#3=A>CUM_GROUP#2=g>MEASUREMENT#1|1.000000|"
                "1.000000|1*#1",
            }));
}

TEST(FTBLLabelMeasurements, RowChecks) {
  // Label of the single row each case builds: metabolite M, group 1, first row.
  const std::string L = "LABEL_MEASUREMENTS:METABOLITE#1=M>CUM_GROUP#1=1>MEASUREMENT#1";
  const std::string value = "SYN_0703:" + L + ":VALUE:VALUE must be a floating-point number.\n";
  const std::string dev =
      "SYN_0704:" + L + ":DEVIATION:DEVIATION must be a floating-point number.\n";
  // The faulty cell is quoted as written, so an empty cell leaves two spaces between CUMOMER and
  // "must".
  auto sum = [&](const std::string& cell) {
    return "SYN_0705:" + L + ":CUM_CONSTRAINTS:The expression of CUMOMER " + cell +
           " must match the regular expression #[01x]+(\\+#[01x]+)*.\n";
  };
  // An empty errors string marks a row that must parse; terms is the expected formula, empty for
  // failed rows.
  struct Case {
    const char* cells;  // VALUE, DEVIATION, CUM_CONSTRAINTS
    std::string errors;
    const char* terms;
  } cases[] = {
      {"0.35\t0.01\t#1xx", "", "1*#1xx"},
      {"5.\t.5\t#x1x+#1xx", "", "1*#x1x 1*#1xx"},
      {"-1\t1e-3\t#0", "", "1*#0"},
      {"2E+1\t0\t#1+#0+#x", "", "1*#1 1*#0 1*#x"},
      {"1\t1\t#1X", sum("#1X"), ""},
      {"1\t1\t#1xx + #x1x", sum("#1xx + #x1x"), ""},
      {"1\t1\t1xx", sum("1xx"), ""},
      {"1\t1\t#1xx+", sum("#1xx+"), ""},
      {"1\t1\t#1-x", sum("#1-x"), ""},
      {"1\t1\t#", sum("#"), ""},
      {"1\t1\t2#1x", sum("2#1x"), ""},
      {"1\t1\t", sum(""), ""},
      {"+1\t1\t#1", value, ""},
      {"1e400\t1\t#1", value, ""},  // beyond the range of a double
      {"1\t1e999\t#1", dev, ""},
      {"1,5\t1\t#1", value, ""},
      {"\t1\t#1", value, ""},
      {"1\te5\t#1", dev, ""},
      {"1\t\t#1", dev, ""},
      {"x\ty\tz", value + dev + sum("z"), ""},
  };
  // A number may lack digits before or after the point and may carry an exponent. A leading "+", a
  // comma, an empty cell, a bare exponent and 1e400 beyond double range fail. A formula is one or
  // more "#" terms of 0, 1 or lowercase x joined by "+" without spaces. With "x\ty\tz" all three
  // faults are reported, in column order.
  for (const Case& c : cases) {
    // Each case is one row under metabolite M, group 1.
    const Built b = build(kHeader + "M\t1\t" + c.cells + "\n");
    // The same text must appear in the block's collected errors and in the row's own
    // errorMessages.
    EXPECT_EQ(b.errors, c.errors) << c.cells;
    EXPECT_EQ(b.warnings, "");
    const FTBLCumomerMeasurement& r =
        b.block.metabolite(0).cumomerGroups().cumomerGroup(0).cumomerMeasurement(0);
    EXPECT_EQ(str(r.errorMessages()), c.errors) << c.cells;
    EXPECT_EQ(terms(r.formula()), c.terms) << c.cells;
    if (c.errors.empty()) {
      EXPECT_EQ(str(r.blockName()), L);
    } else {
      // A failed row stays in its group with an empty label, zero numbers and
      // an empty formula.
      EXPECT_EQ(str(r.blockName()), "");
      EXPECT_EQ(r.value(), 0.0);
      EXPECT_EQ(r.deviation(), 0.0);
      EXPECT_EQ(r.formula().noOfEntries(), 0);
    }
  }
}

TEST(FTBLLabelMeasurements, LinesComeMetaboliteGroupAndRow) {
  const Built b = build(kHeader +
                        "A\t1\tx\t1\t#1\n"
                        "\t\t1\t1\t#2\n"
                        "\t2\t1\ty\t#1\n"
                        "B\t1\t1\t1\t#1X\n");
  // Errors come in row order, each naming its row's label, and rows after a faulty one are still
  // read and checked.
  EXPECT_EQ(b.errors,
            "SYN_0703:LABEL_MEASUREMENTS:METABOLITE#1=A>CUM_GROUP#1=1>MEASUREMENT#1:VALUE:VALUE "
            "must be a floating-point number.\n"
            "SYN_0705:LABEL_MEASUREMENTS:METABOLITE#1=A>CUM_GROUP#1=1>MEASUREMENT#2:CUM_"
            "CONSTRAINTS:The expression of CUMOMER #2 must match the regular expression "
            "#[01x]+(\\+#[01x]+)*.\n"
            "SYN_0704:LABEL_MEASUREMENTS:METABOLITE#1=A>CUM_GROUP#2=2>MEASUREMENT#1:DEVIATION:"
            "DEVIATION must be a floating-point number.\n"
            "SYN_0705:LABEL_MEASUREMENTS:METABOLITE#2=B>CUM_GROUP#1=1>MEASUREMENT#1:CUM_"
            "CONSTRAINTS:The expression of CUMOMER #1X must match the regular expression "
            "#[01x]+(\\+#[01x]+)*.\n");
  // The text holds exactly one backslash.
  const std::string sumLine = b.errors.substr(b.errors.find("SYN_0705"));
  EXPECT_EQ(std::count(sumLine.begin(), sumLine.begin() + sumLine.find('\n'), '\\'), 1);
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  // Both faulty rows of A's group 1 are kept, so it holds 2 measurements.
  EXPECT_EQ(b.block.metabolite(0).cumomerGroups().cumomerGroup(0).noOfCumomerMeasurements(), 2);
}

TEST(FTBLLabelMeasurements, BlockChecks) {
  // Given once for the block when any line has a cell beyond the five columns.
  const std::string comment = "SYN_0706:LABEL_MEASUREMENTS:::Entry is not declared as a comment.\n";
  // In these cases a header fault names the first column that mismatches, or no column when the
  // fifth is missing.
  const std::string header = "SYN_0701:LABEL_MEASUREMENTS:HEADLINE:";
  const std::string wrong = ":Column header is missing or incorrect.\n";
  struct Case {
    std::string text;
    std::string errors;
    int metabolites;
  } cases[] = {
      {kHeader, "", 0},
      {kHeader + "\n\n", "", 0},
      {kHeader + "M\t1\t1\t1\t#1\tnote\n", comment, 0},
      {"META_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\tX\n", comment, 0},
      {"META\tGROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\tX\n", comment, 0},
      {"META_NAME\tCUM_GROUP\tVALUE\tDEVIATION\n", header + wrong, 0},
      {"META_NAME\tGROUP\tVALUE\tDEV\tCUM_CONSTRAINTS\n", header + "CUM_GROUP" + wrong, 0},
      {"META_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINT\nM\t1\t1\t1\t#1\n",
       header + "CUM_CONSTRAINTS" + wrong, 0},
      {"Meta_Name\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\n", header + "META_NAME" + wrong,
       0},
  };
  // A sixth cell, in the header or a row, gives only the comment error even when header names are
  // also wrong. Names match case-sensitively. Every faulty case yields no metabolites, even with a
  // valid row after a wrong header.
  for (const Case& c : cases) {
    ftbltest::expectTableCase(build(c.text), c.text, c.errors, c.metabolites);
  }
}

// The block's matrix is as wide as the widest line of the whole text less the
// keyword column: without a line of six cells the header names no column.
TEST(FTBLLabelMeasurements, NarrowText) {
  // The keyword line and two four-cell lines form one block.
  const std::vector<FTBLFrame::RowGroup> blocks = FTBLFrame::rowGroups(StringMatrix(
      String("LABEL_MEASUREMENTS\n\tMETA_NAME\tCUM_GROUP\tVALUE\tDEVIATION\n\tM\t1\t1\t1\n")));
  ASSERT_EQ(blocks.size(), 1u);
  String errors, warnings;
  FTBLLabelMeasurements b(FTBLFrame::body(blocks[0].rows), "LABEL_MEASUREMENTS", blocks[0].first,
                          errors, warnings);
  // The column name is empty, as when the header lacks a fifth column.
  EXPECT_EQ(str(errors),
            "SYN_0701:LABEL_MEASUREMENTS:HEADLINE::Column header is missing or incorrect.\n");
  EXPECT_EQ(b.noOfMetabolites(), 0);
}

TEST(FTBLLabelMeasurements, IndexOutsideAndCopies) {
  Built b = build(kHeader + "M\t1\t0.5\t0.1\t#1x\n", 2);
  const FTBLCumomerGroups& groups = b.block.metabolite(0).cumomerGroups();
  // These checks rely on assert, so they need a build without NDEBUG.
  EXPECT_DEATH(b.block.metabolite(1), "Assertion `i < _metabolites.size\\(\\)' failed\\.");
  EXPECT_DEATH(groups.cumomerGroup(1), "Assertion `i < _cumomerGroups.size\\(\\)' failed\\.");
  EXPECT_DEATH(groups.cumomerGroup(0).cumomerMeasurement(1),
               "Assertion `i < _cumomerMeasurements.size\\(\\)' failed\\.");
  // The copy and the assignment must keep the row, the index and the block position after the
  // source is reset to an empty block.
  FTBLLabelMeasurements copy(b.block);
  FTBLLabelMeasurements assigned;
  assigned = b.block;
  b.block = FTBLLabelMeasurements();
  EXPECT_EQ(b.block.noOfMetabolites(), 0);
  // An empty block finds no name.
  EXPECT_EQ(b.block.index("M"), -1);
  for (const FTBLLabelMeasurements* p : {&copy, &assigned}) {
    EXPECT_EQ(measurements(*p),
              (std::vector<std::string>{
                  "LABEL_MEASUREMENTS:METABOLITE#1=M>CUM_GROUP#1=1>MEASUREMENT#1|0.500000|"
                  "0.100000|1*#1x"}));
    EXPECT_EQ(p->index("M"), 0);
    EXPECT_EQ(p->blockIndex(), 2);
    // 4 is the two text lines plus two, the same gap as in MetabolitesGroupsAndRows.
    EXPECT_EQ(p->blockLength(), 4);
  }
}

}  // namespace
