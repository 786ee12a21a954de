/*
 * Tests StringMatrix, which cuts a text into rows at line ends and into cells at tabs, stripping
 * spaces from each cell. The tests cover sizes, reads outside the matrix, sub-matrix ranges,
 * occurrence searches, entry counts, group cutting by first-column cells, empty-row removal, value
 * semantics, and the cost of a very wide sparse text. ftbltest::cells turns a matrix into nested
 * std::string vectors for comparison.
 */
#include "ftbldata/stringmatrix.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::Cells;
using ftbltest::cells;
using ftbltest::str;

namespace {

TEST(StringMatrix, CutsTextIntoRowsAndStrippedCells) {
  struct Case {
    const char* text;
    int rows, cols;
    Cells expected;
  } cases[] = {
      {"A\tB\nC\n", 3, 2, {{"A", "B"}, {"C", ""}, {"", ""}}},
      {"", 1, 1, {{""}}},
      {"\n", 2, 1, {{""}, {""}}},
      {"x", 1, 1, {{"x"}}},
      {" x \t   \n", 2, 2, {{"x", ""}, {"", ""}}},
      {"a\t\tb", 1, 3, {{"a", "", "b"}}},
      {"\t\t", 1, 3, {{"", "", ""}}},
      {"\tx\v \t y z \n\t", 2, 3, {{"", "x\v", "y z"}, {"", "", ""}}},
      {"k\n\tH1\tH2\n\n", 4, 3, {{"k", "", ""}, {"", "H1", "H2"}, {"", "", ""}, {"", "", ""}}},
  };
  // There is one row per line end plus one, so a trailing line end adds an empty row. The width is
  // the largest cell count of any row, and shorter rows are padded with "". Only spaces are
  // stripped: "\v" stays in the cell.
  for (const Case& c : cases) {
    StringMatrix m{String(c.text)};
    EXPECT_EQ(m.rows(), c.rows) << c.text;
    EXPECT_EQ(m.cols(), c.cols) << c.text;
    EXPECT_EQ(cells(m), c.expected) << c.text;
  }
}

TEST(StringMatrix, SizesAndDefault) {
  StringMatrix empty;
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(empty.cols(), 0);
  StringMatrix sized(3, 4);
  EXPECT_EQ(sized.rows(), 3);
  EXPECT_EQ(sized.cols(), 4);
  EXPECT_EQ(cells(sized), Cells(3, std::vector<std::string>(4, "")));
  // A negative row count becomes 0, while the column count is kept.
  StringMatrix negative(-2, 5);
  EXPECT_EQ(negative.rows(), 0);
  EXPECT_EQ(negative.cols(), 5);
}

TEST(StringMatrix, PositionsOutsideReadAsEmptyCells) {
  StringMatrix m{String("a\tb\nc\td")};
  EXPECT_EQ(str(m(1, 1)), "d");
  // Any position outside reads as "", including negative and very large ones.
  for (auto rc : {std::make_pair(-1, 0), std::make_pair(0, -1), std::make_pair(2, 0),
                  std::make_pair(0, 2), std::make_pair(1000000, 1000000)})
    EXPECT_EQ(str(m(rc.first, rc.second)), "") << rc.first << "," << rc.second;
  StringMatrix none;
  EXPECT_EQ(str(none(0, 0)), "");
}

TEST(StringMatrix, SubMatrixRanges) {
  StringMatrix m{String("a\tb\tc\nd\te\tf\ng\th\ti")};
  struct Case {
    int r0, c0, r1, c1;
    int rows, cols;
    Cells expected;
  } cases[] = {
      {0, 0, 2, 2, 3, 3, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}},
      {1, 1, 2, 2, 2, 2, {{"e", "f"}, {"h", "i"}}},
      {1, 0, 1, 0, 1, 1, {{"d"}}},
      {1, 0, 0, 2, 0, 3, {}},                     // r1 = r0-1: no rows
      {0, 1, 2, 0, 3, 0, {{}, {}, {}}},           // c1 = c0-1: no columns
      {2, 2, 3, 3, 2, 2, {{"i", ""}, {"", ""}}},  // beyond the source: empty cells
      {-1, -1, 0, 0, 2, 2, {{"", ""}, {"", "a"}}},
      {2, 0, 0, 2, 0, 3, {}},  // reversed range: no rows
  };
  // The corners (r0, c0) and (r1, c1) are inclusive, so rows = r1 - r0 + 1 and cols = c1 - c0 + 1,
  // floored at 0 each. Cells outside the source are "". For example, (-1, -1, 0, 0) is 2 x 2 with
  // "a" at (1, 1).
  for (const Case& c : cases) {
    StringMatrix s(m, c.r0, c.c0, c.r1, c.c1);
    EXPECT_EQ(s.rows(), c.rows) << c.r0 << c.c0 << c.r1 << c.c1;
    EXPECT_EQ(s.cols(), c.cols) << c.r0 << c.c0 << c.r1 << c.c1;
    EXPECT_EQ(cells(s), c.expected) << c.r0 << c.c0 << c.r1 << c.c1;
  }
}

TEST(StringMatrix, FindInColAndRow) {
  StringMatrix m{String("x\ta\tx\ny\t\tx\nx\ta\n")};
  // Column 0: x, y, x, "" (last row empty).
  EXPECT_EQ(m.findInCol("x", 0, 0), 0);
  EXPECT_EQ(m.findInCol("x", 0, 1), 2);
  EXPECT_EQ(m.findInCol("x", 0, 2), -1);
  EXPECT_EQ(m.findInCol("z", 0, 0), -1);
  EXPECT_EQ(m.findInCol("y", 0, 0), 1);
  EXPECT_EQ(m.findInCol("", 0, 0), 3);
  // Column 0 holds only one "" (row 3), so asking for the second one fails.
  EXPECT_EQ(m.findInCol("", 0, 1), -1);
  EXPECT_EQ(m.findInCol("", 1, 0), 1);
  EXPECT_EQ(m.findInCol("", 1, 1), 3);
  EXPECT_EQ(m.findInCol("", 2, 0), 2);  // row 2 is stored only up to its "a"
  EXPECT_EQ(m.findInCol("x", 2, 1), 1);
  EXPECT_EQ(m.findInCol("x", 3, 0), -1);  // column outside
  EXPECT_EQ(m.findInCol("x", -1, 0), -1);
  EXPECT_EQ(m.findInCol("x", 0, -1), -1);
  // Row 0: x, a, x.
  EXPECT_EQ(m.findInRow("x", 0, 0), 0);
  EXPECT_EQ(m.findInRow("x", 0, 1), 2);
  EXPECT_EQ(m.findInRow("x", 0, 2), -1);
  EXPECT_EQ(m.findInRow("a", 2, 0), 1);
  EXPECT_EQ(m.findInRow("", 2, 0), 2);
  EXPECT_EQ(m.findInRow("", 3, 2), 2);
  EXPECT_EQ(m.findInRow("", 3, 3), -1);
  EXPECT_EQ(m.findInRow("x", 4, 0), -1);  // row outside
  EXPECT_EQ(m.findInRow("x", -1, 0), -1);
  EXPECT_EQ(m.findInRow("", 0, -1), -1);
}

TEST(StringMatrix, EntryCounts) {
  StringMatrix m{String("a\tb\t\t\t\n\tc\n\t\t\t\td\n")};
  ASSERT_EQ(m.cols(), 5);
  // The rows hold a,b / c / d at column 4 / nothing. Row 3 is the empty row after the final line
  // end.
  EXPECT_EQ(m.entriesInRow(0), 2);
  EXPECT_EQ(m.entriesInRow(1), 1);
  EXPECT_EQ(m.entriesInRow(2), 1);
  EXPECT_EQ(m.entriesInRow(3), 0);
  EXPECT_EQ(m.entriesInRow(4), 0);
  EXPECT_EQ(m.entriesInRow(-1), 0);
  EXPECT_EQ(m.entriesInCol(0), 1);
  EXPECT_EQ(m.entriesInCol(1), 2);
  EXPECT_EQ(m.entriesInCol(4), 1);
  EXPECT_EQ(m.entriesInCol(5), 0);
  EXPECT_EQ(m.entriesInCol(-1), 0);
  // The After counts include the given row or column: entriesAfterRow(1) counts c and d, giving 2.
  EXPECT_EQ(m.entriesAfterRow(0), 4);
  EXPECT_EQ(m.entriesAfterRow(1), 2);
  EXPECT_EQ(m.entriesAfterRow(3), 0);
  EXPECT_EQ(m.entriesAfterRow(-5), 4);
  EXPECT_EQ(m.entriesAfterCol(0), 4);
  EXPECT_EQ(m.entriesAfterCol(2), 1);
  EXPECT_EQ(m.entriesAfterCol(4), 1);
  EXPECT_EQ(m.entriesAfterCol(5), 0);   // at the width
  EXPECT_EQ(m.entriesAfterCol(99), 0);  // beyond it
}

TEST(StringMatrix, SubMatrixCutsGroupsAtNonEmptyFirstCells) {
  StringMatrix m{String("\tx\n\ty\nA\t1\n\t2\nB\t3\nC\n\t4\n")};
  struct Case {
    int n;
    int first;
    Cells expected;
  } cases[] = {
      {0, 3, {{"A", "1"}, {"", "2"}}},
      {1, 5, {{"B", "3"}}},
      {2, 6, {{"C", ""}, {"", "4"}, {"", ""}}},  // runs to the last row
      {3, 1, {{"", "x"}}},                       // beyond the groups: row 0
      {-1, 1, {{"", "x"}}},
  };
  // A group starts at each row with a non-empty first cell and runs to the row before the next
  // start. The rows before the first group belong to none. first is set to the start row plus one:
  // group 0 starts at row 2, so first is 3.
  for (const Case& c : cases) {
    int first = -7;
    StringMatrix g = m.subMatrix(c.n, first);
    EXPECT_EQ(first, c.first) << c.n;
    EXPECT_EQ(g.cols(), 2) << c.n;
    EXPECT_EQ(cells(g), c.expected) << c.n;
  }
  int first = -7;
  StringMatrix none;
  StringMatrix g = none.subMatrix(0, first);
  // Even for an empty matrix, the fallback gives row 0 and sets first to 1.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(g.cols(), 0);
}

TEST(StringMatrix, DeleteEmptyRows) {
  // Rows: text in cell 1; text only in cell 5; all empty; text in cell 0.
  StringMatrix m{String("\tb\n\t\t\t\t\tf\n\t\t\t\t\t\nA\n")};
  ASSERT_EQ(m.cols(), 6);
  // A row is dropped when its first k cells are all empty. With k = 5, the row whose text is in
  // cell 5 goes, leaving rows 0 and 3; the width is kept.
  StringMatrix d = m.deleteEmptyRows(5);
  EXPECT_EQ(d.cols(), 6);
  EXPECT_EQ(cells(d), (Cells{{"", "b", "", "", "", ""}, {"A", "", "", "", "", ""}}));
  EXPECT_EQ(m.deleteEmptyRows(6).rows(), 3);
  EXPECT_EQ(m.deleteEmptyRows(100).rows(), 3);  // beyond the width: all cells
  EXPECT_EQ(m.deleteEmptyRows(1).rows(), 1);
  // With k = 0 no cell is examined, so every row is dropped.
  EXPECT_EQ(m.deleteEmptyRows(0).rows(), 0);
  EXPECT_EQ(m.deleteEmptyRows(0).cols(), 6);
}

TEST(StringMatrix, IsAValue) {
  StringMatrix original{String("a\tb\nc")};
  StringMatrix copy(original);
  StringMatrix assigned;
  assigned = original;
  // Resetting the original must not touch the copy or the assigned matrix, so each holds its own
  // cells.
  original = StringMatrix();
  EXPECT_EQ(cells(copy), (Cells{{"a", "b"}, {"c", ""}}));
  EXPECT_EQ(cells(assigned), (Cells{{"a", "b"}, {"c", ""}}));
  EXPECT_EQ(original.rows(), 0);
}

// One line of 100 000 tabs followed by 100 000 short lines: the matrix is
// 100 000 columns wide, but its cost follows the text, not rows x columns.
TEST(StringMatrix, WideTextInBoundedMemoryAndTime) {
  const int n = 100000;
  std::string text(n, '\t');
  text += "\n";
  for (int i = 0; i < n; ++i) text += "\tv\n";
  const auto start = std::chrono::steady_clock::now();

  StringMatrix m{String(text.c_str())};
  // n + 2 rows: the tab line, the n short lines and the empty row after the last line end. n tabs
  // make n + 1 cells.
  EXPECT_EQ(m.rows(), n + 2);
  EXPECT_EQ(m.cols(), n + 1);
  EXPECT_EQ(m.entriesAfterCol(2), 0);
  EXPECT_EQ(m.entriesInCol(1), n);
  EXPECT_EQ(m.entriesAfterRow(0), n);
  // Skipping n matches of "" in row 0 lands on its last column, n.
  EXPECT_EQ(m.findInRow("", 0, n), n);
  StringMatrix body(m, 1, 1, m.rows() - 1, m.cols() - 1);
  EXPECT_EQ(body.cols(), n);
  // The body keeps the n "v" rows and drops the trailing empty row.
  EXPECT_EQ(body.deleteEmptyRows(2).rows(), n);
  int first = 0;
  // No first cell holds text, so group 0 falls back to row 0 with first 1.
  EXPECT_EQ(m.subMatrix(0, first).rows(), 1);
  EXPECT_EQ(first, 1);

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0);
  struct rusage usage;
  ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
  // On Linux, ru_maxrss is in kilobytes, so 1024 * 1024 KB is 1 GB. A dense matrix of about 100
  // 002 x 100 001 cells would be far above that.
  EXPECT_LT(usage.ru_maxrss, 1024L * 1024L);  // kilobytes: well below 1 GB
}

}  // namespace
