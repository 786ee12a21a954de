/*
 * Tests FTBLPeakMeasurements, built by ftbltest::buildBlock from kHeader and rows made by row().
 * In these cases, a row with a META_NAME starts a metabolite, and a row with a PEAK_NO starts a
 * peak group holding one measurement read from that row. Other rows are ignored. The tests cover
 * grouping and labels, how the four deviation slots are filled, PEAK_NO parsing, the per-cell
 * number checks, the fact that a fault drops only its own entry, the header and comment checks,
 * and copying.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblpeakmeasurements.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

// Eleven column names: META_NAME, PEAK_NO, five value columns and four deviation columns. row()
// must therefore get nine cells to match.
const std::string kHeader =
    "META_NAME\tPEAK_NO\tVALUE_S\tVALUE_D-\tVALUE_D+\tVALUE_DD\tVALUE_T\t"
    "DEVIATION_S\tDEVIATION_D-\tDEVIATION_D+\tDEVIATION_DD/T\n";

typedef std::vector<std::string> Texts;

// One row of the block: name, PEAK_NO and the nine value and deviation cells.
std::string row(const std::string& name, const std::string& peakNo, const Texts& cells) {
  std::string r = name + "\t" + peakNo;
  for (const std::string& c : cells) r += "\t" + c;
  return r + "\n";
}

typedef ftbltest::BuiltBlock<FTBLPeakMeasurements> Built;

// The block index is only passed through and reported back by blockIndex; it defaults to 1.
Built build(const std::string& text, int blockIndex = 1) {
  return ftbltest::buildBlock<FTBLPeakMeasurements>(text, "PEAK_MEASUREMENTS", blockIndex);
}

// Slots 0 to 4 are the five value columns in header order; higher slots assert (see
// DeviationSlots).
Texts values(const FTBLPeakMeasurement& m) {
  Texts result;
  for (unsigned i = 0; i < 5; ++i) result.push_back(str(m.value(i)));
  return result;
}

// Slots 0 to 3 are DEVIATION_S, D-, D+ and DD/T.
Texts deviations(const FTBLPeakMeasurement& m) {
  Texts result;
  for (unsigned i = 0; i < 4; ++i) result.push_back(str(m.deviation(i)));
  return result;
}

// The cells "x", "y" and "bad" would fail the number check. No error is expected, so the first row
// (no metabolite yet), the Fum row (no PEAK_NO) and the row without PEAK_NO are never read as
// measurements.
TEST(FTBLPeakMeasurements, MetabolitesGroupsAndMeasurements) {
  const Built b =
      build(kHeader + row("", "1", {"x", "", "", "", "", "", "", "", ""}) +  // no metabolite
                row("Fum", "", {"y", "", "", "", "", "", "", "", ""}) +      // no group
                row("", "1", {"0.3", "0.2", "-", "", "", "0.01", "", "", ""}) +
                row("", "", {"bad", "", "", "", "", "", "", "", ""}) +  // ignored
                row("", "007", {"1", "", "", "0.5", "", "0.02", "", "", ""}) +
                "\t\t\t\t\t\t\t\t\t\t\n" + row("Mal", "12", {"", "", "", "", "", "", "", "", ""}) +
                row("Fum", "3", {"-", "-", "-", "-", "-", "-", "-", "-", "-"}),
            20);
  // 11 lines: the keyword row, the header, eight rows from row() and the row of tabs.
  ftbltest::expectCleanBlock(b, "PEAK_MEASUREMENTS", 20, 11);
  ASSERT_EQ(b.block.noOfMetabolites(), 3);

  const FTBLPeakMeasurementMetabolite& fum = b.block.metabolite(0);
  EXPECT_EQ(str(fum.metaName()), "Fum");
  // A metabolite and its peakGroups share one label. A group label appends >PEAK_NO#n=cell, and a
  // measurement label drops the =cell part.
  EXPECT_EQ(str(fum.blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum");
  EXPECT_EQ(str(fum.peakGroups().blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum");
  ASSERT_EQ(fum.peakGroups().noOfGroups(), 2);
  const FTBLPeakGroup& g1 = fum.peakGroups().peakGroup(0);
  EXPECT_EQ(g1.peakNo(), 1);
  EXPECT_EQ(str(g1.blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum>PEAK_NO#1=1");
  ASSERT_EQ(g1.noOfPeakMeasurements(), 1);
  EXPECT_EQ(str(g1.peakMeasurement(0).blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum>PEAK_NO#1");
  EXPECT_EQ(values(g1.peakMeasurement(0)), (Texts{"0.3", "0.2", "-", "", ""}));
  // DEVIATION_S 0.01 fills slot 0 and the D- slot, because VALUE_D- holds a number. The D+ slot
  // stays empty because VALUE_D+ is "-".
  EXPECT_EQ(deviations(g1.peakMeasurement(0)), (Texts{"0.01", "0.01", "", ""}));
  const FTBLPeakGroup& g2 = fum.peakGroups().peakGroup(1);
  EXPECT_EQ(g2.peakNo(), 7);
  // PEAK_NO "007" is read as 7, but the label keeps the cell text.
  EXPECT_EQ(str(g2.blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum>PEAK_NO#2=007");
  EXPECT_EQ(str(g2.peakMeasurement(0).blockName()), "PEAK_MEASUREMENTS:METABOLITE#1=Fum>PEAK_NO#2");
  // VALUE_DD is given, so DEVIATION_S 0.02 also fills the DD/T slot.
  EXPECT_EQ(deviations(g2.peakMeasurement(0)), (Texts{"0.02", "", "", "0.02"}));

  const FTBLPeakGroup& mal = b.block.metabolite(1).peakGroups().peakGroup(0);
  EXPECT_EQ(mal.peakNo(), 12);
  EXPECT_EQ(values(mal.peakMeasurement(0)), (Texts{"", "", "", "", ""}));
  EXPECT_EQ(deviations(mal.peakMeasurement(0)), (Texts{"", "", "", ""}));
  const FTBLPeakMeasurement& dashes =
      b.block.metabolite(2).peakGroups().peakGroup(0).peakMeasurement(0);
  EXPECT_EQ(str(dashes.blockName()), "PEAK_MEASUREMENTS:METABOLITE#3=Fum>PEAK_NO#1");
  EXPECT_EQ(values(dashes), (Texts{"-", "-", "-", "-", "-"}));
  EXPECT_EQ(deviations(dashes), (Texts{"-", "-", "-", "-"}));

  // Fum appears at positions 0 and 2, and index gives 2, the later one. The lookup is
  // case-sensitive and returns -1 for an unknown or empty name.
  EXPECT_EQ(b.block.index("Fum"), 2);
  EXPECT_EQ(b.block.index("Mal"), 1);
  EXPECT_EQ(b.block.index("fum"), -1);
  EXPECT_EQ(b.block.index(""), -1);
}

// Every measurement without errors holds five values and four deviations, one
// per slot; DEVIATION_S is the default deviation of a given value.
TEST(FTBLPeakMeasurements, DeviationSlots) {
  struct Case {
    Texts cells;  // VALUE_S D- D+ DD T, DEVIATION_S D- D+ DD/T
    Texts deviations;
  } cases[] = {
      {{"", "", "", "", "", "", "", "", ""}, {"", "", "", ""}},
      {{"0.5", "", "", "", "", "", "", "", ""}, {"", "", "", ""}},
      {{"0.5", "0.3", "0.2", "0.1", "0.1", "", "", "", ""}, {"", "", "", ""}},
      {{"", "0.3", "", "", "", "0.01", "", "", ""}, {"0.01", "0.01", "", ""}},
      {{"", "", "0.3", "", "", "0.01", "", "", ""}, {"0.01", "", "0.01", ""}},
      {{"", "", "", "", "", "0.01", "", "", ""}, {"0.01", "", "", ""}},
      {{"", "-", "-", "-", "-", "0.01", "", "", ""}, {"0.01", "", "", ""}},
      {{"", "", "", "0.4", "", "0.01", "", "", ""}, {"0.01", "", "", "0.01"}},
      {{"", "", "", "", "0.4", "0.01", "", "", ""}, {"0.01", "", "", "0.01"}},
      {{"", "", "", "-", "0.4", "0.01", "", "", ""}, {"0.01", "", "", "0.01"}},
      {{"", "", "", "", "", "", "", "", "0.02"}, {"", "", "", "0.02"}},
      {{"1", "1", "1", "1", "1", "0.01", "0.03", "0.04", "0.02"}, {"0.01", "0.03", "0.04", "0.02"}},
      {{"", "0.3", "", "", "", "", "-", "", ""}, {"", "-", "", ""}},
      {{"", "0.3", "0.3", "0.3", "", "-", "", "", ""}, {"-", "-", "-", "-"}},
  };
  // In every case, slot 0 is DEVIATION_S. An empty D-, D+ or DD/T deviation takes DEVIATION_S only
  // when its value cell holds a number (DD or T for the last slot), not "-" or empty. An explicit
  // deviation, including "-", is kept as written.
  for (const Case& c : cases) {
    const Built b = build(kHeader + row("M", "1", c.cells));
    ASSERT_EQ(b.errors, "");
    const FTBLPeakMeasurement& m =
        b.block.metabolite(0).peakGroups().peakGroup(0).peakMeasurement(0);
    // The values are kept as their cell texts: the first five of the nine cells.
    EXPECT_EQ(values(m), Texts(c.cells.begin(), c.cells.begin() + 5));
    EXPECT_EQ(deviations(m), c.deviations) << ::testing::PrintToString(c.cells);
  }
  // Nine cells of "1" give a valid measurement on which to probe the slots past the end.
  const Built b = build(kHeader + row("M", "1", Texts(9, "1")));
  const FTBLPeakMeasurement& m = b.block.metabolite(0).peakGroups().peakGroup(0).peakMeasurement(0);
  EXPECT_DEATH(m.value(5), "Assertion `i < _values.size\\(\\)' failed\\.");
  EXPECT_DEATH(m.deviation(4), "Assertion `i < _deviations.size\\(\\)' failed\\.");
}

// Only unsigned digit strings pass. Leading zeros are dropped, and values above INT_MAX saturate
// to it. A sign, a point or a letter gives SYN_0803 and leaves peakNo at 0.
TEST(FTBLPeakMeasurements, PeakNumbers) {
  const std::string L = "PEAK_MEASUREMENTS:METABOLITE#1=M>PEAK_NO#1";
  const std::string wrong = "SYN_0803:" + L + ":PEAK_NO must be an integer number.\n";
  struct Case {
    const char* cell;
    std::string errors;
    int peakNo;
  } cases[] = {
      {"12", "", 12},
      {"007", "", 7},
      {"0", "", 0},
      {"2147483647", "", INT_MAX},
      // Digit strings of any length saturate instead of overflowing.
      {"2147483648", "", INT_MAX},
      {"99999999999999999999999999", "", INT_MAX},
      {"-1", wrong, 0},
      {"1.0", wrong, 0},
      {"2a", wrong, 0},
      {"x", wrong, 0},
  };
  for (const Case& c : cases) {
    // The measurement cells are valid, so PEAK_NO is the only cell that can fail.
    const Built b = build(kHeader + row("M", c.cell, {"0.5", "", "", "", "", "0.1", "", "", ""}));
    EXPECT_EQ(b.errors, c.errors) << c.cell;
    const FTBLPeakGroup& g = b.block.metabolite(0).peakGroups().peakGroup(0);
    EXPECT_EQ(str(g.errorMessages()), c.errors);
    EXPECT_EQ(g.peakNo(), c.peakNo) << c.cell;
    if (c.errors.empty()) {
      EXPECT_EQ(str(g.blockName()), L + "=" + c.cell);
      EXPECT_EQ(g.noOfPeakMeasurements(), 1);
    } else {
      // A failed group has no label and no measurements.
      EXPECT_EQ(str(g.blockName()), "");
      EXPECT_EQ(g.noOfPeakMeasurements(), 0);
      EXPECT_DEATH(g.peakMeasurement(0), "Assertion `i < _peakMeasurements.size\\(\\)' failed\\.");
    }
  }
}

TEST(FTBLPeakMeasurements, CellChecks) {
  const std::string L = "PEAK_MEASUREMENTS:METABOLITE#1=M>PEAK_NO#1";
  // Each of the nine measurement columns, in order, with its SYN code (0804 to 0812) and header
  // name.
  const char* columns[9][2] = {
      {"0804", "VALUE_S"},      {"0805", "VALUE_D-"},     {"0806", "VALUE_D+"},
      {"0807", "VALUE_DD"},     {"0808", "VALUE_T"},      {"0809", "DEVIATION_S"},
      {"0810", "DEVIATION_D-"}, {"0811", "DEVIATION_D+"}, {"0812", "DEVIATION_DD/T"},
  };
  // Builds the expected error line for column c. The five value columns (c < 5) use the wording
  // that mentions "-"; the four deviation columns use the shorter one.
  auto line = [&](int c) {
    const std::string name = columns[c][1];
    return "SYN_" + std::string(columns[c][0]) + ":" + L + ":" + name + ":" + name +
           (c < 5 ? " must be a floating-point number, - or must be empty.\n"
                  : " must be a floating-point number or must be empty.\n");
  };
  // Each column: "-", "" and a number pass, x fails with its own line.
  for (int c = 0; c < 9; ++c)
    for (const char* cell : {"-", "", "0.25", "x"}) {
      Texts cells(9, "");
      cells[c] = cell;
      const Built b = build(kHeader + row("M", "1", cells));
      const std::string expected = std::string(cell) == "x" ? line(c) : "";
      EXPECT_EQ(b.errors, expected) << c << " " << cell;
      const FTBLPeakMeasurement& m =
          b.block.metabolite(0).peakGroups().peakGroup(0).peakMeasurement(0);
      EXPECT_EQ(str(m.errorMessages()), expected);
      if (!expected.empty()) {
        // A failed measurement holds no values, no deviations, no label.
        EXPECT_EQ(str(m.blockName()), "");
        // The assertions are probed only in the VALUE_S case; for the other columns only the empty
        // label is checked.
        if (c != 0) continue;
        EXPECT_DEATH(m.value(0), "Assertion `i < _values.size\\(\\)' failed\\.");
        EXPECT_DEATH(m.deviation(0), "Assertion `i < _deviations.size\\(\\)' failed\\.");
      }
    }
  // The number syntax, on VALUE_S.
  for (const char* cell : {"0.25", "5.", ".5", "-1", "1e-3", "2.5E+02"}) {
    const Built b = build(kHeader + row("M", "1", {cell, "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(b.errors, "") << cell;
  }
  // A plus sign, a comma, an exponent without digits and "--" all fail, although a lone "-"
  // passes.
  for (const char* cell : {"+1", "1,5", "abc", "1e", "--"}) {
    const Built b = build(kHeader + row("M", "1", {cell, "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(b.errors, line(0)) << cell;
  }
  // Several faulty cells: one line each, in column order.
  const Built b = build(kHeader + row("M", "1", {"a", "", "", "", "", "", "", "b", ""}));
  // "b" is in column 7, DEVIATION_D+, so its line follows VALUE_S's line.
  EXPECT_EQ(b.errors, line(0) + line(7));
  // "?" in all nine cells gives nine lines, SYN_0804 through SYN_0812, in column order.
  const Built all = build(kHeader + row("M", "1", Texts(9, "?")));
  std::string nine;
  for (int c = 0; c < 9; ++c) nine += line(c);
  EXPECT_EQ(all.errors, nine);
}

TEST(FTBLPeakMeasurements, AFaultStopsOnlyItsOwnEntry) {
  const Built b = build(kHeader + row("A", "1", {"x", "", "", "", "", "", "", "", ""}) +
                        row("", "x", {"y", "", "", "", "", "", "", "", ""}) +
                        row("", "2", {"1", "", "", "", "", "z", "", "", ""}) +
                        row("B", "1", {"1", "", "", "", "", "0.1", "", "", ""}) +
                        row("C", "1", {"", "", "", "", "", "", "", "", "w"}));
  // A's three groups fail on VALUE_S, on PEAK_NO "x" and on DEVIATION_S, each labelled with its
  // own PEAK_NO#n. The PEAK_NO line has no column field. B stays valid, and C fails only on
  // DEVIATION_DD/T.
  EXPECT_EQ(b.errors,
            "SYN_0804:PEAK_MEASUREMENTS:METABOLITE#1=A>PEAK_NO#1:VALUE_S:VALUE_S must be a "
            "floating-point number, - or must be empty.\n"
            "SYN_0803:PEAK_MEASUREMENTS:METABOLITE#1=A>PEAK_NO#2:PEAK_NO must be an integer "
            "number.\n"
            "SYN_0809:PEAK_MEASUREMENTS:METABOLITE#1=A>PEAK_NO#3:DEVIATION_S:DEVIATION_S must "
            "be a floating-point number or must be empty.\n"
            "SYN_0812:PEAK_MEASUREMENTS:METABOLITE#3=C>PEAK_NO#1:DEVIATION_DD/T:DEVIATION_DD/T "
            "must be a floating-point number or must be empty.\n");
  EXPECT_EQ(b.warnings, "");
  ASSERT_EQ(b.block.noOfMetabolites(), 3);
  // Failed groups still count: A keeps all three.
  EXPECT_EQ(b.block.metabolite(0).peakGroups().noOfGroups(), 3);
  EXPECT_EQ(str(b.block.metabolite(1).peakGroups().peakGroup(0).peakMeasurement(0).value(0)), "1");
}

// A cell to the right of the eleventh column gives SYN_0813, even when the header is also wrong
// (the META case). A wrong header gives SYN_0801 naming only the first wrong column (PEAK_NO for
// badTwo). A short header gives it with an empty column name. No case builds a metabolite.
TEST(FTBLPeakMeasurements, BlockChecks) {
  const std::string comment = "SYN_0813:PEAK_MEASUREMENTS:::Entry is not declared as a comment.\n";
  const std::string header = "SYN_0801:PEAK_MEASUREMENTS:HEADLINE:";
  const std::string wrong = ":Column header is missing or incorrect.\n";
  std::string badS = kHeader, badTwo = kHeader, badLast = kHeader;
  // 7 and 14 are the lengths of the names replaced: VALUE_S, PEAK_NO, VALUE_T and DEVIATION_DD/T.
  badS.replace(badS.find("VALUE_S"), 7, "VALUE-S");
  badTwo.replace(badTwo.find("PEAK_NO"), 7, "PEAK");
  badTwo.replace(badTwo.find("VALUE_T"), 7, "VALUE");
  badLast.replace(badLast.find("DEVIATION_DD/T"), 14, "DEVIATION_DD");
  std::string wide = kHeader;
  // The cell goes in before the final line end, so the header row gets a twelfth cell.
  wide.insert(wide.size() - 1, "\tNOTE");
  struct Case {
    std::string text;
    std::string errors;
    int metabolites;
  } cases[] = {
      {kHeader, "", 0},
      {kHeader + "\n\n", "", 0},
      {kHeader + row("M", "1", Texts(9, "")) + "\t\t\t\t\t\t\t\t\t\t\tnote\n", comment, 0},
      {wide, comment, 0},
      {"META\tPEAK_NO\tx\tx\tx\tx\tx\tx\tx\tx\tx\tNOTE\n", comment, 0},
      {"META_NAME\tPEAK_NO\tVALUE_S\n", header + wrong, 0},
      {badS + row("M", "1", Texts(9, "")), header + "VALUE_S" + wrong, 0},
      {badTwo, header + "PEAK_NO" + wrong, 0},
      {badLast, header + "DEVIATION_DD/T" + wrong, 0},
  };
  for (const Case& c : cases) {
    ftbltest::expectTableCase(build(c.text), c.text, c.errors, c.metabolites);
  }
}

// The block's matrix is as wide as the widest line of the whole text less the
// keyword column: without a line of twelve cells the header names no column.
TEST(FTBLPeakMeasurements, NarrowText) {
  const std::vector<FTBLFrame::RowGroup> blocks = FTBLFrame::rowGroups(
      StringMatrix(String("PEAK_MEASUREMENTS\n\tMETA_NAME\tPEAK_NO\tVALUE_S\n\tM\t1\t0.5\n")));
  ASSERT_EQ(blocks.size(), 1u);
  String errors, warnings;
  FTBLPeakMeasurements b(FTBLFrame::body(blocks[0].rows), "PEAK_MEASUREMENTS", blocks[0].first,
                         errors, warnings);
  // The widest line has four cells, so the body is three columns wide. The header cannot reach its
  // fourth column, and the error names no column.
  EXPECT_EQ(str(errors),
            "SYN_0801:PEAK_MEASUREMENTS:HEADLINE::Column header is missing or incorrect.\n");
  EXPECT_EQ(b.blockIndex(), 1);
  // 4 lines: keyword, header, data row and the empty row after the final line end.
  EXPECT_EQ(b.blockLength(), 4);
}

TEST(FTBLPeakMeasurements, IndexOutsideAndCopies) {
  // Block index 9 is passed through build and must survive copying.
  Built b = build(kHeader + row("M", "1", {"0.5", "", "", "", "", "0.1", "", "", ""}), 9);
  EXPECT_DEATH(b.block.metabolite(1), "Assertion `i < _metabolites.size\\(\\)' failed\\.");
  EXPECT_DEATH(b.block.metabolite(0).peakGroups().peakGroup(1),
               "Assertion `i < _peakGroups.size\\(\\)' failed\\.");
  FTBLPeakMeasurements copy(b.block);
  FTBLPeakMeasurements assigned;
  assigned = b.block;
  // Replacing the original with a default object must leave the copy and the assigned object
  // untouched.
  b.block = FTBLPeakMeasurements();
  EXPECT_EQ(b.block.noOfMetabolites(), 0);
  EXPECT_EQ(b.block.index("M"), -1);
  for (const FTBLPeakMeasurements* p : {&copy, &assigned}) {
    ASSERT_EQ(p->noOfMetabolites(), 1);
    EXPECT_EQ(p->index("M"), 0);
    EXPECT_EQ(values(p->metabolite(0).peakGroups().peakGroup(0).peakMeasurement(0)),
              (Texts{"0.5", "", "", "", ""}));
    EXPECT_EQ(p->blockIndex(), 9);
    // 4 lines: keyword, header, one row and the empty row after the last line end.
    EXPECT_EQ(p->blockLength(), 4);
  }
}

}  // namespace
