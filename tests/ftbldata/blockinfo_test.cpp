// The block-information lines: the removed line numbers of the reader's list,
// the mapping of a block's lines in the cleaned text back to lines of the
// file, and the fixed order of the seventeen blocks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ftbldata/ftblblockinfo.h"
#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"

namespace {

TEST(BlockInformation, RemovedLineNumbersAreTheFirstNumberOfEachListLine) {
  EXPECT_EQ(removedLineNumbers(String("1\tCOMMENT\n2\tEMPTY\n14\tCOMMENT\n")),
            (std::vector<int>{1, 2, 14}));
  EXPECT_EQ(removedLineNumbers(String("")), std::vector<int>{});
  EXPECT_EQ(removedLineNumbers(String("100000\tEMPTY\n")), std::vector<int>{100000});
}

TEST(BlockInformation, MapsABlockBackToTheLinesOfTheFile) {
  struct Case {
    const char* what;
    std::vector<int> removed;
    int index, length;
    const char* expected;
  } cases[] = {
      // File: 1 comment, 2-4 PROJECT, 5 blank, 6 NETWORK.
      {"blank line after the block", {1, 5}, 1, 3, "B\t2\t4\n"},
      {"the next block", {1, 5}, 4, 5, "B\t6\t5\n"},
      {"nothing removed", {}, 7, 3, "B\t7\t3\n"},
      {"comments before the first block", {1, 2, 3}, 1, 4, "B\t4\t4\n"},
      {"removed line inside the block", {5}, 3, 4, "B\t3\t5\n"},
      {"a later block is shifted", {5}, 7, 2, "B\t8\t2\n"},
      {"removed line right before the next block", {6}, 3, 3, "B\t3\t4\n"},
      {"the block after it", {6}, 6, 2, "B\t7\t2\n"},
      {"before, inside and after", {2, 3, 6, 7}, 2, 3, "B\t4\t5\n"},
      // Last block: cleaned lines 5-8 and the empty row 9; file lines 9 and
      // 10 are blank and count to it.
      {"blank lines at the end of the file", {9, 10}, 5, 5, "B\t5\t7\n"},
      {"removed lines all before", {1, 2}, 8, 2, "B\t10\t2\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    printBlockInformation(out, c.removed, String("B"), c.index, c.length);
    EXPECT_EQ(out.str(), c.expected) << c.what;
  }
}

// whole_clean.ftbl: two comment lines, then the eleven blocks, each followed
// by a blank line except the last.
TEST(BlockInformation, WritesTheBlocksInTheFixedOrder) {
  FTBLReader reader(String(FLUX_TEST_DATA_DIR "/ftbldata/whole_clean.ftbl"));
  const FTBLData data(reader.read());
  ASSERT_EQ(std::string(data.errorMessages()), "");
  const std::vector<int> removed = removedLineNumbers(reader.delLineInfo());
  const std::string withoutProject =
      "NETWORK\t7\t13\n"
      "FLUXES\t20\t16\n"
      "FLUXES>NET\t21\t7\n"
      "FLUXES>XCH\t28\t8\n"
      "INEQUALITIES\t43\t7\n"
      "INEQUALITIES>NET\t44\t3\n"
      "INEQUALITIES>XCH\t47\t3\n"
      "EQUALITIES\t36\t7\n"
      "EQUALITIES>NET\t37\t3\n"
      "EQUALITIES>XCH\t40\t3\n"
      "LABEL_INPUT\t50\t5\n"
      "FLUX_MEASUREMENTS\t55\t4\n"
      "LABEL_MEASUREMENTS\t59\t5\n"
      "PEAK_MEASUREMENTS\t64\t4\n"
      "MASS_SPECTROMETRY\t68\t6\n"
      "OPTIONS\t74\t4\n";  // lines 74-76 and the empty row after the last line end
  std::ostringstream all, sixteen;
  printBlockInformationFile(all, removed, data, true);
  printBlockInformationFile(sixteen, removed, data, false);
  EXPECT_EQ(all.str(), "PROJECT\t3\t4\n" + withoutProject);
  EXPECT_EQ(sixteen.str(), withoutProject);
}

}  // namespace
