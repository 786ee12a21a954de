/*
 * Tests FTBLOptions, the frame for the OPTIONS block with the OPT_NAME and OPT_VALUE headers. It
 * covers which rows become options, which header and comment messages come out, the checked index
 * access and value copies. The last tests follow the whole path: read the text, cut it into
 * keyword groups with rowGroups, take each body, and build the frame with the group's first line
 * as block index.
 */
#include "ftbldata/ftbloptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblproject.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

typedef std::vector<std::pair<std::string, std::string>> Options;

// Flattens the options into name and value pairs in index order, so that a whole block can be
// compared at once.
Options options(const FTBLOptions& o) {
  Options result;
  for (int i = 0; i < o.noOfOptions(); ++i) result.push_back({str(o.name(i)), str(o.value(i))});
  return result;
}

TEST(FTBLOptions, ReadsEveryRowWithANameOrAValue) {
  struct Case {
    const char* rows;
    Options expected;
  } cases[] = {
      {"", {}},
      {"\n\n", {}},
      {"a\t1\nb\t2\n", {{"a", "1"}, {"b", "2"}}},
      {"name_only\n", {{"name_only", ""}}},
      {"\tvalue only\n", {{"", "value only"}}},
      {"a\t1\n\t\na\t2\n", {{"a", "1"}, {"a", "2"}}},
      {"  spaced  \t  v w  \n", {{"spaced", "v w"}}},
  };
  for (const Case& c : cases) {
    StringMatrix m{String((std::string("OPT_NAME\tOPT_VALUE\n") + c.rows).c_str())};
    String errors, warnings;
    FTBLOptions o(m, "OPTIONS", 10, errors, warnings);
    EXPECT_EQ(str(errors), "") << c.rows;
    EXPECT_EQ(str(warnings), "") << c.rows;
    EXPECT_EQ(o.noOfOptions(), (int)c.expected.size()) << c.rows;
    EXPECT_EQ(options(o), c.expected) << c.rows;
  }
}

TEST(FTBLOptions, Messages) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"OPT_NAME\tOPT_VALUE\na\t1\tremark\n",
       "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n"},
      {"OPT_NAME\tOPT_VALUE\tX\n", "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n"},
      {"OPT_NAME\n", "SYN_1001:OPTIONS:HEADLINE::Column header is missing or incorrect.\n"},
      {"OPT\tOPT_VALUE\n",
       "SYN_1001:OPTIONS:HEADLINE:OPT_NAME:Column header is missing or incorrect.\n"},
      {"OPT_NAME\tOPT_VAL\na\t1\n",
       "SYN_1001:OPTIONS:HEADLINE:OPT_VALUE:Column header is missing or incorrect.\n"},
      {"\t\na\t1\n", "SYN_1001:OPTIONS:HEADLINE:OPT_NAME:Column header is missing or incorrect.\n"},
  };
  for (const Case& c : cases) {
    StringMatrix m{String(c.text)};
    String errors, warnings;
    FTBLOptions o(m, "OPTIONS", 1, errors, warnings);
    EXPECT_EQ(str(errors), c.line) << c.text;
    EXPECT_EQ(str(o.errorMessages()), c.line) << c.text;
    EXPECT_EQ(str(warnings), "") << c.text;
    // With any message, no options are built.
    EXPECT_EQ(o.noOfOptions(), 0) << c.text;
  }
}

TEST(FTBLOptions, IndexOutsideIsAFault) {
  StringMatrix m{String("OPT_NAME\tOPT_VALUE\na\t1\n")};
  String errors, warnings;
  FTBLOptions o(m, "OPTIONS", 1, errors, warnings);
  ASSERT_EQ(o.noOfOptions(), 1);
  EXPECT_DEATH(o.name(1), "Assertion `i < _names.size\\(\\)' failed\\.");
  EXPECT_DEATH(o.value(1), "Assertion `i < _values.size\\(\\)' failed\\.");
  FTBLOptions none;
  EXPECT_EQ(none.noOfOptions(), 0);
  EXPECT_EQ(none.blockIndex(), 0);
  EXPECT_DEATH(none.name(0), "Assertion `i < _names.size\\(\\)' failed\\.");
}

TEST(FTBLOptions, ValueSemantics) {
  StringMatrix m{String("OPT_NAME\tOPT_VALUE\na\t1\nb\t2")};
  String errors, warnings;
  FTBLOptions o(m, "OPTIONS", 5, errors, warnings);
  FTBLOptions copy(o);
  FTBLOptions assigned;
  assigned = o;
  // Resetting the source leaves the copy and the assigned frame untouched.
  o = FTBLOptions();
  EXPECT_EQ(o.noOfOptions(), 0);
  for (const FTBLOptions* p : {&copy, &assigned}) {
    EXPECT_EQ(options(*p), (Options{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(p->blockIndex(), 5);
    EXPECT_EQ(p->blockLength(), 4);
    EXPECT_EQ(str(p->blockName()), "OPTIONS");
  }
}

// A keyword on the last line of a text that ends with a line end gets the empty
// row as its header row: the header message names OPT_NAME when the text is
// wide enough, and no header when it has fewer than three columns.
TEST(FTBLOptions, KeywordOnTheLastLine) {
  // In the first text the widest row, "\ta\tb", makes three columns, so the body of the lone
  // trailing empty row is two columns wide and its empty first header is reported. In the second
  // text the widest row is "\ta", leaving a one-column body and the width message.
  for (auto c : {std::make_pair("X\n\ta\tb\nOPTIONS\n",
                                "SYN_1001:OPTIONS:HEADLINE:OPT_NAME:Column header is missing or "
                                "incorrect.\n"),
                 std::make_pair("X\n\ta\nOPTIONS\n",
                                "SYN_1001:OPTIONS:HEADLINE::Column header is missing or "
                                "incorrect.\n")}) {
    const std::vector<FTBLFrame::RowGroup> blocks =
        FTBLFrame::rowGroups(StringMatrix(String(c.first)));
    ASSERT_EQ(blocks.size(), 2u);
    String errors, warnings;
    FTBLOptions o(FTBLFrame::body(blocks[1].rows), "OPTIONS", blocks[1].first, errors, warnings);
    EXPECT_EQ(str(errors), c.second);
    EXPECT_EQ(o.blockIndex(), 3);
    EXPECT_EQ(o.blockLength(), 2);
  }
}

// From the file to the two blocks: reader, cell matrix, blocks cut at their
// keyword rows.
TEST(FTBLOptions, FromAFileWithProject) {
  FTBLReader reader(
      String((std::string(FLUX_TEST_DATA_DIR) + "/ftbldata/project_options.ftbl").c_str()));
  const std::vector<FTBLFrame::RowGroup> blocks = FTBLFrame::rowGroups(StringMatrix(reader.read()));
  ASSERT_EQ(blocks.size(), 2u);
  String errors, warnings;
  FTBLProject project(FTBLFrame::body(blocks[0].rows), "PROJECT", blocks[0].first, errors,
                      warnings);
  FTBLOptions o(FTBLFrame::body(blocks[1].rows), "OPTIONS", blocks[1].first, errors, warnings);
  EXPECT_EQ(str(errors), "");
  EXPECT_EQ(str(warnings), "");
  EXPECT_EQ(str(project.name()), "demo");
  EXPECT_EQ(str(project.version()), "1");
  EXPECT_EQ(str(project.format()), "3");
  EXPECT_EQ(str(project.date()), "13.12.2026");
  EXPECT_EQ(str(project.comment()), "small test model");
  EXPECT_EQ(project.blockIndex(), 1);
  EXPECT_EQ(project.blockLength(), 3);
  EXPECT_EQ(options(o), (Options{{"commandline", "-i 100"}, {"empty_value", ""}}));
  EXPECT_EQ(o.blockIndex(), 4);
  EXPECT_EQ(o.blockLength(), 5);  // with the empty row after the final line end
}

// A file whose widest line holds 100 000 tabs and 100 000 options: read, cut and
// built within bounded memory and time.
TEST(FTBLOptions, WideFile) {
  const int n = 100000;
  // The row of n tabs makes the matrix n + 1 columns wide; because all its cells are empty, it
  // raises no comment error.
  std::string text = "OPTIONS\n\tOPT_NAME\tOPT_VALUE\n" + std::string(n, '\t') + "\n";
  for (int i = 0; i < n; ++i) text += "\to" + std::to_string(i) + "\tv\n";
  const std::vector<FTBLFrame::RowGroup> blocks =
      FTBLFrame::rowGroups(StringMatrix(String(text.c_str())));
  ASSERT_EQ(blocks.size(), 1u);
  String errors, warnings;
  FTBLOptions o(FTBLFrame::body(blocks[0].rows), "OPTIONS", blocks[0].first, errors, warnings);
  EXPECT_EQ(str(errors), "");
  ASSERT_EQ(o.noOfOptions(), n);
  EXPECT_EQ(str(o.name(n - 1)), "o99999");
  // The keyword, header and wide rows, the n option rows, and the empty row after the final line
  // end.
  EXPECT_EQ(o.blockLength(), n + 4);
}

}  // namespace
