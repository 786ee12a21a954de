/*
 * Tests how FTBLMassSpectrometry reads a MASS_SPECTROMETRY table into metabolites, each holding
 * fragments that hold weight rows with an unsigned weight, a value and a deviation. Texts are
 * built from a header plus tab-separated rows through build, and weightRows flattens the tree into
 * label strings in text order. A name cell starts a metabolite, a non-empty FRAGMENT cell starts a
 * fragment, and rows with both cells empty add weights to the current fragment. The tests cover
 * fragment syntax, weight-row checks, the header with its FRACTION alias, too-narrow matrices, how
 * far one fault reaches, and copying.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblmassspectrometry.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

const std::string kHeader = "META_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION\n";
// Expected warning whenever the second header cell reads FRACTION; it is compared exactly as
// written.
const std::string kWarning =
    "MASS_SPECTROMETRYHEADLINE:FRACTION:Fraction should be renamed to FRAGMENT\n";

typedef ftbltest::BuiltBlock<FTBLMassSpectrometry> Built;

// Wraps the shared helper with this block's keyword; blockIndex stays 1 unless a test checks it.
Built build(const std::string& text, int blockIndex = 1) {
  return ftbltest::buildBlock<FTBLMassSpectrometry>(text, "MASS_SPECTROMETRY", blockIndex);
}

// Every weight row of the block as "label|weight|value|deviation".
std::vector<std::string> weightRows(const FTBLMassSpectrometry& b) {
  // Walks metabolite, fragment, then weight row, so the list follows the text.
  std::vector<std::string> result;
  for (int k = 0; k < b.noOfMetabolites(); ++k) {
    const FTBLMassSpectrometryFractions& fs = b.metabolite(k).massSpectrometryFractions();
    for (int j = 0; j < fs.noOfFractions(); ++j) {
      const FTBLMassSpectrometryFraction& f = fs.massSpectrometryFraction(j);
      for (int i = 0; i < f.noOfMassSpectrometryMeasurements(); ++i) {
        const FTBLMassSpectrometryMeasurement& w = f.massSpectrometryMeasurement(i);
        result.push_back(str(w.blockName()) + "|" + std::to_string(w.weight()) + "|" +
                         std::to_string(w.value()) + "|" + std::to_string(w.deviation()));
      }
    }
  }
  return result;
}

TEST(FTBLMassSpectrometry, MetabolitesFragmentsAndWeights) {
  // "Glu\t\t0" names Glu but opens no fragment, so that line is dropped and "\t1,2" opens Glu's
  // first fragment. "03" reads as weight 3 and "1e-2" as 0.01. The 11 below is the nine text lines
  // plus two.
  const Built b = build(kHeader +
                            "\t1\t0\tx\tx\n"    // before the first name: ignored
                            "Glu\t\t0\ty\ty\n"  // before the first fragment: ignored
                            "\t1,2\t0\t0.5\t0.01\n"
                            "\t\t\t\t\n"
                            "Ala\t1\t0\t1\t0.1\n"
                            "\t1~3\t0\t0.35\t0.01\n"
                            "\t\t1\t.4\t1e-2\n"
                            "\t\t03\t-0.25\t0\n",
                        30);
  ftbltest::expectCleanBlock(b, "MASS_SPECTROMETRY", 30, 11);
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  const FTBLMassSpectrometryMetabolite& ala = b.block.metabolite(1);
  EXPECT_EQ(str(ala.metaName()), "Ala");
  EXPECT_EQ(str(ala.blockName()), "MASS_SPECTROMETRY:METABOLITE#2=Ala");
  EXPECT_EQ(str(ala.massSpectrometryFractions().blockName()), "MASS_SPECTROMETRY:METABOLITE#2=Ala");
  ASSERT_EQ(ala.massSpectrometryFractions().noOfFractions(), 2);
  const FTBLMassSpectrometryFraction& f =
      ala.massSpectrometryFractions().massSpectrometryFraction(1);
  EXPECT_EQ(str(f.fraction()), "1~3");
  // A fragment's own label ends in "=" and its cell, but its weight rows' labels stop at
  // ">FRACTION#n", as weightRows shows below.
  EXPECT_EQ(str(f.blockName()), "MASS_SPECTROMETRY:METABOLITE#2=Ala>FRACTION#2=1~3");
  EXPECT_EQ(
      str(b.block.metabolite(0).massSpectrometryFractions().massSpectrometryFraction(0).fraction()),
      "1,2");
  EXPECT_EQ(weightRows(b.block),
            (std::vector<std::string>{
                "MASS_SPECTROMETRY:METABOLITE#1=Glu>FRACTION#1>WEIGHT#1|0|0.500000|0.010000",
                "MASS_SPECTROMETRY:METABOLITE#2=Ala>FRACTION#1>WEIGHT#1|0|1.000000|0.100000",
                "MASS_SPECTROMETRY:METABOLITE#2=Ala>FRACTION#2>WEIGHT#1|0|0.350000|0.010000",
                "MASS_SPECTROMETRY:METABOLITE#2=Ala>FRACTION#2>WEIGHT#2|1|0.400000|0.010000",
                "MASS_SPECTROMETRY:METABOLITE#2=Ala>FRACTION#2>WEIGHT#3|3|-0.250000|0.000000",
            }));
  // Metabolites keep text order, so Glu is 0 and Ala 1; an unknown name yields -1.
  EXPECT_EQ(b.block.index("Ala"), 1);
  EXPECT_EQ(b.block.index("Glu"), 0);
  EXPECT_EQ(b.block.index("Gln"), -1);
}

TEST(FTBLMassSpectrometry, Fragments) {
  const std::string wrong =
      "SYN_0903:MASS_SPECTROMETRY:METABOLITE#1=M>FRACTION#1:FRACTION:FRACTION must match the "
      "regular expression ([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*.\n";
  // Single digits and ranges of two single digits joined by "~" pass, separated by commas without
  // spaces. "10", "1-3", an open range, a leading or trailing comma and a double range fail.
  struct Case {
    const char* cell;
    std::string errors;
  } cases[] = {
      {"1", ""},       {"1,2,3", ""}, {"1~3", ""},      {"1~3,5", ""},   {"0", ""},
      {"1~2,4~5", ""}, {"10", wrong}, {"1-3", wrong},   {"1, 2", wrong}, {"1~", wrong},
      {",1", wrong},   {"1,", wrong}, {"1~2~3", wrong}, {"a", wrong},
  };
  for (const Case& c : cases) {
    // The first weight row has VALUE "x", so a SYN_0905 error shows whether the fragment's weight
    // rows were read at all.
    const Built b = build(kHeader + "M\t" + c.cell + "\t0\tx\t1\n\t\t1\t1\t1\n");
    const FTBLMassSpectrometryFraction& f =
        b.block.metabolite(0).massSpectrometryFractions().massSpectrometryFraction(0);
    EXPECT_EQ(str(f.errorMessages()), c.errors) << c.cell;
    if (c.errors.empty()) {
      // The weight rows are checked: the first one's VALUE is faulty.
      EXPECT_EQ(b.errors,
                "SYN_0905:MASS_SPECTROMETRY:METABOLITE#1=M>FRACTION#1>WEIGHT#1=0:VALUE must be "
                "a floating-point number.\n")
          << c.cell;
      // A passing fragment keeps its cell exactly as written.
      EXPECT_EQ(str(f.fraction()), c.cell);
      EXPECT_EQ(f.noOfMassSpectrometryMeasurements(), 2);
    } else {
      // A failed fragment is kept without weight rows, which are not checked.
      EXPECT_EQ(b.errors, c.errors) << c.cell;
      EXPECT_EQ(str(f.blockName()), "");
      EXPECT_EQ(str(f.fraction()), "");
      EXPECT_EQ(f.noOfMassSpectrometryMeasurements(), 0);
    }
  }
}

TEST(FTBLMassSpectrometry, WeightRows) {
  const std::string L = "MASS_SPECTROMETRY:METABOLITE#1=M>FRACTION#1>WEIGHT#1";
  // The weight message stops at the row label. Value and deviation messages add "=" and the raw
  // weight cell, so "03" stays "03" in them.
  const std::string weight = "SYN_0904:" + L + ":WEIGHT must be an integer number.\n";
  auto value = [&](const std::string& w) {
    return "SYN_0905:" + L + "=" + w + ":VALUE must be a floating-point number.\n";
  };
  auto deviation = [&](const std::string& w) {
    return "SYN_0906:" + L + "=" + w + ":DEVIATION must be a floating-point number.\n";
  };
  // weight and value are the expected parsed results; a failed row must end with both at 0.
  struct Case {
    const char* cells;  // WEIGHT, VALUE, DEVIATION
    std::string errors;
    unsigned int weight;
    double value;
  } cases[] = {
      {"2\t0.5\t0.01", "", 2, 0.5},
      {"03\t5.\t.5", "", 3, 5.0},
      {"4294967295\t-1\t1e-3", "", UINT_MAX, -1.0},
      // Digit strings of any length saturate instead of overflowing.
      {"4294967296\t2E+1\t1", "", UINT_MAX, 20.0},
      {"123456789012345678901234567890\t1\t1", "", UINT_MAX, 1.0},
      {"2a\tx\ty", weight, 0, 0.0},
      {"\t1\t1", weight, 0, 0.0},
      {"-1\t1\t1", weight, 0, 0.0},
      {"2\t\tx", value("2") + deviation("2"), 0, 0.0},
      {"2\t-\t1", value("2"), 0, 0.0},
      {"2\t1\t", deviation("2"), 0, 0.0},
      {"03\t+1\t1", value("03"), 0, 0.0},
      {"1\t1,5\t-", value("1") + deviation("1"), 0, 0.0},
  };
  // A weight fault suppresses the value and deviation checks, so "2a\tx\ty" gives one message,
  // while value and deviation faults are reported together. A row with any fault ends with weight
  // 0 even when its weight cell was valid, as in "2\t\tx".
  for (const Case& c : cases) {
    const Built b = build(kHeader + "M\t1\t" + c.cells + "\n");
    EXPECT_EQ(b.errors, c.errors) << c.cells;
    const FTBLMassSpectrometryMeasurement& w = b.block.metabolite(0)
                                                   .massSpectrometryFractions()
                                                   .massSpectrometryFraction(0)
                                                   .massSpectrometryMeasurement(0);
    EXPECT_EQ(str(w.errorMessages()), c.errors);
    // Only a passing row gets its label; a failed one keeps it empty.
    EXPECT_EQ(str(w.blockName()), c.errors.empty() ? L : "");
    EXPECT_EQ(w.weight(), c.weight) << c.cells;
    // EXPECT_DOUBLE_EQ allows for rounding in parsed values such as 2E+1.
    EXPECT_DOUBLE_EQ(w.value(), c.value) << c.cells;
    // Deviations of passing rows are not in the table, so only failed rows check that it is 0.
    if (!c.errors.empty()) {
      EXPECT_EQ(w.deviation(), 0.0);
    }
  }
}

TEST(FTBLMassSpectrometry, BlockChecks) {
  const std::string comment = "SYN_0907:MASS_SPECTROMETRY:::Entry is not declared as a comment.\n";
  const std::string header = "SYN_0901:MASS_SPECTROMETRY:HEADLINE:";
  const std::string wrong = ":Column header is missing or incorrect.\n";
  // Header with the FRACTION alias, which still reads rows but warns.
  const std::string fraction = "META_NAME\tFRACTION\tWEIGHT\tVALUE\tDEVIATION\n";
  const std::string row = "M\t1\t0\t1\t0.1\n";
  struct Case {
    std::string text;
    std::string errors;
    std::string warnings;
    int metabolites;
  } cases[] = {
      {kHeader, "", "", 0},
      {kHeader + row, "", "", 1},
      {fraction + row, "", kWarning, 1},
      {"META_NAME\tFRACTION\tW\tVALUE\tDEVIATION\n" + row, header + "WEIGHT" + wrong, kWarning, 0},
      {"META_NAME\tFRAGMENTS\tW\tVALUE\tDEVIATION\n", header + "FRAGMENT" + wrong, "", 0},
      {"META_NAME\tfraction\tWEIGHT\tVALUE\tDEVIATION\n", header + "FRAGMENT" + wrong, "", 0},
      {"NAME\tFRAGMENT\tWEIGHT\tVAL\tDEVIATION\n", header + "META_NAME" + wrong, "", 0},
      {kHeader + "M\t1\t0\t1\t0.1\tnote\n", comment, "", 0},
      {"META_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION\tX\n", comment, "", 0},
      {"META_NAME\tFRACTION\tWEIGHT\tV\tDEVIATION\tX\n", comment, kWarning, 0},
      {"META_NAME\tFRACTION\tWEIGHT\n", header + wrong, kWarning, 0},
      {"META_NAME\n", header + wrong, "", 0},
      {"", header + wrong, "", 0},
  };
  // The alias warning is given whenever the second cell reads FRACTION, even when the block then
  // fails. "FRAGMENTS" and "fraction" are plain mismatches without a warning. A sixth cell
  // anywhere gives only the comment error. A header of fewer than five cells, or no text at all,
  // gives the header error with no column name.
  for (const Case& c : cases) {
    const Built b = build(c.text);
    EXPECT_EQ(b.errors, c.errors) << c.text;
    // Messages must appear both in the strings passed to the constructor and in the block's own
    // lists.
    EXPECT_EQ(str(b.block.errorMessages()), c.errors) << c.text;
    EXPECT_EQ(b.warnings, c.warnings) << c.text;
    EXPECT_EQ(str(b.block.warningMessages()), c.warnings) << c.text;
    EXPECT_EQ(b.block.noOfMetabolites(), c.metabolites) << c.text;
  }
}

// Matrices without a second header cell, or without any row: no warning and
// no read outside the matrix.
TEST(FTBLMassSpectrometry, NarrowMatrices) {
  const std::string header =
      "SYN_0901:MASS_SPECTROMETRY:HEADLINE::Column header is missing or incorrect.\n";
  // Each of these four matrices must give no warning and no metabolites. The header error is
  // checked only where the matrix has fewer than five columns.
  for (const StringMatrix& m :
       {StringMatrix(), StringMatrix(0, 5), StringMatrix(3, 0), StringMatrix(2, 1)}) {
    String errors, warnings;
    FTBLMassSpectrometry b(m, "MASS_SPECTROMETRY", 1, errors, warnings);
    EXPECT_EQ(str(warnings), "");
    EXPECT_EQ(b.noOfMetabolites(), 0);
    if (m.cols() < 5) {
      EXPECT_EQ(str(errors), header);
    }
  }
  // A whole text in which no line has six cells.
  const std::vector<FTBLFrame::RowGroup> blocks = FTBLFrame::rowGroups(StringMatrix(
      String("MASS_SPECTROMETRY\n\tMETA_NAME\tFRACTION\tWEIGHT\tVALUE\n\tM\t1\t0\t1\n")));
  ASSERT_EQ(blocks.size(), 1u);
  String errors, warnings;
  FTBLMassSpectrometry b(FTBLFrame::body(blocks[0].rows), "MASS_SPECTROMETRY", blocks[0].first,
                         errors, warnings);
  EXPECT_EQ(str(errors), header);
  EXPECT_EQ(str(warnings), kWarning);
}

TEST(FTBLMassSpectrometry, AFaultStopsOnlyItsOwnEntry) {
  // Row 1 fails on WEIGHT, so its "x" cells go unreported, and row 2 joins fragment 1 and fails on
  // VALUE. "10" fails fragment 2, so its "x" cells go unreported, and "\t2" opens fragment 3,
  // whose "-" deviation fails. B reads normally.
  const Built b = build(kHeader +
                        "A\t1\t2a\tx\tx\n"
                        "\t\t1\tx\t1\n"
                        "\t10\t0\tx\tx\n"
                        "\t2\t0\t1\t-\n"
                        "B\t1\t0\t1\t1\n");
  EXPECT_EQ(b.errors,
            "SYN_0904:MASS_SPECTROMETRY:METABOLITE#1=A>FRACTION#1>WEIGHT#1:WEIGHT must be an "
            "integer number.\n"
            "SYN_0905:MASS_SPECTROMETRY:METABOLITE#1=A>FRACTION#1>WEIGHT#2=1:VALUE must be a "
            "floating-point number.\n"
            "SYN_0903:MASS_SPECTROMETRY:METABOLITE#1=A>FRACTION#2:FRACTION:FRACTION must match "
            "the regular expression ([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*.\n"
            "SYN_0906:MASS_SPECTROMETRY:METABOLITE#1=A>FRACTION#3>WEIGHT#1=0:DEVIATION must be "
            "a floating-point number.\n");
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  // The failed fragment still counts, which is why the last one is FRACTION#3.
  EXPECT_EQ(b.block.metabolite(0).massSpectrometryFractions().noOfFractions(), 3);
  EXPECT_EQ(weightRows(b.block).back(),
            "MASS_SPECTROMETRY:METABOLITE#2=B>FRACTION#1>WEIGHT#1|0|1.000000|1.000000");
}

TEST(FTBLMassSpectrometry, IndexOutsideAndCopies) {
  // Two lines named M make two metabolites; index gives the later one, 1.
  Built b = build(kHeader + "M\t1\t0\t1\t0.1\nM\t2\t0\t1\t0.2\n", 6);
  EXPECT_EQ(b.block.index("M"), 1);
  EXPECT_DEATH(b.block.metabolite(2), "Assertion `i < _metabolites.size\\(\\)' failed\\.");
  const FTBLMassSpectrometryFractions& fs = b.block.metabolite(0).massSpectrometryFractions();
  EXPECT_DEATH(fs.massSpectrometryFraction(1),
               "Assertion `i < _massSpectrometryFractions.size\\(\\)' failed\\.");
  EXPECT_DEATH(fs.massSpectrometryFraction(0).massSpectrometryMeasurement(1),
               "Assertion `i < _massSpectrometryMeasurements.size\\(\\)' failed\\.");
  FTBLMassSpectrometry copy(b.block);
  FTBLMassSpectrometry assigned;
  assigned = b.block;
  b.block = FTBLMassSpectrometry();
  EXPECT_EQ(b.block.noOfMetabolites(), 0);
  // A default-constructed block has an empty label.
  EXPECT_EQ(str(b.block.blockName()), "");
  for (const FTBLMassSpectrometry* p : {&copy, &assigned}) {
    EXPECT_EQ(weightRows(*p),
              (std::vector<std::string>{
                  "MASS_SPECTROMETRY:METABOLITE#1=M>FRACTION#1>WEIGHT#1|0|1.000000|0.100000",
                  "MASS_SPECTROMETRY:METABOLITE#2=M>FRACTION#1>WEIGHT#1|0|1.000000|0.200000"}));
    EXPECT_EQ(p->blockIndex(), 6);
    // 5 is the three text lines plus two.
    EXPECT_EQ(p->blockLength(), 5);
  }
}

}  // namespace
