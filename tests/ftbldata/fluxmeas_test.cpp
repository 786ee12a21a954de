/*
 * Checks the FLUX_MEASUREMENTS block, which reads rows of a flux name, a value and a deviation
 * under a fixed three-column header. Each test builds the block from text through
 * ftbltest::buildBlock and compares the error text returned with the messages kept by the block
 * and by each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblfluxmeasurements.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

const std::string kHeader = "FLUX_NAME\tVALUE\tDEVIATION\n";

typedef ftbltest::BuiltBlock<FTBLFluxMeasurements> Built;

Built build(const std::string& text, int blockIndex = 1) {
  return ftbltest::buildBlock<FTBLFluxMeasurements>(text, "FLUX_MEASUREMENTS", blockIndex);
}

TEST(FTBLFluxMeasurements, Rows) {
  // The blank row is skipped, so labels number only the rows kept: the last upt is #3, and a
  // repeated flux name is accepted.
  const Built b = build(kHeader +
                            "upt\t1.0\t0.05\n"
                            "\t\t\n"
                            "out_ace\t.4\t2E-2\n"
                            "upt\t-1\t0\n",
                        12);
  // The length is two more than the lines given: 7 for the header and four rows here, 4 for the
  // header and one row below.
  ftbltest::expectCleanBlock(b, "FLUX_MEASUREMENTS", 12, 7);
  struct Row {
    const char* label;
    const char* name;
    double value;
    double deviation;
  } expected[] = {
      {"FLUX_MEASUREMENTS:FLUX_NAME#1", "upt", 1.0, 0.05},
      {"FLUX_MEASUREMENTS:FLUX_NAME#2", "out_ace", 0.4, 0.02},
      {"FLUX_MEASUREMENTS:FLUX_NAME#3", "upt", -1.0, 0.0},
  };
  ASSERT_EQ(b.block.noOfFluxMeasurements(), 3);
  for (int i = 0; i < 3; ++i) {
    const FTBLFluxMeasurement& m = b.block.fluxMeasurement(i);
    EXPECT_EQ(str(m.blockName()), expected[i].label);
    EXPECT_EQ(str(m.fluxName()), expected[i].name);
    EXPECT_DOUBLE_EQ(m.value(), expected[i].value);
    EXPECT_DOUBLE_EQ(m.deviation(), expected[i].deviation);
    EXPECT_EQ(str(m.errorMessages()), "");
  }
}

TEST(FTBLFluxMeasurements, RowChecks) {
  const std::string L = "FLUX_MEASUREMENTS:FLUX_NAME#1";
  // A row label carries =name only once a name was read, as in #1=f; with no name it stays bare.
  const std::string name = "SYN_0502:" + L + ":FLUX_NAME:In FLUX_NAME a flux name must be given.\n";
  const std::string value = "SYN_0503:" + L + "=f:VALUE:VALUE must be a floating-point number.\n";
  const std::string dev =
      "SYN_0504:" + L + "=f:DEVIATION:DEVIATION must be a floating-point number.\n";
  // A missing name is the only error reported in its row: \tx\ty reports neither x nor y. Numbers
  // may start or end with a point and carry an exponent; a leading +, a comma, an exponent with no
  // digits before it, nan, inf and values beyond the double range fail.
  struct Case {
    const char* row;
    std::string errors;
  } cases[] = {
      {"f\t.5\t5.", ""},
      {"f\t-1\t1e-3", ""},
      {"f\t2E+1\t-0.1", ""},
      {"\tx\ty", name},
      {"\t1\t1", name},
      {"f\t\t", value + dev},
      {"f\t+1\t1", value},
      {"f\t1,5\t1", value},
      {"f\t1\te5", dev},
      {"f\tnan\tinf", value + dev},
      {"f\t1e400\t-1e309", value + dev},
      {"f\t1e308\t1e-400", ""},  // the largest doubles and an underflow to 0 are numbers
  };
  for (const Case& c : cases) {
    const Built b = build(kHeader + c.row + "\n");
    EXPECT_EQ(b.errors, c.errors) << c.row;
    EXPECT_EQ(b.warnings, "") << c.row;
    ASSERT_EQ(b.block.noOfFluxMeasurements(), 1);
    const FTBLFluxMeasurement& m = b.block.fluxMeasurement(0);
    EXPECT_EQ(str(m.errorMessages()), c.errors);
    // A row with any error is still counted but keeps none of its fields: label and name empty,
    // both numbers 0.
    if (!c.errors.empty()) {
      EXPECT_EQ(str(m.blockName()), "");
      EXPECT_EQ(str(m.fluxName()), "");
      EXPECT_EQ(m.value(), 0.0);
      EXPECT_EQ(m.deviation(), 0.0);
    }
  }
}

// An extra fourth cell, in a data row or in the header, leaves no rows and hides any header error.
// Header errors name the first wrong column, and leave it empty when the column is missing.
TEST(FTBLFluxMeasurements, BlockChecks) {
  const std::string comment = "SYN_0505:FLUX_MEASUREMENTS:::Entry is not declared as a comment.\n";
  const std::string header = "SYN_0501:FLUX_MEASUREMENTS:HEADLINE:";
  const std::string wrong = ":Column header is missing or incorrect.\n";
  struct Case {
    std::string text;
    std::string errors;
    int rows;
  } cases[] = {
      {kHeader, "", 0},
      {kHeader + "a\t1\t1\n\t\t\n\t\t\nb\t2\t2\n", "", 2},
      {kHeader + "a\t1\t1\tnote\n", comment, 0},
      {"FLUX_NAME\tVALUE\tDEVIATION\tNOTE\n", comment, 0},
      {"FLUX\tVAL\tDEVIATION\tNOTE\n", comment, 0},
      {"FLUX_NAME\tVALUE\n", header + wrong, 0},
      {"FLUX\tVALUE\tDEVIATION\n", header + "FLUX_NAME" + wrong, 0},
      {"FLUX_NAME\tVALUE\tDEV\na\t1\t1\n", header + "DEVIATION" + wrong, 0},
  };
  for (const Case& c : cases) {
    const Built b = build(c.text);
    EXPECT_EQ(b.errors, c.errors) << c.text;
    EXPECT_EQ(str(b.block.errorMessages()), c.errors) << c.text;
    EXPECT_EQ(b.block.noOfFluxMeasurements(), c.rows) << c.text;
  }
}

TEST(FTBLFluxMeasurements, LinesComeRowByRow) {
  const Built b = build(kHeader + "a\tx\ty\n\t1\t1\nc\t1\tz\n");
  // Messages come in row order and, within a row, VALUE before DEVIATION; rows with errors still
  // count toward the three.
  EXPECT_EQ(b.errors,
            "SYN_0503:FLUX_MEASUREMENTS:FLUX_NAME#1=a:VALUE:VALUE must be a floating-point "
            "number.\n"
            "SYN_0504:FLUX_MEASUREMENTS:FLUX_NAME#1=a:DEVIATION:DEVIATION must be a "
            "floating-point number.\n"
            "SYN_0502:FLUX_MEASUREMENTS:FLUX_NAME#2:FLUX_NAME:In FLUX_NAME a flux name must be "
            "given.\n"
            "SYN_0504:FLUX_MEASUREMENTS:FLUX_NAME#3=c:DEVIATION:DEVIATION must be a "
            "floating-point number.\n");
  EXPECT_EQ(b.block.noOfFluxMeasurements(), 3);
}

TEST(FTBLFluxMeasurements, IndexOutsideAndCopies) {
  Built b = build(kHeader + "a\t1\t0.1\n", 3);
  // With one row, index 1 is past the end and trips the size assertion.
  EXPECT_DEATH(b.block.fluxMeasurement(1),
               "Assertion `i < _fluxMeasurements.size\\(\\)' failed\\.");
  FTBLFluxMeasurements copy(b.block);
  FTBLFluxMeasurements assigned;
  assigned = b.block;
  // Resetting the source to a default block leaves both copies untouched, with their row, index 3
  // and length 4.
  b.block = FTBLFluxMeasurements();
  EXPECT_EQ(b.block.noOfFluxMeasurements(), 0);
  EXPECT_EQ(b.block.blockIndex(), 0);
  for (const FTBLFluxMeasurements* p : {&copy, &assigned}) {
    ASSERT_EQ(p->noOfFluxMeasurements(), 1);
    EXPECT_EQ(str(p->fluxMeasurement(0).fluxName()), "a");
    EXPECT_DOUBLE_EQ(p->fluxMeasurement(0).deviation(), 0.1);
    EXPECT_EQ(p->blockIndex(), 3);
    EXPECT_EQ(p->blockLength(), 4);
  }
}

}  // namespace
