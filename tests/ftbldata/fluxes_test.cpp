/*
 * Tests the reading of the FLUXES block. Its rows are split into NET and XCH sub-blocks, each
 * opened by a keyword row and a seven-column header row. Each flux row becomes an
 * FTBLIndependentFlux that checks its cells and reads its numbers. Shared helpers build a block
 * from given rows or from a whole text and return it with the gathered error and warning texts.
 * Table-driven cases cover how the block is divided, where messages are kept, the end of the text,
 * single-row checks and numbers, a one-megabyte cell and the index guards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblindepfluxes.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::lines;
using nettest::s;

namespace {

// The header row after each keyword row: two empty cells, then seven column names. Flux rows may
// stop before the last columns, as "\t\tpgi\tF\t1" does.
const std::string kHeader = "\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)";

// Holds the block that was read, together with the error and warning texts gathered while it was
// built.
typedef nettest::Built<FTBLIndependentFluxes> Built;

// Builds the FLUXES block found in a whole text, for cases that depend on the end of the text or
// on the next block.
Built buildText(const std::string& text) {
  return nettest::buildText<FTBLIndependentFluxes>(text, "FLUXES");
}

// A FLUXES block of the given rows (after its keyword row).
Built build(const std::vector<std::string>& rows) {
  // The keyword row gets index 1, and the block length counts it with the given rows.
  return nettest::build<FTBLIndependentFluxes>("FLUXES", rows);
}

// A failed row keeps an empty flux name and shows as "", so the count of rows read still shows.
std::vector<std::string> namesOf(const FTBLIndependentNetFluxes& net) {
  std::vector<std::string> names;
  for (int i = 0; i < net.noOfIndependentFluxes(); ++i)
    names.push_back(s(net.independentFlux(i).fluxName()));
  return names;
}
// The XCH sub-block's own type needs a separate overload.
std::vector<std::string> namesOf(const FTBLIndependentXchFluxes& xch) {
  std::vector<std::string> names;
  for (int i = 0; i < xch.noOfIndependentFluxes(); ++i)
    names.push_back(s(xch.independentFlux(i).fluxName()));
  return names;
}

// The block length is 10: the keyword row plus nine rows. NET takes its keyword, header and four
// rows (length 6), so XCH starts at 2 + 6 = 8 with length 3. The flag "f" is kept in lower case,
// and INC "#20" gives step flag 2 with step 20.
TEST(FTBLIndependentFluxes, ReadsBothSubBlocks) {
  const Built b = build({"\tNET", kHeader, "\t\tupt\tC\t1.0\t\t\t\t",
                         "\t\tpgi\tF\t0.4\t0.5\t0\t0.1\t2", "\t\tzwf\tf\t0.7\t\t0\t#20\t1",
                         "\t\tald\tD\t\t\t\t\t", "\tXCH", kHeader, "\t\tpgi\tC\t0.2"});
  EXPECT_EQ(b.errors, "");
  EXPECT_EQ(b.warnings, "");
  const FTBLIndependentFluxes& f = b.block;
  EXPECT_EQ(s(f.blockName()), "FLUXES");
  EXPECT_EQ(f.blockIndex(), 1);
  EXPECT_EQ(f.blockLength(), 10);
  EXPECT_EQ(s(f.errorMessages()), "");

  const FTBLIndependentNetFluxes& net = f.independentNetFluxes();
  EXPECT_EQ(s(net.blockName()), "FLUXES>NET");
  EXPECT_EQ(net.blockIndex(), 2);
  EXPECT_EQ(net.blockLength(), 6);
  EXPECT_EQ(namesOf(net), (std::vector<std::string>{"upt", "pgi", "zwf", "ald"}));
  EXPECT_EQ(s(net.independentFlux(3).blockName()), "FLUXES>NET:NAME#4");
  const FTBLIndependentFlux& zwf = net.independentFlux(2);
  EXPECT_EQ(s(zwf.fluxFlag()), "f");
  EXPECT_EQ(zwf.stepFlag(), 2);
  EXPECT_EQ(zwf.step(), 20);

  const FTBLIndependentXchFluxes& xch = f.independentXchFluxes();
  EXPECT_EQ(s(xch.blockName()), "FLUXES>XCH");
  EXPECT_EQ(xch.blockIndex(), 8);
  EXPECT_EQ(xch.blockLength(), 3);
  ASSERT_EQ(xch.noOfIndependentFluxes(), 1);
  EXPECT_EQ(s(xch.independentFlux(0).blockName()), "FLUXES>XCH:NAME#1");
  // EXPECT_EQ rather than a near comparison: the cell "0.2" must read to the same double as the
  // literal.
  EXPECT_EQ(xch.independentFlux(0).value(), 0.2);
  EXPECT_EQ(s(xch.warningMessages()), "");
}

// One case of the table: the rows after the keyword row, the exact expected error and warning
// texts, and the flux names read into each sub-block.
struct BlockCase {
  const char* what;
  std::vector<std::string> rows;
  std::string errors;
  std::string warnings;
  std::vector<std::string> net;  // flux names read into NET
  std::vector<std::string> xch;  // and into XCH
};

TEST(FTBLIndependentFluxes, DividesTheBlockIntoSubBlocks) {
  const std::string row = "\t\tpgi\tF\t1";
  const std::string comment = ":::Entry is not declared as a comment.\n";
  // Message codes here are SYN_02xx, and row messages add "=name" after the row number. Both NET
  // and XCH are needed before anything is built. A lower-case net keyword with rows is reported as
  // missing NET, not warned about as unknown. In the repeated case the second XCH replaces the
  // first, yet "c" keeps the number NAME#2. Only the first wrong header column is named.
  const std::vector<BlockCase> cases = {
      {"no XCH: nothing is built",
       {"\tNET", kHeader, row},
       "SYN_0210:FLUXES:::XCH-block is missing.\n",
       "",
       {},
       {}},
      {"lower-case net is missing, its rows unread, no warning",
       {"\tnet", kHeader, row, "\tXCH", kHeader, row},
       "SYN_0209:FLUXES:::NET-block is missing.\n",
       "",
       {},
       {}},
      {"neither keyword",
       {"\tREV", kHeader, row},
       "SYN_0209:FLUXES:::NET-block is missing.\nSYN_0210:FLUXES:::XCH-block is missing.\n",
       "",
       {},
       {}},
      {"text beside the keywords",
       {"\tNET\tx", kHeader, row, "\tXCH\t\t\ty", kHeader, row},
       "SYN_0214:FLUXES>NET" + comment + "SYN_0214:FLUXES>XCH" + comment,
       "",
       {},
       {}},
      {"NET directly followed by XCH",
       {"\tNET", "\tXCH", kHeader, row},
       "SYN_0211:FLUXES>NET:::Block NET is empty.\n",
       "",
       {},
       {"pgi"}},
      {"XCH keyword alone before the next block",
       {"\tNET", kHeader, row, "\tXCH"},
       "SYN_0212:FLUXES>XCH:::Block XCH is empty.\n",
       "",
       {"pgi"},
       {}},
      {"another keyword with rows is a warning and unread",
       {"\tNET", kHeader, row, "\tREV", kHeader, "\t\trev\tF\t1", "\tXCH", kHeader, row},
       "",
       "SYN_0213:FLUXES:::REV is not a valid block.\n",
       {"pgi"},
       {"pgi"}},
      {"another keyword alone says nothing",
       {"\tNET", kHeader, row, "\tREV", "\tXCH", kHeader, row},
       "",
       "",
       {"pgi"},
       {"pgi"}},
      {"a repeated sub-block replaces the first; the lines of both stay",
       {"\tXCH", kHeader, "\t\ta\tX\t1", "\tNET", kHeader, row, "\tXCH", kHeader, "\t\tb\tF\t1",
        "\t\tc\tY\t1"},
       "SYN_0204:FLUXES>XCH:NAME#1=a:FCD:The entry of FC must be either F, C or D.\n"
       "SYN_0204:FLUXES>XCH:NAME#2=c:FCD:The entry of FC must be either F, C or D.\n",
       "",
       {"pgi"},
       {"b", ""}},
      {"rows above the first keyword are ignored",
       {"\t\tstray\tcells", "\tNET", kHeader, row, "\tXCH", kHeader, row},
       "",
       "",
       {"pgi"},
       {"pgi"}},
      {"a cell right of UP(F) stops only its sub-block",
       {"\tNET", kHeader, row + "\t\t\t\t\tnote", "\tXCH", kHeader, row},
       "SYN_0214:FLUXES>NET" + comment,
       "",
       {},
       {"pgi"}},
      {"only the first wrong header",
       {"\tNET", "\t\tNAME\tFCD\tVALUE(F/C)\tWEIGHT\tLOW\tINC(F)\tUP(F)", row, "\tXCH", kHeader,
        row},
       "SYN_0201:FLUXES>NET:HEADLINE:ED_WEIGHT:Column header is missing or incorrect.\n",
       "",
       {},
       {"pgi"}},
      {"a header row without flux rows", {"\tNET", kHeader, "\tXCH", kHeader}, "", "", {}, {}},
      {"empty rows are dropped before numbering",
       {"\tNET", kHeader, "\t\ta\tF\t1", "\t\t\t\t\t\t\t\t", "\t\tb\tZ\t1", "\tXCH", kHeader},
       "SYN_0203:FLUXES>NET:NAME#2=b:FCD:The entry of FCD must be F, C or D.\n",
       "",
       {"a", ""},
       {}},
  };
  // Each case builds its own block; the case label names a failing case.
  for (const BlockCase& c : cases) {
    const Built b = build(c.rows);
    EXPECT_EQ(b.errors, c.errors) << c.what;
    EXPECT_EQ(b.warnings, c.warnings) << c.what;
    EXPECT_EQ(namesOf(b.block.independentNetFluxes()), c.net) << c.what;
    EXPECT_EQ(namesOf(b.block.independentXchFluxes()), c.xch) << c.what;
  }
}

// NET followed directly by REV is empty, and REV with a header under it is warned about. These
// stay on the block itself, while the row's FCD error is held only by the row and appears in the
// gathered errors.
TEST(FTBLIndependentFluxes, KeepsItsOwnLinesApartFromThoseOfItsSubBlocks) {
  const Built b = build({"\tNET", "\tREV", kHeader, "\tXCH", kHeader, "\t\tv\tQ\t1"});
  EXPECT_EQ(s(b.block.errorMessages()), "SYN_0211:FLUXES>NET:::Block NET is empty.\n");
  EXPECT_EQ(s(b.block.warningMessages()), "SYN_0213:FLUXES:::REV is not a valid block.\n");
  EXPECT_EQ(b.errors,
            "SYN_0211:FLUXES>NET:::Block NET is empty.\n"
            "SYN_0204:FLUXES>XCH:NAME#1=v:FCD:The entry of FC must be either F, C or D.\n");
  EXPECT_EQ(s(b.block.independentXchFluxes().errorMessages()), "");
  EXPECT_EQ(s(b.block.independentXchFluxes().independentFlux(0).errorMessages()),
            "SYN_0204:FLUXES>XCH:NAME#1=v:FCD:The entry of FC must be either F, C or D.\n");
}

TEST(FTBLIndependentFluxes, TheEndOfTheText) {
  const std::string net = lines({"PROJECT", "FLUXES", "\tNET", kHeader, "\t\tpgi\tF\t1"});
  // The empty row after the final line end gives no flux row.
  const Built last = buildText(net + lines({"\tXCH", kHeader, "\t\tpgi\tF\t1"}));
  EXPECT_EQ(last.errors, "");
  EXPECT_EQ(namesOf(last.block.independentXchFluxes()), std::vector<std::string>{"pgi"});
  // Seven lines from FLUXES to the XCH row, plus the empty row after the final line end, give 8.
  EXPECT_EQ(last.block.blockLength(), 8);

  // XCH as the last line: the empty row is its header row.
  const Built keyword = buildText(net + "\tXCH\n");
  EXPECT_EQ(keyword.errors,
            "SYN_0201:FLUXES>XCH:HEADLINE:NAME:Column header is missing or incorrect.\n");
  // The same without a final line end: XCH is empty.
  const Built noEnd = buildText(net + "\tXCH");
  EXPECT_EQ(noEnd.errors, "SYN_0212:FLUXES>XCH:::Block XCH is empty.\n");

  // A text without tabs: the block has no columns at all.
  const Built noTabs = buildText("PROJECT\nFLUXES\n");
  EXPECT_EQ(noTabs.errors,
            "SYN_0209:FLUXES:::NET-block is missing.\nSYN_0210:FLUXES:::XCH-block is missing.\n");
  // A text too narrow for the seven headers.
  const Built narrow =
      buildText(lines({"FLUXES", "\tNET", "\t\tNAME\tFCD", "\tXCH", "\t\tNAME\tFCD", "PROJECT"}));
  EXPECT_EQ(narrow.errors,
            "SYN_0201:FLUXES>NET:HEADLINE::Column header is missing or incorrect.\n"
            "SYN_0201:FLUXES>XCH:HEADLINE::Column header is missing or incorrect.\n");
}

// The label is the block name given to the flux, e.g. "FLUXES>NET:NAME#3".
struct RowCase {
  const char* label;
  std::string row;
  std::string errors;
};

// Builds one flux from a bare row starting at its NAME cell, returns its errors through the out
// parameter, and expects no warnings.
FTBLIndependentFlux rowOf(const RowCase& c, std::string& errors) {
  String e, w;
  const FTBLIndependentFlux flux(StringMatrix(String(c.row.c_str())), c.label, e, w);
  errors = s(e);
  EXPECT_EQ(s(w), "");
  return flux;
}

TEST(FTBLIndependentFlux, ChecksItsCells) {
  const char* N = "FLUXES>NET:NAME#3";
  const char* X = "FLUXES>XCH:NAME#3";
  const std::string fcdNet =
      "SYN_0203:FLUXES>NET:NAME#3=zwf:FCD:The entry of FCD must be F, C or D.\n";
  const std::string fcdXch =
      "SYN_0204:FLUXES>XCH:NAME#3=zwf:FCD:The entry of FC must be either F, C or D.\n";
  const std::string value =
      "SYN_0205:FLUXES>NET:NAME#3=zwf:VALUE(F/C):VALUE must be a floating-point number.\n";
  const std::string low =
      "SYN_0206:FLUXES>NET:NAME#3=zwf:LOW(F):LOW must be a floating-point number.\n";
  const std::string inc =
      "SYN_0207:FLUXES>NET:NAME#3=zwf:INC(F):INC muste be a floating-point number or have to "
      "match the regular expression #[0-9]*.\n";
  const std::string up =
      "SYN_0208:FLUXES>NET:NAME#3=zwf:UP(F):UP must be a floating-point number.\n";
  const std::string weight =
      "SYN_0215:FLUXES>NET:NAME#3=zwf:ED_WEIGHT:Experimental Design WEIGHT must be a "
      "floating-point number.\n";
  // FCD takes a single F, C or D in either case. D needs no VALUE and does not check it. F and C
  // need a finite VALUE with no leading plus, so 1e308 passes and 1e400 does not. In these cases a
  // row ending at VALUE or ED_WEIGHT skips the range cells. Once LOW or a later cell is present,
  // LOW, INC and UP are all checked, and INC is either a number or # followed by digits only.
  const std::vector<RowCase> cases = {
      {N, "zwf\tF\t1", ""},
      {N, "zwf\tf\t1", ""},
      {N, "zwf\tc\t-1.5e3", ""},
      {N, "zwf\td", ""},
      {N, "zwf\tD\tanything", ""},
      {N, "\tX\tx\tx\tx\tx\tx",
       "SYN_0202:FLUXES>NET:NAME#3:NAME:In NAME the Flux name is missing.\n"},
      {N, "zwf\t\t1", fcdNet},
      {N, "zwf\tX\t1", fcdNet},
      {N, "zwf\tFC\t1", fcdNet},
      {N, "zwf\tFree\t1", fcdNet},
      {X, "zwf\tFree\t1", fcdXch},
      {X, "zwf\t\t1", fcdXch},
      {N, "zwf\tF", value},
      {N, "zwf\tC\t+1", value},
      {N, "zwf\tC\t1,5", value},
      {N, "zwf\tC\tnan", value},
      {N, "zwf\tC\t1e400", value},  // beyond the range of a double: no finite flux
      {N, "zwf\tF\t-1e400", value},
      {N, "zwf\tC\t1e308", ""},
      {N, "zwf\tF\t1\t\t\t\t2", low + inc},
      {N, "zwf\tF\t1\t\t0", inc + up},
      {N, "zwf\tF\t1\t\t0\t#\t1", inc},
      {N, "zwf\tF\t1\t\t0\t#1.5\t1", inc},
      {N, "zwf\tF\t1\t\t0\t0\t1", ""},
      {N, "zwf\tF\t1\t\t0\t#0\t1", ""},
      {N, "zwf\tF\t1\t\t5\t0.1\t1", ""},
      {N, "zwf\tF\t1\theavy", weight},
      {N, "zwf\tF\t1\t2", ""},
      // Every check runs, in column order, weight last.
      {N, "zwf\tQ\t\tw\tl\ti\tu", fcdNet + value + low + inc + up + weight},
  };
  for (const RowCase& c : cases) {
    std::string errors;
    const FTBLIndependentFlux flux = rowOf(c, errors);
    EXPECT_EQ(errors, c.errors) << c.row;
    EXPECT_EQ(s(flux.errorMessages()), c.errors) << c.row;
    // Only a row that passes keeps its label as block name.
    EXPECT_EQ(s(flux.blockName()), c.errors.empty() ? c.label : "") << c.row;
  }
}

TEST(FTBLIndependentFlux, ReadsItsNumbers) {
  struct Case {
    std::string row;
    std::string flag;
    double value, weight;
    int stepFlag;
    double step, low, up;
  };
  // Defaults: ED_WEIGHT reads 1.0 when empty, and LOW, UP and step read 0 when absent. A plain INC
  // gives step flag 1; "#n" gives step flag 2 with step n, so "#12" is 12 and "#0" is 0. "1e1"
  // reads as 10. D reads its value when given (3.5) and 0 otherwise.
  const std::vector<Case> cases = {
      {"v\tC\t1.0", "C", 1.0, 1.0, 0, 0, 0, 0},
      {"v\tF\t0.4\t0.5\t0\t0.1\t2", "F", 0.4, 0.5, 1, 0.1, 0, 2},
      {"v\tf\t.7\t\t-1\t#12\t1e1", "f", 0.7, 1.0, 2, 12, -1, 10},
      {"v\td", "d", 0, 1.0, 0, 0, 0, 0},
      {"v\tD\t3.5", "D", 3.5, 1.0, 0, 0, 0, 0},
      {"v\tF\t1\t\t2\t#0\t1", "F", 1, 1.0, 2, 0, 2, 1},
  };
  for (const Case& c : cases) {
    std::string errors;
    const FTBLIndependentFlux f = rowOf(RowCase{"FLUXES>NET:NAME#1", c.row, ""}, errors);
    EXPECT_EQ(errors, "") << c.row;
    EXPECT_EQ(s(f.fluxName()), "v") << c.row;
    EXPECT_EQ(s(f.fluxFlag()), c.flag) << c.row;
    EXPECT_DOUBLE_EQ(f.value(), c.value) << c.row;
    EXPECT_DOUBLE_EQ(f.weightInED(), c.weight) << c.row;
    EXPECT_EQ(f.stepFlag(), c.stepFlag) << c.row;
    EXPECT_DOUBLE_EQ(f.step(), c.step) << c.row;
    EXPECT_DOUBLE_EQ(f.lowerBound(), c.low) << c.row;
    EXPECT_DOUBLE_EQ(f.upperBound(), c.up) << c.row;
  }
  // A failed row keeps empty texts and zero numbers.
  std::string errors;
  const FTBLIndependentFlux failed =
      rowOf(RowCase{"FLUXES>NET:NAME#1", "v\tF\t1\tw\t1\t2\t3", ""}, errors);
  EXPECT_NE(errors, "");
  EXPECT_EQ(s(failed.fluxName()), "");
  EXPECT_EQ(s(failed.fluxFlag()), "");
  EXPECT_EQ(failed.value(), 0);
  EXPECT_EQ(failed.weightInED(), 0);
  EXPECT_EQ(failed.stepFlag(), 0);
  EXPECT_EQ(failed.step(), 0);
}

// The name of 2^20 characters is kept whole. "0." followed by 2^20 sevens reads close to 7/9 =
// 0.777…. The XCH value of 2^20 digits followed by x is rejected like any non-number.
TEST(FTBLIndependentFluxes, HandlesAOneMegabyteCell) {
  const std::string name(1 << 20, 'n');
  const std::string number(1 << 20, '7');
  const Built b = build({"\tNET", kHeader, "\t\t" + name + "\tF\t0." + number, "\tXCH", kHeader,
                         "\t\tx\tC\t" + number + "x"});
  EXPECT_EQ(b.errors,
            "SYN_0205:FLUXES>XCH:NAME#1=x:VALUE(F/C):VALUE must be a floating-point "
            "number.\n");
  ASSERT_EQ(b.block.independentNetFluxes().noOfIndependentFluxes(), 1);
  const FTBLIndependentFlux& f = b.block.independentNetFluxes().independentFlux(0);
  EXPECT_EQ(f.fluxName().length(), 1 << 20);
  EXPECT_NEAR(f.value(), 7.0 / 9.0, 1e-12);
}

// Both sub-blocks of a default block are empty, so index 0 fails the assertion that the index is
// below the number of fluxes.
TEST(FTBLIndependentFluxesDeathTest, IndexedAccessorsGuardTheirIndex) {
  const FTBLIndependentFluxes empty;
  EXPECT_DEATH(empty.independentNetFluxes().independentFlux(0),
               "Assertion `i < _independentFluxes.size\\(\\)' failed");
  EXPECT_DEATH(empty.independentXchFluxes().independentFlux(0),
               "Assertion `i < _independentFluxes.size\\(\\)' failed");
}

}  // namespace
