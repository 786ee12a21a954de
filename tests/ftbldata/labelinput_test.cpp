/*
 * Tests FTBLLabelInput, which reads a LABEL_INPUT table of META_NAME, ISOTOPOMER and VALUE columns
 * into metabolites, each with groups of FTBLLabel rows. A row with a name starts a new metabolite,
 * and rows with an empty name add labels to it. Labels are built from the block label, the
 * metabolite number and name, and the row number. Blocks come from ftbltest::buildBlock. The tests
 * check the rows read, the SYN_06xx lines passed on, the index asserts and copying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftbllabelinput.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

// Header the data rows are appended to; the text has no keyword row or column.
const std::string kHeader = "META_NAME\tISOTOPOMER\tVALUE\n";

typedef ftbltest::BuiltBlock<FTBLLabelInput> Built;

// Index 1 unless a test checks the position.
Built build(const std::string& text, int blockIndex = 1) {
  return ftbltest::buildBlock<FTBLLabelInput>(text, "LABEL_INPUT", blockIndex);
}

// Every row of every metabolite as "label|isotopomer|value".
std::vector<std::string> rows(const FTBLLabelInput& b) {
  std::vector<std::string> result;
  for (int k = 0; k < b.noOfMetabolites(); ++k) {
    const FTBLLabelInputGroups& groups = b.metabolite(k).labelInputGroups();
    for (int g = 0; g < groups.noOfGroups(); ++g)
      for (int j = 0; j < groups.labelInputGroup(g).noOfLabels(); ++j) {
        const FTBLLabel& l = groups.labelInputGroup(g).label(j);
        result.push_back(str(l.blockName()) + "|" + str(l.isotopomer()) + "|" +
                         std::to_string(l.value()));
      }
  }
  return result;
}

TEST(FTBLLabelInput, MetabolitesGroupsAndRows) {
  // blockLength 10 counts the keyword row, the header, the seven rows and the empty row after the
  // last line end. The row of empty cells is dropped, so #000 is Pyr's third label.
  const Built b = build(kHeader +
                            "Pyr\t#100\t0.5\n"
                            "\t#111\t0.25\n"
                            "\t\t\n"
                            "\t#000\t.25\n"
                            "Ace\t#11\t1\n"
                            "\t#01\t0\n"
                            "\t#10\t-1e-3\n",
                        7);
  ftbltest::expectCleanBlock(b, "LABEL_INPUT", 7, 10);
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  const FTBLLabelInputMetabolite& pyr = b.block.metabolite(0);
  EXPECT_EQ(str(pyr.metaName()), "Pyr");
  EXPECT_EQ(str(pyr.blockName()), "LABEL_INPUT:METABOLITE#1=Pyr");
  EXPECT_EQ(str(pyr.labelInputGroups().blockName()), "LABEL_INPUT:METABOLITE#1=Pyr");
  // All rows of one metabolite fall into a single group here, which carries the metabolite's
  // label.
  ASSERT_EQ(pyr.labelInputGroups().noOfGroups(), 1);
  EXPECT_EQ(str(pyr.labelInputGroups().labelInputGroup(0).blockName()),
            "LABEL_INPUT:METABOLITE#1=Pyr");
  EXPECT_EQ(str(b.block.metabolite(1).metaName()), "Ace");
  EXPECT_EQ(rows(b.block), (std::vector<std::string>{
                               "LABEL_INPUT:METABOLITE#1=Pyr>LABEL#1|#100|0.500000",
                               "LABEL_INPUT:METABOLITE#1=Pyr>LABEL#2|#111|0.250000",
                               "LABEL_INPUT:METABOLITE#1=Pyr>LABEL#3|#000|0.250000",
                               "LABEL_INPUT:METABOLITE#2=Ace>LABEL#1|#11|1.000000",
                               "LABEL_INPUT:METABOLITE#2=Ace>LABEL#2|#01|0.000000",
                               "LABEL_INPUT:METABOLITE#2=Ace>LABEL#3|#10|-0.001000",
                           }));
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(str(b.block.metabolite(k).errorMessages()), "");
    EXPECT_EQ(str(b.block.metabolite(k).labelInputGroups().errorMessages()), "");
  }
}

TEST(FTBLLabelInput, RowChecks) {
  // Label of the only row of metabolite M.
  const std::string L = "LABEL_INPUT:METABOLITE#1=M>LABEL#1";
  const std::string iso = "SYN_0603:" + L + ":ISOTOPOMER:The expression of ISOTOPOMER ";
  const std::string tail = " must match the regular expression #[01]+.\n";
  const std::string val = "SYN_0604:" + L + ":VALUE:VALUE must be a floating-point number.\n";
  struct Case {
    const char* isotopomer;
    const char* value;
    std::string errors;
  } cases[] = {
      {"#0", "1", ""},
      {"#0110", "0.5", ""},
      {"#1", ".5", ""},
      {"#1", "5.", ""},
      {"#1", "-1", ""},
      {"#1", "1e-3", ""},
      {"#1", "2E+1", ""},
      {"#", "1", iso + "#" + tail},
      {"0110", "1", iso + "0110" + tail},
      {"#012", "1", iso + "#012" + tail},
      {"#01x", "1", iso + "#01x" + tail},
      {"#0 1", "1", iso + "#0 1" + tail},
      {"", "1", iso + tail},
      {"#1", "+1", val},
      {"#1", "1,5", val},
      {"#1", "", val},
      {"#1", "e5", val},
      {"#1", "inf", val},
      {"#2", "x", iso + "#2" + tail + val},
  };
  // An isotopomer is # and at least one 0 or 1, nothing more. A value may start or end with a dot
  // and carry a signed exponent, but not a leading +, a comma, a bare exponent or inf. The
  // ISOTOPOMER line quotes the cell and comes before the VALUE line when both fail.
  for (const Case& c : cases) {
    const Built b = build(kHeader + "M\t" + c.isotopomer + "\t" + c.value + "\n");
    EXPECT_EQ(b.errors, c.errors) << c.isotopomer << " " << c.value;
    EXPECT_EQ(b.warnings, "");
    ASSERT_EQ(b.block.noOfMetabolites(), 1);
    const FTBLLabelInputGroup& group = b.block.metabolite(0).labelInputGroups().labelInputGroup(0);
    ASSERT_EQ(group.noOfLabels(), 1);
    const FTBLLabel& l = group.label(0);
    EXPECT_EQ(str(l.errorMessages()), c.errors);
    EXPECT_EQ(str(l.warningMessages()), "");
    if (c.errors.empty()) {
      EXPECT_EQ(str(l.blockName()), L);
      EXPECT_EQ(str(l.isotopomer()), c.isotopomer);
    } else {
      // A failed row stays in its group with an empty label and defined
      // default fields.
      EXPECT_EQ(str(l.blockName()), "");
      EXPECT_EQ(str(l.isotopomer()), "");
      EXPECT_EQ(l.value(), 0.0);
    }
  }
}

TEST(FTBLLabelInput, LinesComeRowByRow) {
  const Built b = build(kHeader +
                        "A\t#1\tx\n"
                        "\t#9\t1\n"
                        "B\t#1\t1\n"
                        "\tx\ty\n");
  // Lines follow row order, each row checking ISOTOPOMER before VALUE; B's second row fails both.
  // The block's own errorMessages stays empty, since only rows failed.
  EXPECT_EQ(b.errors,
            "SYN_0604:LABEL_INPUT:METABOLITE#1=A>LABEL#1:VALUE:VALUE must be a floating-point "
            "number.\n"
            "SYN_0603:LABEL_INPUT:METABOLITE#1=A>LABEL#2:ISOTOPOMER:The expression of "
            "ISOTOPOMER #9 must match the regular expression #[01]+.\n"
            "SYN_0603:LABEL_INPUT:METABOLITE#2=B>LABEL#2:ISOTOPOMER:The expression of "
            "ISOTOPOMER x must match the regular expression #[01]+.\n"
            "SYN_0604:LABEL_INPUT:METABOLITE#2=B>LABEL#2:VALUE:VALUE must be a floating-point "
            "number.\n");
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  EXPECT_EQ(b.block.metabolite(1).labelInputGroups().labelInputGroup(0).noOfLabels(), 2);
  EXPECT_EQ(str(b.block.errorMessages()), "");
}

TEST(FTBLLabelInput, BlockChecks) {
  const std::string comment = "SYN_0605:LABEL_INPUT:::Entry is not declared as a comment.\n";
  const std::string header = "SYN_0601:LABEL_INPUT:HEADLINE:";
  const std::string wrong = ":Column header is missing or incorrect.\n";
  // A fourth column, in the header or in a data row, gives SYN_0605 and nothing is read, even when
  // a header name is also wrong. With three columns the first wrong name is given; with fewer, or
  // an empty text, none is. Nameless rows before the first name are dropped, bad or not.
  struct Case {
    std::string text;
    std::string errors;
    int metabolites;
  } cases[] = {
      {kHeader, "", 0},
      {kHeader + "\n\n", "", 0},
      // Rows before the first name are dropped without a line.
      {kHeader + "\t#9\tx\n\t#1\t1\nP\t#1\t1\n", "", 1},
      {kHeader + "\t\t\t\nP\t#1\t1\n", "", 1},
      {"META_NAME\tISOTOPOMER\tVALUE\tX\nP\t#1\t1\n", comment, 0},
      {kHeader + "P\t#1\t1\tremark\n", comment, 0},
      {"META_NAME\tIso\tVALUE\tX\nP\t#1\t1\n", comment, 0},
      {"META_NAME\tISOTOPOMER\n", header + wrong, 0},
      {"Meta_Name\tISOTOPOMER\tVALUE\n", header + "META_NAME" + wrong, 0},
      {"META_NAME\tISOTOPOMER\tVALUES\n", header + "VALUE" + wrong, 0},
      {"META_NAME\tISO\tVAL\nP\t#1\t1\n", header + "ISOTOPOMER" + wrong, 0},
      {"", header + wrong, 0},
  };
  for (const Case& c : cases) {
    ftbltest::expectTableCase(build(c.text), c.text, c.errors, c.metabolites);
  }
}

// Names need not be unique: each named row starts a new metabolite, numbered by position.
TEST(FTBLLabelInput, NamesRepeat) {
  const Built b = build(kHeader + "P\t#1\t1\nP\t#0\t1\n");
  ASSERT_EQ(b.block.noOfMetabolites(), 2);
  EXPECT_EQ(str(b.block.metabolite(0).blockName()), "LABEL_INPUT:METABOLITE#1=P");
  EXPECT_EQ(str(b.block.metabolite(1).blockName()), "LABEL_INPUT:METABOLITE#2=P");
}

// Each indexed accessor asserts its index against its container's size, so one past the end
// aborts. A default block is empty, with position 0.
TEST(FTBLLabelInput, IndexOutsideIsAFault) {
  const Built b = build(kHeader + "P\t#1\t1\n");
  const FTBLLabelInputGroups& groups = b.block.metabolite(0).labelInputGroups();
  EXPECT_DEATH(b.block.metabolite(1), "Assertion `i < _metabolites.size\\(\\)' failed\\.");
  EXPECT_DEATH(groups.labelInputGroup(1), "Assertion `i < _labelInputGroups.size\\(\\)' failed\\.");
  EXPECT_DEATH(groups.labelInputGroup(0).label(1), "Assertion `i < _labels.size\\(\\)' failed\\.");
  FTBLLabelInput none;
  EXPECT_EQ(none.noOfMetabolites(), 0);
  EXPECT_EQ(str(none.blockName()), "");
  EXPECT_EQ(none.blockIndex(), 0);
  EXPECT_EQ(none.blockLength(), 0);
}

TEST(FTBLLabelInput, ValueSemantics) {
  Built b = build(kHeader + "P\t#1\t0.5\n\t#0\t0.5\n", 4);
  FTBLLabelInput copy(b.block);
  FTBLLabelInput assigned;
  assigned = b.block;
  // Resetting the source shows that the copy and the assigned object keep their own rows. Their
  // blockLength of 5 is the keyword row, the header, two rows and the empty last row.
  b.block = FTBLLabelInput();
  EXPECT_EQ(b.block.noOfMetabolites(), 0);
  for (const FTBLLabelInput* p : {&copy, &assigned}) {
    EXPECT_EQ(rows(*p),
              (std::vector<std::string>{"LABEL_INPUT:METABOLITE#1=P>LABEL#1|#1|0.500000",
                                        "LABEL_INPUT:METABOLITE#1=P>LABEL#2|#0|0.500000"}));
    EXPECT_EQ(p->blockIndex(), 4);
    EXPECT_EQ(p->blockLength(), 5);
  }
}

}  // namespace
