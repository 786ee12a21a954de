// The NET/XCH sub-block procedure with other codes, columns, entry class and
// label keys than those of FLUXES, as EQUALITIES and INEQUALITIES use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblsubblocks.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::lines;
using nettest::s;

namespace {

// The seven codes handed to the sub-block procedure. The expected messages below show how some of
// them are used: 0407 for an empty sub-block, 0409 for an unknown name, 0410 for an entry not
// declared as a comment, and 0406 for a missing sub-block. 0402 is not in the set; only Row raises
// it.
const FTBLSubBlockCodes kCodes = {"0405", "0406", "0407", "0408", "0409", "0410", "0401"};

// An entry that keeps its label and its first cell; a row whose first cell is
// "bad" reports an error.
class Row : public FTBLEntryFrame {
 public:
  // The error is added before passOn so that it reaches the caller's strings. The early return
  // leaves _blockName empty, and the test checks for that on the "bad" row. The row is still
  // stored, so net keeps two rows.
  Row(const StringMatrix& m, String label, String& errors, String& warnings) {
    if (m(0, 0) == "bad") addError("0402", label, "VALUE", "bad row.");
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    _blockName = label;
    first = m(0, 0);
  }
  String first;
};

// A sub-block of three columns with the label key given as template text.
template <const char* Key>
class Sub : public FTBLBlockFrame {
 public:
  Sub() = default;
  Sub(const StringMatrix& m, String label, int blockIndex, String& errors, String& warnings)
      : FTBLBlockFrame(label, blockIndex, m) {
    // The header must name exactly these three columns. kCodes supplies the codes for a wrong
    // header and for an undeclared comment.
    tableCheck(m, label, {"VALUE", "COMP", "FORMULA"}, kCodes.header, kCodes.comment);
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    // Each row is named from the sub-block label, Key and the row's number counted from 1. For
    // example, "INEQUALITIES>NET" plus ":INEQUALITY#" plus 2 gives the label that the bad row's
    // error carries.
    ftblBuildSubBlockRows(m, label, 3, Key, rows, errors, warnings);
  }
  std::vector<Row> rows;
};

// These are namespace-scope arrays, so their addresses can serve as template arguments. The two
// keys differ only by the trailing blank, which makes Sub<kNetKey> and Sub<kXchKey> distinct types
// and shows in XCH row names as "INEQUALITY# 1".
char kNetKey[] = ":INEQUALITY#";
char kXchKey[] = ":INEQUALITY# ";

struct Block : public FTBLBlockFrame {
  Block(const StringMatrix& m, String label, int blockIndex, String& errors, String& warnings)
      : FTBLBlockFrame(label, blockIndex, m) {
    // Keywords are checked before any division. An unknown name such as FOO becomes a warning,
    // while a failing keyword check stops the constructor before net and xch are built.
    ftblCheckSubBlockKeywords(m, label, kCodes, _errorMessages);
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    // Fills net and xch from their lines of m. For this text the test expects block indices 2 and
    // 8.
    ftblDivideIntoSubBlocks(m, label, blockIndex, kCodes, net, xch, _errorMessages,
                            _warningMessages, errors, warnings);
  }
  Sub<kNetKey> net;
  Sub<kXchKey> xch;
};

TEST(FTBLSubBlocks, AreGenericOverCodesColumnsEntriesAndKeys) {
  const std::string text = lines({"INEQUALITIES", "\tNET", "\t\tVALUE\tCOMP\tFORMULA",
                                  "\t\t0\t<=\ta", "\t\tbad\t>=\tb", "\tFOO", "\t\tx", "\tXCH",
                                  "\t\tVALUE\tCOMP\tFORMULA", "\t\t1\t<=\tc", "\tNET", "PROJECT"});
  const nettest::Block b = blockOf(text, "INEQUALITIES");
  String errors, warnings;
  const Block block(b.m, "INEQUALITIES", b.index, errors, warnings);
  // The second, empty NET block reports 0407 after the bad-row error. The first NET's two rows are
  // still kept.
  EXPECT_EQ(s(errors),
            "SYN_0402:INEQUALITIES>NET:INEQUALITY#2:VALUE:bad row.\n"
            "SYN_0407:INEQUALITIES>NET:::Block NET is empty.\n");
  EXPECT_EQ(s(warnings), "SYN_0409:INEQUALITIES:::FOO is not a valid block.\n");
  // The bad row is counted here, even though its name was never set.
  ASSERT_EQ(block.net.rows.size(), 2u);
  EXPECT_EQ(s(block.net.rows[0].blockName()), "INEQUALITIES>NET:INEQUALITY#1");
  EXPECT_EQ(s(block.net.rows[1].blockName()), "");
  EXPECT_EQ(block.net.blockIndex(), 2);
  ASSERT_EQ(block.xch.rows.size(), 1u);
  EXPECT_EQ(s(block.xch.rows[0].blockName()), "INEQUALITIES>XCH:INEQUALITY# 1");
  EXPECT_EQ(s(block.xch.rows[0].first), "1");
  EXPECT_EQ(block.xch.blockIndex(), 8);

  String e2, w2;
  // The cell x after NET is an entry not declared as a comment, and there is no XCH line. The
  // sub-block error comes before the missing-block error.
  const nettest::Block narrow =
      blockOf(lines({"INEQUALITIES", "\tNET\t\tx", "\t\tVALUE", "PROJECT"}), "INEQUALITIES");
  const Block missing(narrow.m, "INEQUALITIES", narrow.index, e2, w2);
  EXPECT_EQ(s(e2),
            "SYN_0410:INEQUALITIES>NET:::Entry is not declared as a comment.\n"
            "SYN_0406:INEQUALITIES:::XCH-block is missing.\n");
}

}  // namespace
