/*
 * Tests FTBLNetwork and FTBLEquation on NETWORK blocks built by nettest::build, which places the
 * given rows between a NETWORK keyword row and a PROJECT row and hands the body to the
 * constructor. Each reaction is a name row followed by an atom row. The tests fix the SYN codes
 * and the order of error lines, what a failed reaction keeps, how rows pair up, the header and
 * comment checks, and the index assertions. Every error appears both in the shared errors String
 * and in the errorMessages of the object that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblnetwork.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::lines;
using nettest::s;

namespace {

// The leading tab leaves the keyword column empty, so the header names start in the first column
// of the body.
const char* const kHeader = "\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2";

typedef nettest::Built<FTBLNetwork> Built;

// A NETWORK block of the given rows (after the keyword row).
Built build(const std::vector<std::string>& rows) {
  return nettest::build<FTBLNetwork>("NETWORK", rows);
}

// Shared tails of the name messages (SYN_0103, SYN_0105) and atom messages (SYN_0107). Each ends
// with a line end, so expected messages can be joined with +.
const std::string kNameRe = " does not match the regular expression [a-zA-Z][a-zA-Z_0-9]*.\n";
const std::string kAtomRe = " does not match the regular expression #[a-zA-Z0-9]+.\n";

TEST(FTBLNetwork, ReadsReactionsWithOneOrTwoEductsAndProducts) {
  const Built b = build({kHeader, "\tupt\tGlc_ext\t\tGlc\t", "\t\t#abc\t\t#abc\t",
                         "\tald\tFBP\t\tDHAP\tGAP", "\t\t#abcdef\t\t#cba\t#def",
                         "\ttk\tF6P\tGAP\tE4P\tX5P", "\t\t#abcdef\t#ghi\t#cdef\t#abghi"});
  EXPECT_EQ(b.errors, "");
  EXPECT_EQ(b.warnings, "");
  const FTBLNetwork& n = b.block;
  EXPECT_EQ(s(n.blockName()), "NETWORK");
  // The keyword row is the first line of the text, and it is expected at index 1, so block indices
  // count lines from 1.
  EXPECT_EQ(n.blockIndex(), 1);
  EXPECT_EQ(n.blockLength(), 8);  // keyword, header and six reaction rows
  ASSERT_EQ(n.noOfEquations(), 3);

  const FTBLEquation& upt = n.equation(0);
  // Reaction labels count from 1, so equation(0) is FLUX_NAME#1.
  EXPECT_EQ(s(upt.blockName()), "NETWORK:FLUX_NAME#1");
  EXPECT_EQ(s(upt.fluxName()), "upt");
  ASSERT_EQ(upt.noOfEducts(), 1);
  ASSERT_EQ(upt.noOfProducts(), 1);
  EXPECT_EQ(s(upt.educt(0)), "Glc_ext");
  EXPECT_EQ(s(upt.eductAtom(0)), "#abc");
  EXPECT_EQ(s(upt.product(0)), "Glc");
  EXPECT_EQ(s(upt.productAtom(0)), "#abc");

  const FTBLEquation& ald = n.equation(1);
  EXPECT_EQ(s(ald.blockName()), "NETWORK:FLUX_NAME#2");
  ASSERT_EQ(ald.noOfEducts(), 1);
  ASSERT_EQ(ald.noOfProducts(), 2);
  EXPECT_EQ(s(ald.product(1)), "GAP");
  EXPECT_EQ(s(ald.productAtom(1)), "#def");

  const FTBLEquation& tk = n.equation(2);
  EXPECT_EQ(s(tk.blockName()), "NETWORK:FLUX_NAME#3");
  ASSERT_EQ(tk.noOfEducts(), 2);
  ASSERT_EQ(tk.noOfProducts(), 2);
  EXPECT_EQ(s(tk.educt(1)), "GAP");
  EXPECT_EQ(s(tk.eductAtom(1)), "#ghi");
  EXPECT_EQ(s(tk.product(0)), "E4P");
  EXPECT_EQ(s(tk.productAtom(1)), "#abghi");
}

struct ReactionCase {
  const char* what;
  std::string nameRow;
  std::string atomRow;
  std::string errors;
};

// Each case is one reaction. The expected lines give the check order: flux name, the
// EDUCT_1/PRODUCT_1 presence check, metabolite names, then atom cells. Each step goes educt 1,
// product 1, educt 2, product 2. An empty flux name gives only SYN_0102, but a malformed one lets
// every later check run.
TEST(FTBLEquation, ReportsTheCheckedCellsInOrder) {
  const std::vector<ReactionCase> cases = {
      {"valid", "\tv\tA\t\tB\t", "\t\t#a\t\t#a\t", ""},
      {"empty flux name stops everything", "\t\t1x\t\t2y\t", "\t\tabc\t\tdef\t",
       "SYN_0102:NETWORK:FLUX_NAME#1:FLUX_NAME:Flux name is missing.\n"},
      {"bad flux name, no PRODUCT_1, second educt and product still checked", "\t1f\tA\t2B\t\tC",
       "\t\t#a\t#b\t\t",
       "SYN_0103:NETWORK:FLUX_NAME#1=1f:FLUX_NAME:The flux 1f" + kNameRe +
           "SYN_0104:NETWORK:FLUX_NAME#1=1f::The flux 1f must have an EDUCT_1 and a PRODUCT_1.\n"
           "SYN_0105:NETWORK:FLUX_NAME#1=1f:EDUCT_2:The metabolite 2B" +
           kNameRe +
           "SYN_0106:NETWORK:FLUX_NAME#1=1f:PRODUCT_2:Atom entry of metabolite C in flux 1f "
           "is missing.\n"},
      {"no EDUCT_1", "\tv\t\t\tB\t", "\t\t\t\t#a\t",
       "SYN_0104:NETWORK:FLUX_NAME#1=v::The flux v must have an EDUCT_1 and a PRODUCT_1.\n"},
      {"names before atoms, educt before product", "\tv\t_a\t\t9p\t", "\t\tabc\t\t#\t",
       "SYN_0105:NETWORK:FLUX_NAME#1=v:EDUCT_1:The metabolite _a" + kNameRe +
           "SYN_0105:NETWORK:FLUX_NAME#1=v:PRODUCT_1:The metabolite 9p" + kNameRe +
           "SYN_0107:NETWORK:FLUX_NAME#1=v:EDUCT_1:Atom entry of metabolite _a in flux v" +
           kAtomRe +
           "SYN_0107:NETWORK:FLUX_NAME#1=v:PRODUCT_1:Atom entry of metabolite 9p in flux v" +
           kAtomRe},
      {"empty atom cell", "\tv\tA\t\tB\t", "\t\t\t\t#ab\t",
       "SYN_0106:NETWORK:FLUX_NAME#1=v:EDUCT_1:Atom entry of metabolite A in flux v is "
       "missing.\n"},
      {"atom cells under empty second metabolites are not read", "\tv\tA\t\tB\t",
       "\tjunk\t#a\tjunk!\t#a\t#", ""},
      {"second educt and product checked", "\tv\tA\tB\tC\tD", "\t\t#a\t\t#ab\tb",
       "SYN_0106:NETWORK:FLUX_NAME#1=v:EDUCT_2:Atom entry of metabolite B in flux v is "
       "missing.\n"
       "SYN_0107:NETWORK:FLUX_NAME#1=v:PRODUCT_2:Atom entry of metabolite D in flux v" +
           kAtomRe},
      {"bad second educt name and atoms", "\tv\tA\tB-2\tC\t", "\t\t#a\t#-\t#a\t",
       "SYN_0105:NETWORK:FLUX_NAME#1=v:EDUCT_2:The metabolite B-2" + kNameRe +
           "SYN_0107:NETWORK:FLUX_NAME#1=v:EDUCT_2:Atom entry of metabolite B-2 in flux v" +
           kAtomRe},
  };
  // Each case must yield the same text in the block's error String and in the equation's own
  // errorMessages.
  for (const ReactionCase& c : cases) {
    const Built b = build({kHeader, c.nameRow, c.atomRow});
    EXPECT_EQ(b.errors, c.errors) << c.what;
    EXPECT_EQ(b.warnings, "") << c.what;
    ASSERT_EQ(b.block.noOfEquations(), 1) << c.what;
    const FTBLEquation& e = b.block.equation(0);
    EXPECT_EQ(s(e.errorMessages()), c.errors) << c.what;
    if (c.errors.empty()) {
      EXPECT_EQ(s(e.blockName()), "NETWORK:FLUX_NAME#1") << c.what;
    } else {
      // A failed reaction stays in the list, without label or fields.
      EXPECT_EQ(s(e.blockName()), "") << c.what;
      EXPECT_EQ(s(e.fluxName()), "") << c.what;
      EXPECT_EQ(e.noOfEducts(), 0) << c.what;
      EXPECT_EQ(e.noOfProducts(), 0) << c.what;
    }
  }
}

TEST(FTBLNetwork, EmptyRowsAreSkippedButAMissingAtomRowShiftsThePairs) {
  // The row of tabs is dropped before pairing: no shift.
  const Built skipped = build({kHeader, "\tv\tA\t\tB\t", "\t\t\t\t\t", "\t\t#a\t\t#a\t",
                               "\tw\tB\t\tC\t", "\t\t#a\t\t#a\t"});
  EXPECT_EQ(skipped.errors, "");
  ASSERT_EQ(skipped.block.noOfEquations(), 2);
  EXPECT_EQ(s(skipped.block.equation(1).fluxName()), "w");

  // v has no atom row: w's name row becomes v's atom row, and w's atom row
  // the name row of reaction 2.
  const Built shifted = build({kHeader, "\tv\tA\t\tB\t", "\tw\tB\t\tC\t", "\t\t#a\t\t#a\t"});
  // In v's borrowed atom row, "B" under EDUCT_1 and "C" under PRODUCT_1 fail the atom pattern.
  // Reaction 2's name row is v's old atom row, whose FLUX_NAME cell is empty, so it adds only
  // SYN_0102.
  EXPECT_EQ(shifted.errors,
            "SYN_0107:NETWORK:FLUX_NAME#1=v:EDUCT_1:Atom entry of metabolite A in flux v" +
                kAtomRe +
                "SYN_0107:NETWORK:FLUX_NAME#1=v:PRODUCT_1:Atom entry of metabolite B in flux v" +
                kAtomRe + "SYN_0102:NETWORK:FLUX_NAME#2:FLUX_NAME:Flux name is missing.\n");
  // Both reactions are still counted, although each has failed.
  EXPECT_EQ(shifted.block.noOfEquations(), 2);
}

TEST(FTBLNetwork, ALastNameRowWithoutAtomRowHasItsAtomsMissing) {
  const Built b = build({kHeader, "\tv\tA\t\tB\t", "\t\t#a\t\t#a\t", "\tw\tB\tX\tC\t"});
  // With no row after w, all of w's atom cells read as empty, so each metabolite gets SYN_0106 in
  // the order EDUCT_1, PRODUCT_1, EDUCT_2.
  EXPECT_EQ(b.errors,
            "SYN_0106:NETWORK:FLUX_NAME#2=w:EDUCT_1:Atom entry of metabolite B in flux w is "
            "missing.\n"
            "SYN_0106:NETWORK:FLUX_NAME#2=w:PRODUCT_1:Atom entry of metabolite C in flux w is "
            "missing.\n"
            "SYN_0106:NETWORK:FLUX_NAME#2=w:EDUCT_2:Atom entry of metabolite X in flux w is "
            "missing.\n");
  EXPECT_EQ(b.block.noOfEquations(), 2);
}

// A cell to the right of PRODUCT_2 in any row gives SYN_0108. A wrong header gives SYN_0101 naming
// the wrong column, and a header with too few columns gives it with an empty column name. In every
// case no reaction is built.
TEST(FTBLNetwork, TableErrorsStopTheReactions) {
  struct Case {
    std::vector<std::string> rows;
    std::string errors;
  };
  const std::vector<Case> cases = {
      {{std::string(kHeader) + "\tx", "\tv\tA\t\tB\t", "\t\t#a\t\t#a\t"},
       "SYN_0108:NETWORK:::Entry is not declared as a comment.\n"},
      {{kHeader, "\tv\tA\t\tB\t", "\t\t#a\t\t#a\t\tcomment"},
       "SYN_0108:NETWORK:::Entry is not declared as a comment.\n"},
      {{"\tFLUX_NAME\tEDUCT_1\tEDUCT2\tPRODUCT_1\tPRODUCT2", "\tv\tA\t\tB\t"},
       "SYN_0101:NETWORK:HEADLINE:EDUCT_2:Column header is missing or incorrect.\n"},
      {{"\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1", "\tv\tA\t\tB"},
       "SYN_0101:NETWORK:HEADLINE::Column header is missing or incorrect.\n"},
  };
  for (const Case& c : cases) {
    const Built b = build(c.rows);
    EXPECT_EQ(b.errors, c.errors);
    // The block keeps the same table errors in its own errorMessages.
    EXPECT_EQ(s(b.block.errorMessages()), c.errors);
    EXPECT_EQ(b.block.noOfEquations(), 0);
  }
}

// 1 << 20 is 1 048 576 characters. A flux name and an atom cell of that length still pass, and the
// name keeps its full length.
TEST(FTBLNetwork, HandlesAOneMegabyteCell) {
  const std::string big(1 << 20, 'a');
  const Built good = build({kHeader, "\t" + big + "\tA\t\tB\t", "\t\t#a\t\t#" + big + "\t"});
  EXPECT_EQ(good.errors, "");
  ASSERT_EQ(good.block.noOfEquations(), 1);
  EXPECT_EQ(good.block.equation(0).fluxName().length(), 1 << 20);

  // The trailing '-' after a megabyte of letters must still be caught by the atom pattern.
  const std::string bad = big + "-";
  const Built b = build({kHeader, "\tv\tA\t\tB\t", "\t\t#a\t\t#" + bad + "\t"});
  EXPECT_EQ(
      b.errors,
      "SYN_0107:NETWORK:FLUX_NAME#1=v:PRODUCT_1:Atom entry of metabolite B in flux v" + kAtomRe);
}

// Each indexed accessor asserts its index against its vector's size. The expected text is a
// regular expression, so the parentheses are escaped.
TEST(FTBLNetworkDeathTest, IndexedAccessorsGuardTheirIndex) {
  const Built b = build({kHeader, "\tv\tA\t\tB\t", "\t\t#a\t\t#a\t"});
  EXPECT_DEATH(b.block.equation(1), "Assertion `i < _equations.size\\(\\)' failed");
  EXPECT_DEATH(b.block.equation(0).educt(1), "Assertion `i < _educts.size\\(\\)' failed");
}

}  // namespace
