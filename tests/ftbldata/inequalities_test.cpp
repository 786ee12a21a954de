// The INEQUALITIES block: its NET and XCH sub-blocks with their labels, the
// rows with their VALUE, COMP and FORMULA checks and the direction of the
// comparison, and a whole file read through FTBLReader.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ftbldata/ftblcomptype.h"
#include "ftbldata/ftblinequalities.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::lines;
using nettest::s;
using nettest::Terms;
using nettest::termsOf;

namespace {

// Header of a NET or XCH sub-block: two empty cells for the block and sub-block keyword columns,
// then the three column names.
const std::string kHeader = "\t\tVALUE\tCOMP\tFORMULA";

// Message tails shared by the expected lines; each expected line prefixes one with a SYN code and
// a row or block label.
const std::string kValueText = ":VALUE:VALUE must be a floating-point number.\n";
const std::string kCompText = ":COMP:The entry of COMP must be either >= or <=.\n";
const std::string kFormulaText =
    ":FORMULA:FORMULA must be a linear combination of fluxes, e.g. a-1.28*b+3c..\n";

// The tests compare comparison() with these enumerators, so their values are pinned at compile
// time; a failed row reports NA.
static_assert(FTBL::LE == 0 && FTBL::GE == 1 && FTBL::NA == 2, "the values of the FTBL COMPTYPE");

typedef nettest::Built<FTBLInequalities> Built;

// For texts that hold more than the INEQUALITIES block, such as a PROJECT row before it; the
// helper picks the block by its keyword.
Built buildText(const std::string& text) {
  return nettest::buildText<FTBLInequalities>(text, "INEQUALITIES");
}

// An INEQUALITIES block of the given rows (after its keyword row).
Built build(const std::vector<std::string>& rows) {
  // The row list starts after the keyword row, and the expected indexes count from where the
  // helper places that row (1 in ReadsBothSubBlocks).
  return nettest::build<FTBLInequalities>("INEQUALITIES", rows);
}

// The labels of the rows read into a sub-block ("" for a failed row).
std::vector<std::string> labelsOf(const FTBLNetInequalities& net) {
  // A failed row keeps its slot in the sub-block with an empty blockName, so the list shows "" at
  // its position.
  std::vector<std::string> result;
  for (int i = 0; i < net.noOfNetInequalities(); ++i)
    result.push_back(s(net.netInequality(i).blockName()));
  return result;
}
// Same as the NET version, through the XCH accessors.
std::vector<std::string> labelsOf(const FTBLXchInequalities& xch) {
  std::vector<std::string> result;
  for (int i = 0; i < xch.noOfXchInequalities(); ++i)
    result.push_back(s(xch.xchInequality(i).blockName()));
  return result;
}

TEST(FTBLInequalities, ReadsBothSubBlocks) {
  // Eight rows after the keyword give blockLength 9. NET starts at index 2 and XCH at 6, and each
  // is four rows long: keyword, header and two rows.
  const Built b = build({"\tNET", kHeader, "\t\t0\t<=\tpyk", "\t\t10\t>=\tout_ace+out_lac", "\tXCH",
                         kHeader, "\t\t100\t>=\ttpi", "\t\t0.1\t<=\t2*pgi-tpi"});
  EXPECT_EQ(b.errors, "");
  EXPECT_EQ(b.warnings, "");
  const FTBLInequalities& q = b.block;
  EXPECT_EQ(s(q.blockName()), "INEQUALITIES");
  EXPECT_EQ(q.blockIndex(), 1);
  EXPECT_EQ(q.blockLength(), 9);
  EXPECT_EQ(s(q.errorMessages()), "");
  EXPECT_EQ(s(q.warningMessages()), "");

  const FTBLNetInequalities& net = q.netInequalities();
  EXPECT_EQ(s(net.blockName()), "INEQUALITIES>NET");
  EXPECT_EQ(net.blockIndex(), 2);
  EXPECT_EQ(net.blockLength(), 4);
  EXPECT_EQ(labelsOf(net), (std::vector<std::string>{"INEQUALITIES>NET:INEQUALITY#1",
                                                     "INEQUALITIES>NET:INEQUALITY#2"}));
  // 0 <= pyk: pyk >= 0; 10 >= out_ace+out_lac: out_ace+out_lac <= 10.
  EXPECT_EQ(net.netInequality(0).value(), 0);
  EXPECT_EQ(net.netInequality(0).comparison(), FTBL::GE);
  EXPECT_EQ(termsOf(net.netInequality(0).formula()), (Terms{{1, "pyk"}}));
  EXPECT_EQ(net.netInequality(1).value(), 10);
  EXPECT_EQ(net.netInequality(1).comparison(), FTBL::LE);
  EXPECT_EQ(termsOf(net.netInequality(1).formula()), (Terms{{1, "out_ace"}, {1, "out_lac"}}));

  const FTBLXchInequalities& xch = q.xchInequalities();
  EXPECT_EQ(s(xch.blockName()), "INEQUALITIES>XCH");
  EXPECT_EQ(xch.blockIndex(), 6);
  EXPECT_EQ(xch.blockLength(), 4);
  // In XCH a blank stands between "#" and the number.
  EXPECT_EQ(labelsOf(xch), (std::vector<std::string>{"INEQUALITIES>XCH:INEQUALITY# 1",
                                                     "INEQUALITIES>XCH:INEQUALITY# 2"}));
  // 100 >= tpi reads from the formula's side as tpi <= 100, hence LE.
  EXPECT_EQ(xch.xchInequality(0).comparison(), FTBL::LE);
  // 0.1 has no exact binary form, so it is compared with EXPECT_DOUBLE_EQ; the whole values above
  // are compared exactly.
  EXPECT_DOUBLE_EQ(xch.xchInequality(1).value(), 0.1);
  EXPECT_EQ(xch.xchInequality(1).comparison(), FTBL::GE);
  EXPECT_EQ(termsOf(xch.xchInequality(1).formula()), (Terms{{2, "pgi"}, {-1, "tpi"}}));
}

TEST(FTBLInequalities, LabelsTheRowsOfEachSubBlock) {
  // The same bad row in NET and in XCH.
  const Built b =
      build({"\tNET", kHeader, "\t\tx\t<=\tv", "\tXCH", kHeader, "\t\t0\t<=\tv", "\t\tx\t<=\tv"});
  // Rows are numbered within their own sub-block, so the bad XCH row is # 2 there while the bad
  // NET row is #1. The lines of both sub-blocks reach the same errors string in block order.
  EXPECT_EQ(b.errors, "SYN_0402:INEQUALITIES>NET:INEQUALITY#1" + kValueText +
                          "SYN_0402:INEQUALITIES>XCH:INEQUALITY# 2" + kValueText);
  EXPECT_EQ(labelsOf(b.block.netInequalities()), std::vector<std::string>{""});
  EXPECT_EQ(labelsOf(b.block.xchInequalities()),
            (std::vector<std::string>{"INEQUALITIES>XCH:INEQUALITY# 1", ""}));
}

// One case of the division check: the rows after the keyword row, the expected message lines, and
// the labels read into each sub-block.
struct BlockCase {
  const char* what;
  std::vector<std::string> rows;
  std::string errors;
  std::string warnings;
  std::vector<std::string> net;  // labels of the NET rows
  std::vector<std::string> xch;  // and of the XCH rows
};

TEST(FTBLInequalities, DividesTheBlockIntoSubBlocks) {
  // A valid row: value 0, sign <= and formula v.
  const std::string row = "\t\t0\t<=\tv";
  const std::string net1 = "INEQUALITIES>NET:INEQUALITY#1";
  const std::string xch1 = "INEQUALITIES>XCH:INEQUALITY# 1";
  // Tail of the SYN_0410 line; the sub-block label is put before it.
  const std::string comment = ":::Entry is not declared as a comment.\n";
  // Both NET and XCH are required, or neither is built. Text beside a keyword or a fourth data
  // column stops only that sub-block. An empty NET or XCH is an error, but the other sub-block
  // still reads. An unknown sub-block name is only a warning, and its bad rows give no error. A
  // repeated XCH replaces the earlier rows, but the earlier COMP line stays. Of two wrong headers
  // only COMP, the first, is named. Rows of empty cells are dropped before numbering.
  const std::vector<BlockCase> cases = {
      {"two header-only sub-blocks", {"\tNET", kHeader, "\tXCH", kHeader}, "", "", {}, {}},
      {"no NET keyword: nothing is built",
       {"\tXCH", kHeader, row},
       "SYN_0405:INEQUALITIES:::NET-block is missing.\n",
       "",
       {},
       {}},
      {"no XCH keyword: nothing is built",
       {"\tNET", kHeader, row},
       "SYN_0406:INEQUALITIES:::XCH-block is missing.\n",
       "",
       {},
       {}},
      {"text beside the keywords",
       {"\tNET\t\t\tx", kHeader, row, "\tXCH\ty", kHeader, row},
       "SYN_0410:INEQUALITIES>NET" + comment + "SYN_0410:INEQUALITIES>XCH" + comment,
       "",
       {},
       {}},
      {"NET directly followed by XCH",
       {"\tNET", "\tXCH", kHeader, row},
       "SYN_0407:INEQUALITIES>NET:::Block NET is empty.\n",
       "",
       {},
       {xch1}},
      {"XCH keyword alone before the next block",
       {"\tNET", kHeader, row, "\tXCH"},
       "SYN_0408:INEQUALITIES>XCH:::Block XCH is empty.\n",
       "",
       {net1},
       {}},
      {"an unknown sub-block with rows is a warning and unread",
       {"\tNET", kHeader, row, "\tXCHG", kHeader, "\t\tx\t<\t-y", "\tXCH", kHeader, row},
       "",
       "SYN_0409:INEQUALITIES:::XCHG is not a valid block.\n",
       {net1},
       {xch1}},
      {"a repeated sub-block replaces the first; the lines of both stay",
       {"\tXCH", kHeader, "\t\t0\t<\tv", "\tNET", kHeader, row, "\tXCH", kHeader, row, row},
       "SYN_0403:" + xch1 + kCompText,
       "",
       {net1},
       {xch1, "INEQUALITIES>XCH:INEQUALITY# 2"}},
      {"a fourth column stops only its sub-block",
       {"\tNET", kHeader, row, "\tXCH", kHeader, row + "\tnote"},
       "SYN_0410:INEQUALITIES>XCH" + comment,
       "",
       {net1},
       {}},
      {"only the first wrong header",
       {"\tNET", "\t\tVALUE\tCMP\tFORM", row, "\tXCH", kHeader, row},
       "SYN_0401:INEQUALITIES>NET:HEADLINE:COMP:Column header is missing or incorrect.\n",
       "",
       {},
       {xch1}},
      {"fewer than three columns",
       {"\tNET", "\t\tVALUE\tCOMP", "\tXCH", "\t\tVALUE\tCOMP"},
       "SYN_0401:INEQUALITIES>NET:HEADLINE::Column header is missing or incorrect.\n"
       "SYN_0401:INEQUALITIES>XCH:HEADLINE::Column header is missing or incorrect.\n",
       "",
       {},
       {}},
      {"empty rows are dropped before numbering",
       {"\tNET", kHeader, "\t\t\t\t", row, "\tXCH", kHeader},
       "",
       "",
       {net1},
       {}},
  };
  // Each case builds its own block; its description goes into any failure output.
  for (const BlockCase& c : cases) {
    const Built b = build(c.rows);
    EXPECT_EQ(b.errors, c.errors) << c.what;
    EXPECT_EQ(b.warnings, c.warnings) << c.what;
    EXPECT_EQ(labelsOf(b.block.netInequalities()), c.net) << c.what;
    EXPECT_EQ(labelsOf(b.block.xchInequalities()), c.xch) << c.what;
  }
}

TEST(FTBLInequalities, TheEndOfTheText) {
  // The empty row after the final line end gives no inequality.
  const Built last = buildText(
      lines({"PROJECT", "INEQUALITIES", "\tNET", kHeader, "\t\t0\t<=\tv", "\tXCH", kHeader}));
  // The text ends in a line end, so its last row is empty; that row falls into XCH. XCH is then
  // three rows long (keyword, header, empty row) and holds no inequality, and the block is seven
  // rows long.
  EXPECT_EQ(last.errors, "");
  EXPECT_EQ(last.block.blockLength(), 7);
  EXPECT_EQ(labelsOf(last.block.netInequalities()),
            std::vector<std::string>{"INEQUALITIES>NET:INEQUALITY#1"});
  EXPECT_EQ(last.block.xchInequalities().noOfXchInequalities(), 0);
  EXPECT_EQ(last.block.xchInequalities().blockLength(), 3);
}

// The row number in this label is not used by the row checks; it only appears in every expected
// line.
const char* const kLabel = "INEQUALITIES>NET:INEQUALITY#3";

// Builds one FTBLInequality from a single row of VALUE, COMP and FORMULA cells. It copies the
// passed-on errors out and checks that no warning appears and that errorMessages equals the
// passed-on text.
FTBLInequality rowOf(const std::string& row, std::string& errors) {
  String e, w;
  const FTBLInequality inequality(StringMatrix(String(row.c_str())), kLabel, e, w);
  errors = s(e);
  EXPECT_EQ(s(w), "");
  EXPECT_EQ(s(inequality.warningMessages()), "");
  EXPECT_EQ(s(inequality.errorMessages()), errors);
  return inequality;
}

// Only <= or >=, exactly, after stripping passes. Strict, reversed, spaced or doubled signs, =
// alone, a word or an empty cell give SYN_0403. A failed row keeps value 0 even though its VALUE
// cell of 5 is valid, and its label is empty.
TEST(FTBLInequality, ComparesExactlyWithOneOfTheTwoSigns) {
  const std::string bad = std::string("SYN_0403:") + kLabel + kCompText;
  struct Case {
    std::string comp;
    bool passes;
    FTBL::COMPTYPE comparison;
  };
  const std::vector<Case> cases = {
      {"<=", true, FTBL::GE},
      {">=", true, FTBL::LE},
      // Blanks around the sign go with the cell's stripping.
      {"  <= ", true, FTBL::GE},
      {" >=", true, FTBL::LE},
      {"=<", false, FTBL::NA},
      {"<", false, FTBL::NA},
      {"=>", false, FTBL::NA},
      {">", false, FTBL::NA},
      {"< =", false, FTBL::NA},
      {"=", false, FTBL::NA},
      {"==", false, FTBL::NA},
      {"<=<=", false, FTBL::NA},
      {"LE", false, FTBL::NA},
      {"", false, FTBL::NA},
  };
  for (const Case& c : cases) {
    std::string errors;
    // Value 5 and formula pyk are valid in every case, so only the COMP cell decides.
    const FTBLInequality q = rowOf("5\t" + c.comp + "\tpyk", errors);
    EXPECT_EQ(errors, c.passes ? "" : bad) << "'" << c.comp << "'";
    EXPECT_EQ(q.comparison(), c.comparison) << "'" << c.comp << "'";
    EXPECT_EQ(q.value(), c.passes ? 5 : 0) << "'" << c.comp << "'";
    EXPECT_EQ(s(q.blockName()), c.passes ? kLabel : "") << "'" << c.comp << "'";
  }
}

TEST(FTBLInequality, ChecksValueAndFormula) {
  const std::string value = std::string("SYN_0402:") + kLabel + kValueText;
  const std::string comp = std::string("SYN_0403:") + kLabel + kCompText;
  const std::string formula = std::string("SYN_0404:") + kLabel + kFormulaText;
  struct Case {
    std::string row;
    std::string errors;
  };
  // A value may start or end with a dot and may carry an exponent, but may not start with + or use
  // a comma. A formula term is an optional factor and a name, with or without *. Terms are joined
  // by + or - with no blanks and no leading sign; a factor after the name, an exponent factor, a
  // bare number or a missing cell fail.
  const std::vector<Case> cases = {
      {"-1.5e-2\t<=\ta-1.28*b+3c", ""},
      {".5\t>=\t2*pyk+pfk", ""},
      {"1\t<=\t.5*out_ace", ""},
      {"+1\t<=\tpyk", value},
      {"1,5\t<=\tpyk", value},
      {"\t<=\tpyk", value},
      {"1\t<=\t-pyk", formula},
      {"1\t<=\tpyk + pfk", formula},
      {"1\t<=\tpyk*2", formula},
      {"1\t<=\t1e3*pyk", formula},
      {"1\t<=\t3", formula},
      {"1\t<=", formula},
      // All three checks run, in this order.
      {"x\t<\t-v", value + comp + formula},
      {"\t\t", value + comp + formula},
  };
  for (const Case& c : cases) {
    std::string errors;
    const FTBLInequality q = rowOf(c.row, errors);
    EXPECT_EQ(errors, c.errors) << c.row;
    // A failed row keeps value 0, NA and an empty formula.
    if (!c.errors.empty()) {
      EXPECT_EQ(q.value(), 0) << c.row;
      EXPECT_EQ(q.comparison(), FTBL::NA) << c.row;
      EXPECT_EQ(q.formula().noOfEntries(), 0) << c.row;
    }
  }
}

// copy is reset after the assignment, so assigned keeps -3, LE and the term 2a only because
// assignment copied them. -3 >= 2a reads as 2a <= -3.
TEST(FTBLInequality, CopiesAreValues) {
  std::string errors;
  const FTBLInequality read = rowOf("-3\t>=\t2a", errors);
  FTBLInequality copy(read);
  FTBLInequality assigned;
  EXPECT_EQ(assigned.value(), 0);
  EXPECT_EQ(assigned.comparison(), FTBL::NA);
  EXPECT_EQ(assigned.formula().noOfEntries(), 0);
  assigned = copy;
  copy = FTBLInequality();
  EXPECT_EQ(copy.comparison(), FTBL::NA);
  EXPECT_EQ(assigned.value(), -3);
  EXPECT_EQ(assigned.comparison(), FTBL::LE);
  EXPECT_EQ(termsOf(assigned.formula()), (Terms{{2, "a"}}));
  EXPECT_EQ(s(assigned.blockName()), kLabel);
}

// FTBLReader removes comments and blank lines before the INEQUALITIES block is picked out, so the
// indexes count the cleaned lines.
TEST(FTBLInequalities, ReadsAFile) {
  FTBLReader reader(FLUX_TEST_DATA_DIR "/ftbldata/ineq_glycolysis.ftbl");
  const nettest::Block block = blockOf(s(reader.read()), "INEQUALITIES");
  String errors, warnings;
  const FTBLInequalities q(block.m, "INEQUALITIES", block.index, errors, warnings);
  EXPECT_EQ(s(errors), "");
  EXPECT_EQ(s(warnings), "");
  // Lines of the cleaned text, without comments and blank lines; the block
  // counts the empty row after the last line end.
  EXPECT_EQ(q.blockIndex(), 4);
  // Ten rows from index 4: NET at 5 for four rows, and XCH at 9 for five rows, the last being the
  // empty row after the final line end.
  EXPECT_EQ(q.blockLength(), 10);
  const FTBLNetInequalities& net = q.netInequalities();
  EXPECT_EQ(net.blockIndex(), 5);
  EXPECT_EQ(net.blockLength(), 4);
  ASSERT_EQ(net.noOfNetInequalities(), 2);
  EXPECT_EQ(net.netInequality(1).comparison(), FTBL::LE);
  EXPECT_EQ(termsOf(net.netInequality(1).formula()), (Terms{{1, "out_ace"}, {1, "out_lac"}}));
  const FTBLXchInequalities& xch = q.xchInequalities();
  EXPECT_EQ(xch.blockIndex(), 9);
  EXPECT_EQ(xch.blockLength(), 5);
  ASSERT_EQ(xch.noOfXchInequalities(), 2);
  EXPECT_EQ(s(xch.xchInequality(1).blockName()), "INEQUALITIES>XCH:INEQUALITY# 2");
  EXPECT_DOUBLE_EQ(xch.xchInequality(1).value(), 0.1);
  EXPECT_EQ(xch.xchInequality(1).comparison(), FTBL::GE);
  EXPECT_EQ(termsOf(xch.xchInequality(1).formula()), (Terms{{2, "pgi"}, {-1, "tpi"}}));
}

// Each appended piece "+1.5*flux_b-.25c" is 16 characters and adds two terms, so a length of 1+16k
// gives 2k+1 terms. The loop stops once the length reaches 2^20, and the last term is -0.25 times
// c.
TEST(FTBLInequality, HandlesAOneMegabyteFormula) {
  std::string formula = "a";
  while (formula.size() < (1u << 20)) formula += "+1.5*flux_b-.25c";
  std::string errors;
  const FTBLInequality q = rowOf("0\t<=\t" + formula, errors);
  EXPECT_EQ(errors, "");
  const int terms = q.formula().noOfEntries();
  ASSERT_EQ(terms, static_cast<int>((formula.size() - 1) / 16 * 2 + 1));
  EXPECT_EQ(q.formula().factor(terms - 1), -0.25);
  EXPECT_EQ(s(q.formula().parameter(terms - 1)), "c");
  // One bad character at the end fails the whole cell.
  const FTBLInequality bad = rowOf("0\t<=\t" + formula + "-", errors);
  EXPECT_EQ(errors, std::string("SYN_0404:") + kLabel + kFormulaText);
}

// A default block has empty sub-blocks, so row 0 is already out of range, and each accessor's
// assert aborts with its own message.
TEST(FTBLInequalitiesDeathTest, IndexedAccessorsGuardTheirIndex) {
  const FTBLInequalities empty;
  EXPECT_DEATH(empty.netInequalities().netInequality(0),
               "Assertion `i < _netInequalities.size\\(\\)' failed");
  EXPECT_DEATH(empty.xchInequalities().xchInequality(0),
               "Assertion `i < _xchInequalities.size\\(\\)' failed");
}

}  // namespace
