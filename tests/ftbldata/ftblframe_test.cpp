/*
 * Tests the FTBLFrame helpers that turn a tab-separated cell matrix into labelled blocks and
 * entries: label and message builders, the header check, and the cutters that split a matrix into
 * keyword groups, row entries and grouped entries. Two small frames, ExampleBlock and
 * ExampleEntry, run the constructor protocol. Each frame checks its own syntax, appends its
 * messages to the shared errors and warnings strings, and returns early if its own check failed.
 * Only after that does a block build its children, so the lines land block first and then entry by
 * entry in row order.
 */
#include "ftbldata/ftblframe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblentryframe.h"
#include "misc/check.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::Cells;
using ftbltest::cells;
using ftbltest::str;

namespace {

// A block written on the frame the way every FTBL block is: a table of NAME and
// VALUE whose rows are entries; an entry without a value is an error, a name
// starting with "w" gives a warning; the block warns about itself when it has
// a data row, so that the order of the lines shows.
class ExampleEntry : public FTBLEntryFrame {
 public:
  ExampleEntry() = default;
  // The frame's own messages go out through passOn before the early return. A failed entry
  // therefore still reports its error, but keeps an empty block name and the default name and
  // value.
  ExampleEntry(const StringMatrix& m, String label, String& errors, String& warnings) {
    checkSyntax(m, label);
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    // Appends the first cell after "=", so for example "EXAMPLE:NAME#1" with name "a" becomes
    // "EXAMPLE:NAME#1=a".
    _blockName = FTBLFrame::withFirstCell(label, m(0, 0));
    _name = m(0, 0);
    _value = std::atof(m(0, 1));
  }
  const String& name() const { return _name; }
  double value() const { return _value; }

 private:
  // The error label carries the entry's name ("EXAMPLE:NAME#2=b") while the warning label does not
  // ("EXAMPLE:NAME#3"), and the expected lines in the protocol test depend on that difference.
  void checkSyntax(const StringMatrix& m, String label) {
    if (m(0, 1).length() == 0)
      addError("9903", FTBLFrame::withFirstCell(label, m(0, 0)), "VALUE", "Value is missing.");
    // The length is checked first, so an empty name is never indexed.
    if (m(0, 0).length() > 0 && ((const char*)m(0, 0))[0] == 'w')
      addWarning("9904", label, "NAME", "Name starts with w.");
  }
  String _name;
  double _value = 0;
};

class ExampleBlock : public FTBLBlockFrame {
 public:
  ExampleBlock() = default;
  // The base takes the label, the index and the matrix; the tests show blockLength as the matrix
  // rows plus one for the keyword row.
  ExampleBlock(const StringMatrix& m, String label, int blockIndex, String& errors,
               String& warnings)
      : FTBLBlockFrame(label, blockIndex, m) {
    checkSyntax(m, label);
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    // Two key columns: a row whose first two cells are both empty is not an entry and takes no
    // number.
    const std::vector<StringMatrix> rows = FTBLFrame::rowEntries(m, 2);
    for (size_t i = 0; i < rows.size(); ++i)
      _entries.push_back(
          ExampleEntry(rows[i], FTBLFrame::entryLabel(label, "NAME", i + 1), errors, warnings));
  }
  int noOfEntries() const { return (int)_entries.size(); }
  const ExampleEntry& entry(unsigned i) const {
    // Out of range aborts with the assertion text that the death test matches.
    FLUX_CHECK(i < _entries.size());
    return _entries[i];
  }

 private:
  void checkSyntax(const StringMatrix& m, String label) {
    // As the two constructor tests show, the warning is added only when the headers pass and the
    // matrix has a row beyond the header.
    if (tableCheck(m, label, {"NAME", "VALUE"}, "9901", "9902") && m.rows() > 1)
      addWarning("9905", label + ":", "", "Block has data.");
  }
  std::vector<ExampleEntry> _entries;
};

TEST(FTBLFrame, Labels) {
  // Labels join with ":" before the column and "#" before the 1-based number, ">" for a sub-block,
  // "=" for the first cell, and ">NAME#n" for a nested entry.
  EXPECT_EQ(str(FTBLFrame::entryLabel("NETWORK", "FLUX_NAME", 3)), "NETWORK:FLUX_NAME#3");
  EXPECT_EQ(str(FTBLFrame::subBlockLabel("FLUXES", "NET")), "FLUXES>NET");
  EXPECT_EQ(str(FTBLFrame::entryLabel(FTBLFrame::subBlockLabel("FLUXES", "XCH"), "NAME", 12)),
            "FLUXES>XCH:NAME#12");
  EXPECT_EQ(str(FTBLFrame::withFirstCell("NETWORK:FLUX_NAME#3", "gap")), "NETWORK:FLUX_NAME#3=gap");
  EXPECT_EQ(
      str(FTBLFrame::nestedLabel(
          FTBLFrame::withFirstCell(FTBLFrame::entryLabel("LABEL_INPUT", "METABOLITE", 1), "Pyr"),
          "LABEL", 2)),
      "LABEL_INPUT:METABOLITE#1=Pyr>LABEL#2");
}

TEST(FTBLFrame, MessageLines) {
  EXPECT_EQ(str(FTBLFrame::entryLine("0102", "NETWORK:FLUX_NAME#3", "FLUX_NAME",
                                     "Flux name is missing.")),
            "SYN_0102:NETWORK:FLUX_NAME#3:FLUX_NAME:Flux name is missing.\n");
  EXPECT_EQ(str(FTBLFrame::entryLine("0104", "NETWORK:FLUX_NAME#3=gap", "",
                                     "The flux gap must have an EDUCT_1 and a PRODUCT_1.")),
            "SYN_0104:NETWORK:FLUX_NAME#3=gap::The flux gap must have an EDUCT_1 and a "
            "PRODUCT_1.\n");
  // A block line with empty label parts still writes every colon, giving ":::" after the block
  // name.
  EXPECT_EQ(str(FTBLFrame::blockLine("1102", "PROJECT", "", "", FTBLFrame::notAComment)),
            "SYN_1102:PROJECT:::Entry is not declared as a comment.\n");
  EXPECT_EQ(str(FTBLFrame::blockLine("0001", "", "", "", "Block NETWORK can not be found.")),
            "SYN_0001::::Block NETWORK can not be found.\n");
  // The code is written as given, so a five-digit code stays five digits after "SYN_".
  EXPECT_EQ(str(FTBLFrame::blockLine("00118", "LABEL_MEASUREMENTS", "", "",
                                     "Block LABEL_MEASUREMENTS is empty.")),
            "SYN_00118:LABEL_MEASUREMENTS:::Block LABEL_MEASUREMENTS is empty.\n");
}

TEST(FTBLFrame, TableCheckReportsCommentFirstThenWidthThenFirstWrongHeader) {
  const std::vector<String> network = {"FLUX_NAME", "EDUCT_1", "EDUCT_2", "PRODUCT_1", "PRODUCT_2"};
  const char* header = "FLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2";
  struct Case {
    std::string text;
    const char* line;
  } cases[] = {
      {std::string(header) + "\nv1\tA\t\tB\t\n\t#1\t\t#1\t\n", ""},
      {std::string(header) + "\n", ""},
      {"FLUX_NAME\tEDUCT_1\tEDUCT2\tPRODUCT_1\tPRODUCT_2",
       "SYN_0101:NETWORK:HEADLINE:EDUCT_2:Column header is missing or incorrect.\n"},
      {"FLUX_NAME\tEDUCT_1\tX\tY\tZ",  // only the first wrong header
       "SYN_0101:NETWORK:HEADLINE:EDUCT_2:Column header is missing or incorrect.\n"},
      {"flux_name\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2",
       "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n"},
      {"FLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\t",
       "SYN_0101:NETWORK:HEADLINE:PRODUCT_2:Column header is missing or incorrect.\n"},
      // A cell beyond the headers, in the header row or any other row, is the
      // comment error and nothing else, even with wrong headers.
      {std::string(header) + "\tNOTE", "SYN_0108:NETWORK:::Entry is not declared as a comment.\n"},
      {"X\tY\tZ\tU\tV\n\t\t\t\t\tnote", "SYN_0108:NETWORK:::Entry is not declared as a comment.\n"},
      {"FLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1",
       "SYN_0101:NETWORK:HEADLINE::Column header is missing or incorrect.\n"},
      {"FLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2\n\t\t\t\t\t",  // wide but empty
       ""},
  };
  for (const Case& c : cases) {
    // Each text line becomes a row and each tab starts a new cell; shorter rows are padded with
    // empty cells to the widest row.
    StringMatrix m{String(c.text.c_str())};
    EXPECT_EQ(str(FTBLFrame::tableCheck(m, "NETWORK", network, "0101", "0108")), c.line) << c.text;
  }
  // Matrices without columns or rows.
  EXPECT_EQ(str(FTBLFrame::tableCheck(StringMatrix(3, 0), "NETWORK", network, "0101", "0108")),
            "SYN_0101:NETWORK:HEADLINE::Column header is missing or incorrect.\n");
  // With five columns but no rows, the header row counts as empty, so the first header FLUX_NAME
  // is reported.
  EXPECT_EQ(str(FTBLFrame::tableCheck(StringMatrix(0, 5), "NETWORK", network, "0101", "0108")),
            "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n");
}

TEST(FTBLFrame, TableCheckWithAnAlternativeHeader) {
  const std::vector<String> headers = {"META_NAME", "FRAGMENT", "WEIGHT", "VALUE", "DEVIATION"};
  // Alternatives go by column index; an empty string means that column has none, so only column 1
  // may also read FRACTION.
  const std::vector<String> alternatives = {"", "FRACTION"};
  for (const char* second : {"FRAGMENT", "FRACTION"}) {
    StringMatrix m{
        String((std::string("META_NAME\t") + second + "\tWEIGHT\tVALUE\tDEVIATION").c_str())};
    EXPECT_EQ(
        str(FTBLFrame::tableCheck(m, "MASS_SPECTROMETRY", headers, "0901", "0907", alternatives)),
        "");
  }
  StringMatrix wrong{String("META_NAME\tFRAGMENTS\tWEIGHT\tVALUE\tDEVIATION")};
  EXPECT_EQ(
      str(FTBLFrame::tableCheck(wrong, "MASS_SPECTROMETRY", headers, "0901", "0907", alternatives)),
      "SYN_0901:MASS_SPECTROMETRY:HEADLINE:FRAGMENT:Column header is missing or "
      "incorrect.\n");
  // An empty cell is no match for an empty alternative.
  StringMatrix missing{String("\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION")};
  EXPECT_EQ(str(FTBLFrame::tableCheck(missing, "MASS_SPECTROMETRY", headers, "0901", "0907",
                                      alternatives)),
            "SYN_0901:MASS_SPECTROMETRY:HEADLINE:META_NAME:Column header is missing or "
            "incorrect.\n");
}

TEST(FTBLFrame, RowEntriesSkipEmptyRowsAndTakeRowsInOrder) {
  // The rows are a header, "a", a row with only a third cell, "b", and two empty rows from the
  // final line ends.
  StringMatrix m{String("N\tV\tX\na\t1\n\t\tnote\nb\t2\n\n")};
  const std::vector<StringMatrix> one = FTBLFrame::rowEntries(m, 2);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(cells(one[0]), (Cells{{"a", "1", ""}}));
  EXPECT_EQ(cells(one[1]), (Cells{{"b", "2", ""}}));
  // With three key columns the row with text in its third cell is an entry.
  EXPECT_EQ(FTBLFrame::rowEntries(m, 3).size(), 3u);

  // Two rows per entry; an odd number of rows leaves the last entry's second
  // row empty.
  StringMatrix pairs{String("H\nr1\n#1\n\nr2\n#2\nr3\n")};
  // The third argument groups two rows per entry; the empty row between "#1" and "r2" is skipped,
  // not taken as a second row.
  const std::vector<StringMatrix> two = FTBLFrame::rowEntries(pairs, 1, 2);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(cells(two[0]), (Cells{{"r1"}, {"#1"}}));
  EXPECT_EQ(cells(two[1]), (Cells{{"r2"}, {"#2"}}));
  EXPECT_EQ(cells(two[2]), (Cells{{"r3"}, {""}}));

  // A header alone, an empty matrix and a matrix without columns all give no entries.
  EXPECT_TRUE(FTBLFrame::rowEntries(StringMatrix(String("N\tV\n")), 2).empty());
  EXPECT_TRUE(FTBLFrame::rowEntries(StringMatrix(), 2).empty());
  EXPECT_TRUE(FTBLFrame::rowEntries(StringMatrix(4, 0), 2).empty());
}

TEST(FTBLFrame, RowGroupsAreTheSubMatricesInOneScan) {
  // A group starts at each row with a non-empty first cell; the leading "\tstray" row comes before
  // any keyword and belongs to no group.
  StringMatrix t{String("\tstray\nPROJECT\n\tNAME\nNETWORK\n\tA\n\tB\nOPTIONS\n")};
  const std::vector<FTBLFrame::RowGroup> groups = FTBLFrame::rowGroups(t);
  ASSERT_EQ(groups.size(), 3u);
  for (size_t i = 0; i < groups.size(); ++i) {
    int first = 0;
    // Each group is checked against a separate subMatrix search for the same index, which must
    // give the same rows and first line.
    const StringMatrix expected = t.subMatrix((int)i, first);
    EXPECT_EQ(groups[i].first, first);
    EXPECT_EQ(cells(groups[i].rows), cells(expected));
  }
  EXPECT_EQ(groups[0].first, 2);
  EXPECT_EQ(groups[1].first, 4);
  EXPECT_EQ(groups[2].first, 7);
  // The final line end adds an empty row to the last group, padded to the two-column width.
  EXPECT_EQ(cells(groups[2].rows), (Cells{{"OPTIONS", ""}, {"", ""}}));
  // body drops the keyword row and the first column, leaving only the indented cells.
  EXPECT_EQ(cells(FTBLFrame::body(groups[1].rows)), (Cells{{"A"}, {"B"}}));
  EXPECT_EQ(FTBLFrame::body(groups[0].rows).rows(), 1);
  // Without any non-empty first cell there are no groups.
  EXPECT_TRUE(FTBLFrame::rowGroups(StringMatrix(String("\ta\n\tb"))).empty());
}

TEST(FTBLFrame, BodyOfAKeywordAloneAndOfAOneColumnText) {
  StringMatrix keyword{String("OPTIONS")};
  // A keyword row alone leaves a body of zero rows and zero columns.
  EXPECT_EQ(FTBLFrame::body(keyword).rows(), 0);
  EXPECT_EQ(FTBLFrame::body(keyword).cols(), 0);
  StringMatrix noTabs{String("OPTIONS\nOPT_NAME\n")};
  // With one column, the body keeps its rows (OPT_NAME and the empty row after the line end) but
  // has no columns.
  EXPECT_EQ(FTBLFrame::body(noTabs).rows(), 2);
  EXPECT_EQ(FTBLFrame::body(noTabs).cols(), 0);
}

TEST(FTBLFrame, GroupedEntriesStartAtNonEmptyFirstCells) {
  // An entry starts at a non-empty first cell and takes the following rows with an empty first
  // cell; the "\t" row inside Pyr's group is skipped, and the stray row before the first name and
  // the trailing empty rows are dropped.
  StringMatrix m{String("META_NAME\tVALUE\n\tstray\nPyr\t1\n\t\n\t2\nAce\t3\n\n")};
  const std::vector<StringMatrix> entries = FTBLFrame::groupedEntries(m, 2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(cells(entries[0]), (Cells{{"Pyr", "1"}, {"", "2"}}));
  EXPECT_EQ(cells(entries[1]), (Cells{{"Ace", "3"}}));
  EXPECT_EQ(cells(FTBLFrame::withoutFirstColumn(entries[0])), (Cells{{"1"}, {"2"}}));
  EXPECT_EQ(FTBLFrame::withoutFirstColumn(StringMatrix(2, 0)).rows(), 2);
  EXPECT_EQ(FTBLFrame::withoutFirstColumn(StringMatrix(2, 0)).cols(), 0);
  EXPECT_TRUE(FTBLFrame::groupedEntries(StringMatrix(String("META_NAME\tVALUE\n\tx")), 2).empty());
  EXPECT_TRUE(FTBLFrame::groupedEntries(StringMatrix(), 2).empty());
}

TEST(FTBLFrame, ConstructorProtocolPassesLinesDepthFirstAndKeepsFailedEntries) {
  // Rows: header, "a", an empty row that is not an entry, "b" with no value, "wc", and an empty
  // row from the final line end; the entries get numbers 1 to 3.
  StringMatrix m{String("NAME\tVALUE\na\t1.5\n\t\nb\nwc\t2\n")};
  // Messages are appended, so text already in the string stays in front.
  String errors = "earlier error\n";
  String warnings;
  ExampleBlock block(m, "EXAMPLE", 7, errors, warnings);

  EXPECT_EQ(str(errors),
            "earlier error\n"
            "SYN_9903:EXAMPLE:NAME#2=b:VALUE:Value is missing.\n");
  EXPECT_EQ(str(warnings),
            "SYN_9905:EXAMPLE:::Block has data.\n"
            "SYN_9904:EXAMPLE:NAME#3:NAME:Name starts with w.\n");
  EXPECT_EQ(str(block.blockName()), "EXAMPLE");
  EXPECT_EQ(block.blockIndex(), 7);
  // Six rows here: header, a, empty, b, wc and the trailing empty row.
  EXPECT_EQ(block.blockLength(), 7);  // six rows of the matrix and the keyword row
  // The block keeps only its own messages; the entries' lines stay with the entries and appear
  // only in the shared strings.
  EXPECT_EQ(str(block.errorMessages()), "");
  EXPECT_EQ(str(block.warningMessages()), "SYN_9905:EXAMPLE:::Block has data.\n");

  ASSERT_EQ(block.noOfEntries(), 3);
  EXPECT_EQ(str(block.entry(0).blockName()), "EXAMPLE:NAME#1=a");
  EXPECT_EQ(block.entry(0).value(), 1.5);
  // The failed entry stands in row order with an empty label and defaults.
  EXPECT_EQ(str(block.entry(1).blockName()), "");
  EXPECT_EQ(str(block.entry(1).name()), "");
  EXPECT_EQ(block.entry(1).value(), 0.0);
  EXPECT_EQ(str(block.entry(1).errorMessages()),
            "SYN_9903:EXAMPLE:NAME#2=b:VALUE:Value is missing.\n");
  EXPECT_EQ(str(block.entry(2).blockName()), "EXAMPLE:NAME#3=wc");
  EXPECT_EQ(str(block.entry(2).warningMessages()),
            "SYN_9904:EXAMPLE:NAME#3:NAME:Name starts with w.\n");

  // Copies are values.
  ExampleBlock copy(block);
  ExampleBlock assigned;
  assigned = block;
  for (const ExampleBlock* b : {&copy, &assigned}) {
    EXPECT_EQ(str(b->blockName()), "EXAMPLE");
    EXPECT_EQ(b->blockIndex(), 7);
    EXPECT_EQ(b->blockLength(), 7);
    ASSERT_EQ(b->noOfEntries(), 3);
    EXPECT_EQ(str(b->entry(2).name()), "wc");
  }
  EXPECT_DEATH(block.entry(3), "Assertion `i < _entries.size\\(\\)' failed\\.");
}

TEST(FTBLFrame, OwnErrorStopsTheChildren) {
  // The wrong second header stops the block before any entry is built, so the missing value of "a"
  // is never reported.
  StringMatrix m{String("NAME\tVALUES\na\n")};
  String errors;
  String warnings;
  ExampleBlock block(m, "EXAMPLE", 2, errors, warnings);
  EXPECT_EQ(str(errors),
            "SYN_9901:EXAMPLE:HEADLINE:VALUE:Column header is missing or incorrect.\n");
  EXPECT_EQ(str(warnings), "");
  EXPECT_EQ(str(block.errorMessages()), str(errors));
  EXPECT_EQ(block.noOfEntries(), 0);
  EXPECT_EQ(str(block.blockName()), "EXAMPLE");
  // Three matrix rows (header, "a", trailing empty row) plus the keyword row.
  EXPECT_EQ(block.blockLength(), 4);

  ExampleBlock none;
  EXPECT_EQ(str(none.blockName()), "");
  EXPECT_EQ(none.blockIndex(), 0);
  EXPECT_EQ(none.blockLength(), 0);
  EXPECT_EQ(none.noOfEntries(), 0);
}

}  // namespace
