/*
 * Tests FTBLProject, which reads a PROJECT table of NAME, VERSION, FORMAT, DATE and COMMENT
 * columns into one set of fields and appends its SYN_11xx lines to the error and warning strings
 * it is given. Each test builds a StringMatrix from tab-separated text and constructs the block
 * with a label and a block index. The tests then check the fields read, the lines passed on, the
 * position accessors, and copy and assignment. The last test takes the block out of a whole text
 * with FTBLFrame::rowGroups and body, so the matrix width comes from the widest block.
 */
#include "ftbldata/ftblproject.h"

#include <gtest/gtest.h>

#include <string>

#include "ftbldata/ftblframe.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

// Column names every PROJECT header row must carry, in this order; the first test appends its data
// rows to it.
const char* const header = "NAME\tVERSION\tFORMAT\tDATE\tCOMMENT\n";

// Rows whose NAME and VERSION are both empty are passed over, and only the first row that has
// either is read. In the second case the first row is skipped, and the blanks around x are
// stripped, so the name is "x" and the other fields stay empty. In the last case a row with text
// only in COMMENT is never taken.
TEST(FTBLProject, TakesTheFirstDataRowWithNameOrVersion) {
  struct Case {
    std::string rows;
    const char *name, *version, *format, *date, *comment;
  } cases[] = {
      {"demo\t1\t3\t13.12.2026\tfirst\nother\t2\t4\t5\tsecond\n", "demo", "1", "3", "13.12.2026",
       "first"},
      {"\t\tf\td\tskipped\n  x  \t\t\t\t\n", "x", "", "", "", ""},
      {"\t7\n", "", "7", "", "", ""},
      {"", "", "", "", "", ""},
      {"\n\n\t\t\t\tonly comment\n", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // Prepending the header makes each case a full table; an empty rows string gives a header-only
    // block that reads without a message.
    StringMatrix m{String((header + c.rows).c_str())};
    String errors, warnings;
    // Index 1 is only the block's position; errors and warnings are appended to by the
    // constructor.
    FTBLProject project(m, "PROJECT", 1, errors, warnings);
    EXPECT_EQ(str(errors), "") << c.rows;
    EXPECT_EQ(str(warnings), "") << c.rows;
    EXPECT_EQ(str(project.name()), c.name) << c.rows;
    EXPECT_EQ(str(project.version()), c.version) << c.rows;
    EXPECT_EQ(str(project.format()), c.format) << c.rows;
    EXPECT_EQ(str(project.date()), c.date) << c.rows;
    EXPECT_EQ(str(project.comment()), c.comment) << c.rows;
  }
}

// Too many columns give SYN_1102, and too few or a wrong name give SYN_1101. With five columns the
// line names the first wrong header; with four it names none. In every case no field is read.
TEST(FTBLProject, Messages) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"NAME\tVERSION\tFORMAT\tDATE\tCOMMENT\tEXTRA\nn\t1\n",
       "SYN_1102:PROJECT:::Entry is not declared as a comment.\n"},
      {"NAME\tVERSION\tFORMAT\tDATE\tCOMMENT\t\nn\t1\t\t\t\tnote\n",
       "SYN_1102:PROJECT:::Entry is not declared as a comment.\n"},
      {"NAME\tVERSION\tFORMAT\tDATE\nn\t1\n",
       "SYN_1101:PROJECT:HEADLINE::Column header is missing or incorrect.\n"},
      {"Name\tVERSION\tFORMAT\tDATE\tCOMMENT\n",
       "SYN_1101:PROJECT:HEADLINE:NAME:Column header is missing or incorrect.\n"},
      {"NAME\tVERSIONS\tFORMAT\tDATE\tCOMMENT\n",
       "SYN_1101:PROJECT:HEADLINE:VERSION:Column header is missing or incorrect.\n"},
      {"NAME\tVERSION\t\tDATE\tCOMMENT\n",
       "SYN_1101:PROJECT:HEADLINE:FORMAT:Column header is missing or incorrect.\n"},
      {"NAME\tVERSION\tFORMAT\tDAY\tX\n",
       "SYN_1101:PROJECT:HEADLINE:DATE:Column header is missing or incorrect.\n"},
      {"NAME\tVERSION\tFORMAT\tDATE\tCOMMENTS\n",
       "SYN_1101:PROJECT:HEADLINE:COMMENT:Column header is missing or incorrect.\n"},
  };
  for (const Case& c : cases) {
    StringMatrix m{String(c.text)};
    // errors starts non-empty to show that the constructor appends its line after what is there,
    // while errorMessages holds only the block's own line.
    String errors = "before\n", warnings;
    FTBLProject project(m, "PROJECT", 4, errors, warnings);
    EXPECT_EQ(str(errors), std::string("before\n") + c.line) << c.text;
    EXPECT_EQ(str(project.errorMessages()), c.line) << c.text;
    EXPECT_EQ(str(warnings), "") << c.text;
    EXPECT_EQ(str(project.warningMessages()), "") << c.text;
    EXPECT_EQ(str(project.name()), "") << c.text;  // nothing is read
    EXPECT_EQ(str(project.blockName()), "PROJECT");
    EXPECT_EQ(project.blockIndex(), 4);
  }
}

TEST(FTBLProject, PositionAndValueSemantics) {
  StringMatrix m{String("NAME\tVERSION\tFORMAT\tDATE\tCOMMENT\nm\t2\t3\t4\t5\n")};
  String errors, warnings;
  FTBLProject project(m, "PROJECT", 3, errors, warnings);
  EXPECT_EQ(str(project.blockName()), "PROJECT");
  EXPECT_EQ(project.blockIndex(), 3);
  EXPECT_EQ(project.blockLength(), 4);  // keyword row, header, data, empty last row

  // A default-constructed block has an empty label, index 0, length 0 and empty fields. After
  // copying and assigning, both objects carry every field of the read block.
  FTBLProject copy(project);
  FTBLProject assigned;
  EXPECT_EQ(str(assigned.blockName()), "");
  EXPECT_EQ(assigned.blockIndex(), 0);
  EXPECT_EQ(assigned.blockLength(), 0);
  EXPECT_EQ(str(assigned.comment()), "");
  assigned = project;
  for (const FTBLProject* p : {&copy, &assigned}) {
    EXPECT_EQ(str(p->name()), "m");
    EXPECT_EQ(str(p->comment()), "5");
    EXPECT_EQ(p->blockIndex(), 3);
    EXPECT_EQ(p->blockLength(), 4);
    EXPECT_EQ(str(p->blockName()), "PROJECT");
  }
}

// The width of a block is the width of the whole text: a PROJECT header row
// without COMMENT reads as a wrong COMMENT header when another block is wider,
// and as a missing header when none is.
TEST(FTBLProject, WidthComesFromTheWholeText) {
  // The PROJECT header row spans five cells with its keyword column, and the OPTIONS data row
  // spans six. With OPTIONS present, the matrix has one more column once the first column is set
  // aside, and that column is an empty fifth header cell.
  const char* project = "PROJECT\n\tNAME\tVERSION\tFORMAT\tDATE\n\tn\t1\n";
  for (auto c : {std::make_pair(std::string(project),
                                "SYN_1101:PROJECT:HEADLINE::Column header is missing or "
                                "incorrect.\n"),
                 std::make_pair(std::string(project) + "OPTIONS\n\t1\t2\t3\t4\t5\n",
                                "SYN_1101:PROJECT:HEADLINE:COMMENT:Column header is missing or "
                                "incorrect.\n")}) {
    // blocks[0] is the PROJECT group, and its first row number is passed on as the block index;
    // the ASSERT stops the case before indexing an empty result.
    const std::vector<FTBLFrame::RowGroup> blocks =
        FTBLFrame::rowGroups(StringMatrix(String(c.first.c_str())));
    ASSERT_FALSE(blocks.empty());
    String errors, warnings;
    FTBLProject p(FTBLFrame::body(blocks[0].rows), "PROJECT", blocks[0].first, errors, warnings);
    EXPECT_EQ(str(errors), c.second);
  }
}

}  // namespace
