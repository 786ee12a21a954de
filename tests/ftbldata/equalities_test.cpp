// The EQUALITIES block: its NET and XCH sub-blocks, the rows with their
// VALUE and FORMULA checks, and a whole file read through FTBLReader.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ftbldata/ftblequalities.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::lines;
using nettest::s;
using nettest::Terms;
using nettest::termsOf;

namespace {

// The header row expected after each NET and XCH keyword row: two empty cells, then the VALUE and
// FORMULA columns. Tests append a cell to it to give the header a third column.
const std::string kHeader = "\t\tVALUE\tFORMULA";

// Holds the block that was read, together with the error and warning texts gathered while it was
// built.
typedef nettest::Built<FTBLEqualities> Built;

// Builds the EQUALITIES block found in a whole text, for the cases where the end of the text
// matters.
Built buildText(const std::string& text) {
  return nettest::buildText<FTBLEqualities>(text, "EQUALITIES");
}

// An EQUALITIES block of the given rows (after its keyword row).
Built build(const std::vector<std::string>& rows) {
  // The keyword row gets index 1, and the block length counts it with the given rows.
  return nettest::build<FTBLEqualities>("EQUALITIES", rows);
}

// The formula texts of the rows read into a sub-block ("" for a failed row).
std::vector<std::string> formulasOf(const FTBLNetEqualities& net) {
  // The first parameter of each row's formula is collected. A failed row keeps a formula with no
  // entries and shows as "", so the result tells both how many rows were read and which of them
  // failed.
  std::vector<std::string> result;
  for (int i = 0; i < net.noOfNetEqualities(); ++i) {
    const FTBLFormula& f = net.netEquality(i).formula();
    result.push_back(f.noOfEntries() == 0 ? "" : s(f.parameter(0)));
  }
  return result;
}
// A separate overload is needed because the XCH sub-block names its count and row accessors
// differently from NET.
std::vector<std::string> formulasOf(const FTBLXchEqualities& xch) {
  std::vector<std::string> result;
  for (int i = 0; i < xch.noOfXchEqualities(); ++i) {
    const FTBLFormula& f = xch.xchEquality(i).formula();
    result.push_back(f.noOfEntries() == 0 ? "" : s(f.parameter(0)));
  }
  return result;
}

// All three block levels are checked: the block, its two sub-blocks and their rows. The NET
// keyword row has index 2 and length 4 (keyword, header and two rows), so the XCH keyword row has
// index 2 + 4 = 6. The whole block has length 9, its keyword row plus the eight given rows.
TEST(FTBLEqualities, ReadsBothSubBlocks) {
  const Built b = build({"\tNET", kHeader, "\t\t0\tpyk-pfk", "\t\t1.5\tout_ace+0.5*out_lac",
                         "\tXCH", kHeader, "\t\t-2e-1\ttpi", "\t\t.5\t3pgi"});
  EXPECT_EQ(b.errors, "");
  EXPECT_EQ(b.warnings, "");
  const FTBLEqualities& e = b.block;
  EXPECT_EQ(s(e.blockName()), "EQUALITIES");
  EXPECT_EQ(e.blockIndex(), 1);
  EXPECT_EQ(e.blockLength(), 9);
  EXPECT_EQ(s(e.errorMessages()), "");
  EXPECT_EQ(s(e.warningMessages()), "");

  const FTBLNetEqualities& net = e.netEqualities();
  EXPECT_EQ(s(net.blockName()), "EQUALITIES>NET");
  EXPECT_EQ(net.blockIndex(), 2);
  EXPECT_EQ(net.blockLength(), 4);
  ASSERT_EQ(net.noOfNetEqualities(), 2);
  // Each row is named by its sub-block name plus EQUALITY#n, counting from 1 within that
  // sub-block.
  EXPECT_EQ(s(net.netEquality(0).blockName()), "EQUALITIES>NET:EQUALITY#1");
  EXPECT_EQ(net.netEquality(0).value(), 0);
  EXPECT_EQ(termsOf(net.netEquality(0).formula()), (Terms{{1, "pyk"}, {-1, "pfk"}}));
  EXPECT_EQ(s(net.netEquality(1).blockName()), "EQUALITIES>NET:EQUALITY#2");
  EXPECT_DOUBLE_EQ(net.netEquality(1).value(), 1.5);
  EXPECT_EQ(termsOf(net.netEquality(1).formula()), (Terms{{1, "out_ace"}, {0.5, "out_lac"}}));

  const FTBLXchEqualities& xch = e.xchEqualities();
  EXPECT_EQ(s(xch.blockName()), "EQUALITIES>XCH");
  EXPECT_EQ(xch.blockIndex(), 6);
  EXPECT_EQ(xch.blockLength(), 4);
  ASSERT_EQ(xch.noOfXchEqualities(), 2);
  EXPECT_EQ(s(xch.xchEquality(1).blockName()), "EQUALITIES>XCH:EQUALITY#2");
  // VALUE accepts an exponent and a missing leading digit, so "-2e-1" reads as -0.2 and ".5" as
  // 0.5.
  EXPECT_DOUBLE_EQ(xch.xchEquality(0).value(), -0.2);
  EXPECT_DOUBLE_EQ(xch.xchEquality(1).value(), 0.5);
  EXPECT_EQ(termsOf(xch.xchEquality(1).formula()), (Terms{{3, "pgi"}}));
  EXPECT_EQ(s(xch.errorMessages()), "");
  EXPECT_EQ(s(xch.warningMessages()), "");
}

// One case of the table: the rows after the keyword row, the exact expected error and warning
// texts, and the expected first formula parameters per sub-block.
struct BlockCase {
  const char* what;
  std::vector<std::string> rows;
  std::string errors;
  std::string warnings;
  std::vector<std::string> net;  // first parameter of each NET row
  std::vector<std::string> xch;  // and of each XCH row
};

TEST(FTBLEqualities, DividesTheBlockIntoSubBlocks) {
  const std::string row = "\t\t0\tv";
  const std::string comment = ":::Entry is not declared as a comment.\n";
  const std::string formula =
      ":FORMULA:FORMULA must be a linear combination of fluxes, e.g. a-1.28*b+3c.\n";
  // Both NET and XCH keyword rows are needed, or neither sub-block is built. An error in one
  // sub-block (extra cell, wrong header) leaves it unread but the other one read. A keyword row
  // without a header is an empty sub-block. An unknown keyword is warned about only when rows
  // follow it. Empty rows vanish before numbering, so "-b" becomes EQUALITY#2.
  const std::vector<BlockCase> cases = {
      {"two header-only sub-blocks: valid, constrains nothing",
       {"\tNET", kHeader, "\tXCH", kHeader},
       "",
       "",
       {},
       {}},
      {"no NET keyword: nothing is built",
       {"\tXCH", kHeader, row},
       "SYN_0304:EQUALITIES:::NET-block is missing.\n",
       "",
       {},
       {}},
      {"no XCH keyword: nothing is built, not even NET",
       {"\tNET", kHeader, row},
       "SYN_0305:EQUALITIES:::XCH-block is missing.\n",
       "",
       {},
       {}},
      {"keywords are case-sensitive",
       {"\tnet", kHeader, row, "\txch", kHeader, row},
       "SYN_0304:EQUALITIES:::NET-block is missing.\n"
       "SYN_0305:EQUALITIES:::XCH-block is missing.\n",
       "",
       {},
       {}},
      {"text beside the keywords",
       {"\tNET\tx", kHeader, row, "\tXCH\t\ty", kHeader, row},
       "SYN_0309:EQUALITIES>NET" + comment + "SYN_0309:EQUALITIES>XCH" + comment,
       "",
       {},
       {}},
      {"NET directly followed by XCH",
       {"\tNET", "\tXCH", kHeader, row},
       "SYN_0306:EQUALITIES>NET:::Block NET is empty.\n",
       "",
       {},
       {"v"}},
      {"XCH keyword alone before the next block",
       {"\tNET", kHeader, row, "\tXCH"},
       "SYN_0307:EQUALITIES>XCH:::Block XCH is empty.\n",
       "",
       {"v"},
       {}},
      {"an unknown sub-block with rows is a warning and unread",
       {"\tNET", kHeader, row, "\tREV", kHeader, "\t\tx\t-y", "\tXCH", kHeader, row},
       "",
       "SYN_0308:EQUALITIES:::REV is not a valid block.\n",
       {"v"},
       {"v"}},
      {"an unknown sub-block keyword alone says nothing",
       {"\tNET", kHeader, row, "\tREV", "\tXCH", kHeader, row},
       "",
       "",
       {"v"},
       {"v"}},
      {"a repeated sub-block replaces the first; the lines of both stay",
       {"\tNET", kHeader, "\t\t0\t-a", "\tXCH", kHeader, row, "\tNET", kHeader, "\t\t1\tb",
        "\t\t2\tc d"},
       "SYN_0303:EQUALITIES>NET:EQUALITY#1" + formula + "SYN_0303:EQUALITIES>NET:EQUALITY#2" +
           formula,
       "",
       {"b", ""},
       {"v"}},
      {"a third column stops only its sub-block",
       {"\tNET", kHeader, row + "\tnote", "\tXCH", kHeader, row},
       "SYN_0309:EQUALITIES>NET" + comment,
       "",
       {},
       {"v"}},
      {"a third column in the header row",
       {"\tNET", kHeader, row, "\tXCH", kHeader + "\tC"},
       "SYN_0309:EQUALITIES>XCH" + comment,
       "",
       {"v"},
       {}},
      {"only the first wrong header",
       {"\tNET", "\t\tVAL\tFORM", row, "\tXCH", "\t\tVALUE\tformula", row},
       "SYN_0301:EQUALITIES>NET:HEADLINE:VALUE:Column header is missing or incorrect.\n"
       "SYN_0301:EQUALITIES>XCH:HEADLINE:FORMULA:Column header is missing or incorrect.\n",
       "",
       {},
       {}},
      {"empty rows are dropped before numbering",
       {"\tNET", kHeader, "\t\t0\ta", "\t\t\t", "\t\t0\t-b", "\tXCH", kHeader},
       "SYN_0303:EQUALITIES>NET:EQUALITY#2" + formula,
       "",
       {"a", ""},
       {}},
      {"rows above the first keyword are ignored",
       {"\t\tstray\tcells", "\tNET", kHeader, row, "\tXCH", kHeader, row},
       "",
       "",
       {"v"},
       {"v"}},
  };
  // Each case builds its own block; the case label names a failing case in the test output.
  for (const BlockCase& c : cases) {
    const Built b = build(c.rows);
    EXPECT_EQ(b.errors, c.errors) << c.what;
    EXPECT_EQ(b.warnings, c.warnings) << c.what;
    EXPECT_EQ(formulasOf(b.block.netEqualities()), c.net) << c.what;
    EXPECT_EQ(formulasOf(b.block.xchEqualities()), c.xch) << c.what;
  }
}

// NET followed directly by REV makes NET empty. REV with a header row under it counts as a
// sub-block with rows, so it is warned about. The block's own texts hold only these two messages.
// The row's VALUE error sits on the row itself, not on the XCH sub-block, and appears only in the
// gathered errors.
TEST(FTBLEqualities, KeepsItsOwnLinesApartFromThoseOfItsSubBlocks) {
  const Built b = build({"\tNET", "\tREV", kHeader, "\tXCH", kHeader, "\t\tx\tv"});
  EXPECT_EQ(s(b.block.errorMessages()), "SYN_0306:EQUALITIES>NET:::Block NET is empty.\n");
  EXPECT_EQ(s(b.block.warningMessages()), "SYN_0308:EQUALITIES:::REV is not a valid block.\n");
  const std::string value =
      "SYN_0302:EQUALITIES>XCH:EQUALITY#1:VALUE:VALUE must be a "
      "floating-point number.\n";
  EXPECT_EQ(b.errors, "SYN_0306:EQUALITIES>NET:::Block NET is empty.\n" + value);
  EXPECT_EQ(s(b.block.xchEqualities().errorMessages()), "");
  EXPECT_EQ(s(b.block.xchEqualities().xchEquality(0).errorMessages()), value);
}

// The block length is 7: EQUALITIES, NET, header, XCH, header and the row make six lines, and the
// empty row after the final line end is the seventh.
TEST(FTBLEqualities, TheEndOfTheText) {
  // The empty row after the final line end gives no equality.
  const Built last =
      buildText(lines({"PROJECT", "EQUALITIES", "\tNET", kHeader, "\tXCH", kHeader, "\t\t1\tv"}));
  EXPECT_EQ(last.errors, "");
  EXPECT_EQ(formulasOf(last.block.xchEqualities()), std::vector<std::string>{"v"});
  EXPECT_EQ(last.block.blockLength(), 7);
  // A text too narrow for the two headers.
  const Built narrow = build({"\tNET", "\t\tVALUE", "\tXCH", "\t\tVALUE"});
  EXPECT_EQ(narrow.errors,
            "SYN_0301:EQUALITIES>NET:HEADLINE::Column header is missing or incorrect.\n"
            "SYN_0301:EQUALITIES>XCH:HEADLINE::Column header is missing or incorrect.\n");
}

// Builds one equality from a bare row (VALUE cell, then FORMULA cell, no leading empty cells)
// under a fixed name. Its errors come back through the out parameter, and no warnings are expected
// either in the gathered text or on the row.
FTBLEquality rowOf(const std::string& row, std::string& errors) {
  String e, w;
  const FTBLEquality equality(StringMatrix(String(row.c_str())), "EQUALITIES>XCH:EQUALITY#2", e, w);
  errors = s(e);
  EXPECT_EQ(s(w), "");
  EXPECT_EQ(s(equality.warningMessages()), "");
  return equality;
}

TEST(FTBLEquality, AcceptsLinearCombinationsOfNamesOnly) {
  const std::string bad =
      "SYN_0303:EQUALITIES>XCH:EQUALITY#2:FORMULA:FORMULA must be a linear combination of "
      "fluxes, e.g. a-1.28*b+3c.\n";
  // Accepted forms: an unsigned first term, terms joined by + or - without spaces, and a
  // coefficient written either directly before the name or with *. Rejected forms: a leading sign,
  // exponent coefficients, a bare number, a name starting with _ or #, doubled or trailing
  // operators, and parentheses.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a-1.28*b+3c", true},
      {"pyk", true},
      {"2*pyk+pfk", true},
      {".5*out_ace", true},
      {"out_ace-out_lac", true},
      {"v_12-3.*w+x2", true},
      {"1.*a", true},  // passes, though the
                       // parser keeps ".*a" as
                       // the name
      {"-pyk+pfk", false},
      {"+pyk", false},
      {"pyk + pfk", false},
      {"pyk*2", false},
      {"1e3*pyk", false},
      {"3", false},
      {"", false},
      {"_pyk", false},
      {"pyk-", false},
      {"pyk--pfk", false},
      {"a**b", false},
      {"#01x", false},
      {"2(a+b)", false},
  };
  for (const auto& c : cases) {
    std::string errors;
    const FTBLEquality e = rowOf("0\t" + c.first, errors);
    EXPECT_EQ(errors, c.second ? "" : bad) << c.first;
    EXPECT_EQ(s(e.errorMessages()), errors) << c.first;
    // Only a row that passes keeps its block name; a failed row's name is empty.
    EXPECT_EQ(s(e.blockName()), c.second ? "EQUALITIES>XCH:EQUALITY#2" : "") << c.first;
  }
}

TEST(FTBLEquality, ChecksItsValueAndReadsTheRow) {
  const std::string value =
      "SYN_0302:EQUALITIES>XCH:EQUALITY#2:VALUE:VALUE must be a floating-point number.\n";
  const std::string formula =
      "SYN_0303:EQUALITIES>XCH:EQUALITY#2:FORMULA:FORMULA must be a linear combination of "
      "fluxes, e.g. a-1.28*b+3c.\n";
  struct Case {
    std::string row;
    std::string errors;
    double value;
  };
  // A leading minus, an exponent and a trailing dot are accepted in VALUE. A leading plus, a
  // decimal comma, nan, inf, out-of-range numbers and an empty cell are rejected. The value stays
  // 0 whenever any check fails, even where VALUE itself was valid, as "1\t" shows.
  const std::vector<Case> cases = {
      {"1.5\tv", "", 1.5},
      {"-2\tv", "", -2},
      {"1e3\tv", "", 1000},
      {"3.\tv", "", 3},
      {"-.25E+1\tv", "", -2.5},
      {"+1\tv", value, 0},
      {"1,5\tv", value, 0},
      {"nan\tv", value, 0},
      {"inf\tv", value, 0},
      {"-1e400\tv", value, 0},  // beyond the range of a double
      {"\tv", value, 0},
      {"1\t", formula, 0},
      // Both checks run, VALUE first.
      {"x\t-v", value + formula, 0},
  };
  for (const Case& c : cases) {
    std::string errors;
    const FTBLEquality e = rowOf(c.row, errors);
    EXPECT_EQ(errors, c.errors) << c.row;
    EXPECT_DOUBLE_EQ(e.value(), c.value) << c.row;
    // A failed row keeps an empty formula.
    EXPECT_EQ(termsOf(e.formula()), c.errors.empty() ? (Terms{{1, "v"}}) : Terms()) << c.row;
  }
}

// A default equality has value 0, no formula entries and an empty name. Resetting the copy after
// assigning from it must leave the assigned object with its own value, terms and name.
TEST(FTBLEquality, CopiesAreValues) {
  std::string errors;
  const FTBLEquality read = rowOf("2\ta-b", errors);
  FTBLEquality copy(read);
  FTBLEquality assigned;
  EXPECT_EQ(assigned.value(), 0);
  EXPECT_EQ(assigned.formula().noOfEntries(), 0);
  EXPECT_EQ(s(assigned.blockName()), "");
  assigned = copy;
  copy = FTBLEquality();
  EXPECT_EQ(copy.formula().noOfEntries(), 0);
  EXPECT_EQ(assigned.value(), 2);
  EXPECT_EQ(termsOf(assigned.formula()), (Terms{{1, "a"}, {-1, "b"}}));
  EXPECT_EQ(s(assigned.blockName()), "EQUALITIES>XCH:EQUALITY#2");
}

// Indices count lines of the cleaned text. NET starts one line after the block keyword row (4 + 1
// = 5). XCH starts four lines later at 9, and with the empty row after the last line end it runs 9
// to 12, inside the block's nine lines from 4.
TEST(FTBLEqualities, ReadsAFile) {
  FTBLReader reader(FLUX_TEST_DATA_DIR "/ftbldata/eq_glycolysis.ftbl");
  const nettest::Block block = blockOf(s(reader.read()), "EQUALITIES");
  String errors, warnings;
  const FTBLEqualities e(block.m, "EQUALITIES", block.index, errors, warnings);
  EXPECT_EQ(s(errors), "");
  EXPECT_EQ(s(warnings), "");
  // Lines of the cleaned text, without comments and blank lines; the block
  // counts the empty row after the last line end.
  EXPECT_EQ(e.blockIndex(), 4);
  EXPECT_EQ(e.blockLength(), 9);
  const FTBLNetEqualities& net = e.netEqualities();
  EXPECT_EQ(net.blockIndex(), 5);
  EXPECT_EQ(net.blockLength(), 4);
  ASSERT_EQ(net.noOfNetEqualities(), 2);
  EXPECT_DOUBLE_EQ(net.netEquality(1).value(), 1.5);
  EXPECT_EQ(termsOf(net.netEquality(1).formula()), (Terms{{1, "out_ace"}, {0.5, "out_lac"}}));
  const FTBLXchEqualities& xch = e.xchEqualities();
  EXPECT_EQ(xch.blockIndex(), 9);
  EXPECT_EQ(xch.blockLength(), 4);
  ASSERT_EQ(xch.noOfXchEqualities(), 1);
  EXPECT_EQ(s(xch.xchEquality(0).blockName()), "EQUALITIES>XCH:EQUALITY#1");
  EXPECT_EQ(termsOf(xch.xchEquality(0).formula()), (Terms{{1, "tpi"}}));
}

// A default block has empty sub-blocks, so index 0 fails the assertion that the index is below the
// number of rows. The parentheses are escaped because the second argument is a regular expression.
TEST(FTBLEqualitiesDeathTest, IndexedAccessorsGuardTheirIndex) {
  const FTBLEqualities empty;
  EXPECT_DEATH(empty.netEqualities().netEquality(0),
               "Assertion `i < _netEqualities.size\\(\\)' failed");
  EXPECT_DEATH(empty.xchEqualities().xchEquality(0),
               "Assertion `i < _xchEqualities.size\\(\\)' failed");
}

}  // namespace
