/*
 * Tests a sparse matrix that keeps its entries as an unordered list of (row, column, value)
 * triples, where one position may appear many times and every read sums them. The tests cover
 * dense conversion both ways, products, sums, transpose, row, column and diagonal, copies,
 * resizing, and the cursor that contains leaves behind. They also cover the text dump and reading
 * it back, and the Matlab function file with its mode and failure cases. Death tests check the
 * fatal reports, which exit with status 1, and the assertion texts of broken preconditions.
 */
#include "qnyutil/sparsematrix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qnyutil/qnyerror.h"
#include "tests/qnyutil/qnytestutil.h"

namespace {

using fluxtest::fileMode;
using fluxtest::readFile;
using qnytest::dump;
using qnytest::entries;
using qnytest::expectEntries;

TEST(QNY_SparseMatrix, RepeatedPositionsAddUpAndSetValueReplacesAllOfThem) {
  QNY_SparseMatrix s(2, 3);
  s.addValue_At(1.5, 0, 1);
  s.addValue_At(7.0, 1, 2);
  s.addValue_At(2.0, 0, 1);
  s.addValue_At(0.25, 1, 0);
  s.addValue_At(-0.5, 0, 1);
  // Five entries are counted, not three positions, because addValue_At appends even at a position
  // already held.
  EXPECT_EQ(s.getNoOfElem(), 5u);
  LaGenMatDouble d = s;
  // (0, 1) sums its three entries: 1.5 + 2.0 - 0.5 = 3.0.
  EXPECT_EQ(d(0, 1), 3.0);
  EXPECT_EQ(d(1, 2), 7.0);
  EXPECT_EQ(d(1, 0), 0.25);
  EXPECT_EQ(d(0, 0), 0.0);

  // All three entries at (0, 1) go; the new one is the last of the list and the
  // others keep their order.
  s.setValue_At(9.0, 0, 1);
  expectEntries(s, {{1, 2, 7.0}, {1, 0, 0.25}, {0, 1, 9.0}});
  LaGenMatDouble e(s);
  EXPECT_EQ(e(0, 1), 9.0);
  // The fresh sparse matrix converts to an all-zero dense one, which overwrites the 9.0 held
  // before.
  e = QNY_SparseMatrix(2, 3);
  EXPECT_EQ(e(0, 1), 0.0);
  // Setting a free position appends without touching the others.
  s.setValue_At(4.0, 1, 1);
  expectEntries(s, {{1, 2, 7.0}, {1, 0, 0.25}, {0, 1, 9.0}, {1, 1, 4.0}});
}

TEST(QNY_SparseMatrix, ConstructorFromDenseSkipsOnlyExactZerosRowByRow) {
  LaGenMatDouble m(2, 3);
  // A value this small is kept, because the test against zero is exact.
  m(0, 2) = 1e-300;
  m(1, 0) = -2.0;
  m(0, 0) = 5.0;
  m(1, 2) = -0.0;  // equal to 0.0: left out
  QNY_SparseMatrix s(m);
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.cols(), 3);
  // Entries come out row by row and column by column, not in the order the dense elements were
  // set.
  expectEntries(s, {{0, 0, 5.0}, {0, 2, 1e-300}, {1, 0, -2.0}});
}

TEST(QNY_SparseMatrix, ProductWithVectorAddsRepeatedEntries) {
  QNY_SparseMatrix s(3, 2);
  s.addValue_At(2.0, 0, 0);
  s.addValue_At(3.0, 0, 1);
  s.addValue_At(-1.0, 2, 1);
  s.addValue_At(0.5, 2, 1);
  LaVectorDouble x(2);
  x(0) = 10.0;
  x(1) = 4.0;
  LaVectorDouble y = s.product(x);
  ASSERT_EQ(y.size(), 3);
  // Row 0 gives 2*10 + 3*4 = 32, row 1 has no entries, and row 2 gives (-1 + 0.5)*4 = -2.
  EXPECT_EQ(y(0), 32.0);
  EXPECT_EQ(y(1), 0.0);
  EXPECT_EQ(y(2), -2.0);
}

TEST(QNY_SparseMatrix, ProductWithDenseMatrixKeepsOneEntryPerEntryAndColumn) {
  QNY_SparseMatrix one(1, 1);
  one.addValue_At(3.0, 0, 0);
  LaGenMatDouble row(1, 3);
  row(0, 1) = 1.0;
  QNY_SparseMatrix p = one.product(row);
  EXPECT_EQ(p.rows(), 1);
  EXPECT_EQ(p.cols(), 3);
  // Each sparse entry times a whole row of the dense matrix gives one entry per column, zeros
  // included.
  expectEntries(p, {{0, 0, 0.0}, {0, 1, 3.0}, {0, 2, 0.0}});

  // Two entries at one position give two entries per column; the dense
  // conversion holds A m.
  QNY_SparseMatrix s(2, 2);
  s.addValue_At(1.0, 1, 0);
  s.addValue_At(2.0, 0, 1);
  s.addValue_At(4.0, 1, 0);
  LaGenMatDouble m(2, 2);
  m(0, 0) = 1.0;
  m(0, 1) = 2.0;
  m(1, 0) = 3.0;
  m(1, 1) = 4.0;
  QNY_SparseMatrix q = s.product(m);
  // Entries follow the sparse list: (1,0)=1 times row 0 of m gives 1, 2; (0,1)=2 times row 1 gives
  // 6, 8; (1,0)=4 times row 0 gives 4, 8.
  expectEntries(q, {{1, 0, 1.0}, {1, 1, 2.0}, {0, 0, 6.0}, {0, 1, 8.0}, {1, 0, 4.0}, {1, 1, 8.0}});
  LaGenMatDouble d = q;
  EXPECT_EQ(d(0, 0), 6.0);
  EXPECT_EQ(d(0, 1), 8.0);
  // (1,0) sums 1 + 4 and (1,1) sums 2 + 8.
  EXPECT_EQ(d(1, 0), 5.0);
  EXPECT_EQ(d(1, 1), 10.0);
}

TEST(QNY_SparseMatrix, SumConcatenatesAndTransposeSwapsIndices) {
  QNY_SparseMatrix a(2, 3), b(2, 3);
  a.addValue_At(1.0, 0, 2);
  a.addValue_At(2.0, 1, 0);
  b.addValue_At(3.0, 0, 2);
  // The sum appends b's list after a's and does not merge the two entries at (0, 2).
  QNY_SparseMatrix c = a + b;
  EXPECT_EQ(c.rows(), 2);
  EXPECT_EQ(c.cols(), 3);
  expectEntries(c, {{0, 2, 1.0}, {1, 0, 2.0}, {0, 2, 3.0}});
  expectEntries(a, {{0, 2, 1.0}, {1, 0, 2.0}});

  QNY_SparseMatrix t = c.transpose();
  EXPECT_EQ(t.rows(), 3);
  EXPECT_EQ(t.cols(), 2);
  // Transposing swaps each entry's indices and keeps the list order.
  expectEntries(t, {{2, 0, 1.0}, {0, 1, 2.0}, {2, 0, 3.0}});
}

TEST(QNY_SparseMatrix, RowAndColumnAddUpTheirEntries) {
  QNY_SparseMatrix s(2, 3);
  s.addValue_At(1.0, 0, 2);
  s.addValue_At(2.0, 1, 2);
  s.addValue_At(0.5, 0, 2);
  s.addValue_At(-4.0, 0, 0);
  LaVectorDouble r = s.row(0);
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r(0), -4.0);
  EXPECT_EQ(r(1), 0.0);
  // 1.0 + 0.5 from the two entries at (0, 2).
  EXPECT_EQ(r(2), 1.5);
  LaVectorDouble c = s.col(2);
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c(0), 1.5);
  EXPECT_EQ(c(1), 2.0);
}

TEST(QNY_SparseMatrix, DiagonalAddsUpTheEntriesOfEachDiagonalPosition) {
  QNY_SparseMatrix s(3, 3);
  s.addValue_At(0.25, 1, 1);
  s.addValue_At(9.0, 0, 1);
  s.addValue_At(0.5, 1, 1);
  s.addValue_At(4.0, 2, 2);
  // (1,1) sums 0.25 + 0.5, (0,1) lies off the diagonal, and (0,0) has no entry; a default matrix
  // has no rows, so its diagonal is empty.
  EXPECT_EQ(s.diagonal(), (std::vector<double>{0.0, 0.75, 4.0}));
  EXPECT_TRUE(QNY_SparseMatrix().diagonal().empty());
}

TEST(QNY_SparseMatrix, CopiesAreIndependent) {
  QNY_SparseMatrix a(2, 2);
  a.addValue_At(1.0, 1, 1);
  ASSERT_TRUE(a.contains(1, 1));
  QNY_SparseMatrix b(a);
  QNY_SparseMatrix c;
  c = a;
  // Changing a's entries and size after the copy and the assignment must leave b and c as they
  // were.
  a.addValue_At(2.0, 0, 0);
  a.resize(3, 3);
  for (const QNY_SparseMatrix* m : {&b, &c}) {
    EXPECT_EQ(m->rows(), 2);
    EXPECT_EQ(m->cols(), 2);
    expectEntries(*m, {{1, 1, 1.0}});
  }
}

TEST(QNY_SparseMatrix, ResizeGrowsKeepsOrResets) {
  struct Case {
    QNY_Word rows, cols;
    QNY_Word expRows, expCols;
    QNY_LongWord expEntries;
  };
  // Each case gives the target size, the expected size and the expected entry count. Equal or
  // larger sizes keep both entries, and 0 x 0 clears the matrix, while the shrinking sizes in the
  // death test below are fatal.
  const Case cases[] = {{5, 5, 5, 5, 2}, {6, 5, 6, 5, 2}, {5, 9, 5, 9, 2}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    QNY_SparseMatrix s(5, 5);
    s.addValue_At(1.0, 4, 4);
    s.addValue_At(2.0, 0, 3);
    ASSERT_FALSE(s.contains(2, 2));
    s.resize(c.rows, c.cols);
    EXPECT_EQ(s.rows(), c.expRows) << c.rows << "x" << c.cols;
    EXPECT_EQ(s.cols(), c.expCols) << c.rows << "x" << c.cols;
    EXPECT_EQ(s.getNoOfElem(), c.expEntries) << c.rows << "x" << c.cols;
  }
  QNY_SparseMatrix s(5, 5);
  s.addValue_At(1.0, 1, 1);
  // zero drops every entry but keeps the dimensions.
  s.zero();
  EXPECT_EQ(s.getNoOfElem(), 0u);
  EXPECT_EQ(s.rows(), 5);
  EXPECT_EQ(s.cols(), 5);
}

TEST(QNY_SparseMatrix, ContainsLeavesTheCursorOnTheFirstEntryOfThePosition) {
  QNY_SparseMatrix s(3, 3);
  s.addValue_At(1.0, 0, 0);
  s.addValue_At(2.0, 2, 1);
  s.addValue_At(3.0, 2, 1);
  // Only the position is matched; the value 99.0 is ignored.
  ASSERT_TRUE(s.contains(QNY_SparseMatrixElem(2, 1, 99.0)));
  testing::internal::CaptureStdout();
  EXPECT_EQ(s.getVal(), 2.0);
  // getVal without an index reads the entry at the cursor and prints the cursor. Index 1 is the
  // first of the two entries at (2, 1).
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "QNY_SparseMatrix::pos: 1\n");

  // A missing position: false, and the cursor equals the entry count.
  EXPECT_FALSE(s.contains(1, 1));
  // The copy is taken while the cursor equals 3, the entry count.
  QNY_SparseMatrix copy(s);
  s.addValue_At(4.0, 1, 2);
  testing::internal::CaptureStdout();
  EXPECT_EQ(s.getVal(), 4.0);
  // The cursor stays at 3, so it now reads the entry appended there.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "QNY_SparseMatrix::pos: 3\n");
  // The copy took the cursor with it; it stands beyond the copy's list.
  EXPECT_DEATH(copy.getVal(), "Assertion `pos < array.size\\(\\)' failed");
}

TEST(QNY_SparseMatrix, TextDumpShowsEveryEntryInListOrder) {
  struct Case {
    const char* what;
    QNY_SparseMatrix m;
    const char* expected;
  };
  QNY_SparseMatrix example(2, 3);
  example.addValue_At(1.5, 0, 2);
  example.addValue_At(-2.0, 1, 0);
  QNY_SparseMatrix formats(3, 3);
  formats.addValue_At(1.0 / 3.0, 2, 2);
  formats.addValue_At(1e-7, 0, 1);
  formats.addValue_At(123456789.0, 0, 1);
  formats.addValue_At(0.0, 0, 1);
  // The formats case prints each of the four entries at (0, 1) on its own line, and values use the
  // stream's default six significant digits.
  const Case cases[] = {
      {"empty", QNY_SparseMatrix(), "0 0\n0\n"},
      {"example", example, "2 3\n2\n0 2 : 1.5\n1 0 : -2\n"},
      {"formats", formats, "3 3\n4\n2 2 : 0.333333\n0 1 : 1e-07\n0 1 : 1.23457e+08\n0 1 : 0\n"},
  };
  // A dump is the size line, the entry count, then one "i j : value" line per entry.
  for (const Case& c : cases) EXPECT_EQ(dump(c.m), c.expected) << c.what;

  std::ostringstream one;
  one << QNY_SparseMatrixElem(4, 7, -0.125);
  EXPECT_EQ(one.str(), "4 7 : -0.125\n");
}

TEST(QNY_SparseMatrix, DumpReadsBackToTheSameList) {
  // The last column index, 65534, tests the widest columns a dimension may reach.
  QNY_SparseMatrix s(4, 65535);
  s.addValue_At(0.5, 3, 65534);
  s.addValue_At(-2.0, 0, 0);
  s.addValue_At(0.0, 3, 65534);
  s.addValue_At(0.125, 0, 0);
  std::istringstream in(dump(s));
  // r starts with other contents, and reading replaces them entirely.
  QNY_SparseMatrix r(1, 1);
  r.addValue_At(7.0, 0, 0);
  r.readFromStream(in);
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(r.rows(), 4);
  EXPECT_EQ(r.cols(), 65535);
  expectEntries(r, entries(s));
  EXPECT_EQ(dump(r), dump(s));

  std::istringstream empty("0 0\n0\n");
  r.readFromStream(empty);
  EXPECT_EQ(r.rows(), 0);
  EXPECT_EQ(r.cols(), 0);
  EXPECT_EQ(r.getNoOfElem(), 0u);

  // White space between the numbers is free; the separator is any character.
  std::istringstream loose("2\t3 2 0 2 : 1.5\n\n1 0 x -2");
  QNY_SparseMatrixElem e;
  r.readFromStream(loose);
  expectEntries(r, {{0, 2, 1.5}, {1, 0, -2.0}});
  std::istringstream entryLine("5 6 : 2.5");
  entryLine >> e;
  EXPECT_EQ(e.i, 5);
  EXPECT_EQ(e.j, 6);
  EXPECT_EQ(e.val, 2.5);
}

TEST(QNY_SparseMatrix, MalformedDumpIsRefusedAndLeavesTheMatrixAlone) {
  // Each text fails part way through. The stream must end in failure, and the matrix keeps its 1 x
  // 2 size and single entry, so nothing changes until the whole dump has parsed.
  const char* cases[] = {
      "",                            // nothing at all
      "2 3\n",                       // no entry count
      "2 3\n3\n0 0 : 1\n1 1 : 2\n",  // fewer entries than announced
      "2 3\n1\n0 0 : x\n",           // unreadable value
      "2 3\n2\n0 0 : 1\n2 0 : 1\n",  // row outside the dimensions
      "2 3\n1\n1 3 : 1\n",           // column outside the dimensions
      "70000 3\n0\n",                // dimension beyond 16 bits
      "2 3\n4000000000\n0 0 : 1\n",  // count far beyond the entries present
  };
  for (const char* text : cases) {
    QNY_SparseMatrix s(1, 2);
    s.addValue_At(7.0, 0, 1);
    std::istringstream in(text);
    s.readFromStream(in);
    EXPECT_TRUE(in.fail()) << "'" << text << "'";
    EXPECT_EQ(s.rows(), 1) << "'" << text << "'";
    EXPECT_EQ(s.cols(), 2) << "'" << text << "'";
    expectEntries(s, {{0, 1, 7.0}});
  }
}

using QNY_SparseMatrixFile = qnytest::TempDirTest;

TEST_F(QNY_SparseMatrixFile, MatlabFunctionFileByteForByte) {
  QNY_SparseMatrix s(2, 3);
  s.addValue_At(2.5, 0, 1);
  s.addValue_At(-1.0, 1, 2);
  s.writeAsMFile("feqm_whole");
  // The function sizes the matrix by assigning 0 to its last element, then adds each entry at
  // 1-based indices; the first entry follows on the same line.
  EXPECT_EQ(readFile("feqm_whole.m"),
            "function _A_ = feqm_whole\n"
            "_A_ (2,3) = 0;_A_ (1,2) = _A_ (1,2) + 2.5;\n"
            "_A_ (2,3) = _A_ (2,3) + -1;\n");

  // Repeated positions give one line each; a former longer file is truncated.
  QNY_SparseMatrix r(1, 65535);
  r.addValue_At(1.0 / 3.0, 0, 65534);
  r.addValue_At(1e-7, 0, 65534);
  r.writeAsMFile("feqm_whole");
  EXPECT_EQ(readFile("feqm_whole.m"),
            "function _A_ = feqm_whole\n"
            "_A_ (1,65535) = 0;_A_ (1,65535) = _A_ (1,65535) + 0.333333;\n"
            "_A_ (1,65535) = _A_ (1,65535) + 1e-07;\n");

  QNY_SparseMatrix empty(4, 2);
  empty.writeAsMFile("feqm_stoch");
  // With no entries, nothing follows the sizing statement, not even a newline.
  EXPECT_EQ(readFile("feqm_stoch.m"), "function _A_ = feqm_stoch\n_A_ (4,2) = 0;");
}

TEST_F(QNY_SparseMatrixFile, MatlabFileIsCreatedWithMode0664UnderTheUmask) {
  QNY_SparseMatrix s(1, 1);
  // With umask 0 the requested mode shows as written; 022 then clears group write.
  const mode_t old = ::umask(0);
  s.writeAsMFile("open");
  ::umask(022);
  s.writeAsMFile("masked");
  ::umask(old);
  EXPECT_EQ(fileMode("open.m"), 0664);
  EXPECT_EQ(fileMode("masked.m"), 0644);
}

TEST_F(QNY_SparseMatrixFile, UnwritableMatlabFileIsSkippedSilently) {
  QNY_SparseMatrix s(1, 1);
  s.addValue_At(1.0, 0, 0);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  // The open fails in a missing directory: false is returned, nothing is printed, no file appears
  // and the matrix is untouched.
  EXPECT_FALSE(s.writeAsMFile("missing_dir/feqm_whole"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::ifstream("missing_dir/feqm_whole.m").good());
  EXPECT_EQ(s.getNoOfElem(), 1u);
  // A full device: the writes fail, and errno says why.
  if (std::filesystem::exists("/dev/full")) {
    // A symlink to the full device lets the open succeed, so only the writes fail.
    std::filesystem::create_symlink("/dev/full", "full.m");
    errno = 0;
    EXPECT_FALSE(s.writeAsMFile("full"));
    EXPECT_EQ(errno, ENOSPC);
  }
  // After the failures, an ordinary write still succeeds.
  EXPECT_TRUE(s.writeAsMFile("written"));
}

TEST(QNY_SparseMatrixDeathTest, FatalErrorsReportAndExitWithStatusOne) {
  using qnytest::quenbyReport;
  QNY_SparseMatrix s(5, 5);
  s.addValue_At(1.0, 2, 2);
  // Shrinking either dimension is fatal; 0 x 6 dies even though 0 x 0 resets.
  EXPECT_EXIT(s.resize(4, 5), testing::ExitedWithCode(1),
              quenbyReport("QNY_SparseMatrix", "resize", "Can't resize to smaller dimensions"));
  EXPECT_EXIT(s.resize(0, 6), testing::ExitedWithCode(1),
              quenbyReport("QNY_SparseMatrix", "resize", "Can't resize to smaller dimensions"));
  // Index 5 is one past the last row and column of a 5 x 5 matrix.
  EXPECT_EXIT(s.row(5), testing::ExitedWithCode(1),
              quenbyReport("QNY_SparseMatrix", "row", "Index out of range"));
  EXPECT_EXIT(s.col(5), testing::ExitedWithCode(1),
              quenbyReport("QNY_SparseMatrix", "col", "Index out of range"));
}

TEST(QNY_SparseMatrixDeathTest, BrokenPreconditionsStopThroughTheCheck) {
  QNY_SparseMatrix s(2, 3);
  s.addValue_At(1.0, 1, 2);
  // Preconditions are checked by assertions, so these deaths print the assertion text.
  EXPECT_DEATH(s.addValue_At(1.0, 2, 0), "Assertion `i < rws' failed");
  EXPECT_DEATH(s.addValue_At(1.0, 0, 3), "Assertion `j < cls' failed");
  EXPECT_DEATH(s.setValue_At(1.0, 0, 3), "Assertion `i < rws && j < cls' failed");
  EXPECT_DEATH(s + QNY_SparseMatrix(3, 2), "Assertion `rws == b.rws && cls == b.cls' failed");
  EXPECT_DEATH(s.product(LaVectorDouble(2)), "Assertion `x.size\\(\\) == cls' failed");
  EXPECT_DEATH(s.product(LaGenMatDouble(2, 2)), "Assertion `m.size\\(0\\) == cls' failed");
  // With a single entry, index 1 is already out of range for getVal, getRowNo and getColNo.
  EXPECT_DEATH(s.getVal(1), "Assertion `n < array.size\\(\\)' failed");
  EXPECT_DEATH(s.getRowNo(1), "Assertion `n < array.size\\(\\)' failed");
  EXPECT_DEATH(s.getColNo(7), "Assertion `n < array.size\\(\\)' failed");
}

TEST(QNY_Warning, WritesTheReportAsAWarningAndReturnsStandardError) {
  testing::internal::CaptureStderr();
  std::ostream& os =
      QNY_Warning("QNY_SparseMatrix", "resize", "Can't resize to smaller dimensions");
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(&os, &std::cerr);
  // A warning opens with two blank lines and a header, names class::method, then gives the message
  // indented by three spaces and ends with a blank line.
  EXPECT_EQ(text,
            "\n\nQuenby:\nWarning in QNY_SparseMatrix::resize\n"
            "   Can't resize to smaller dimensions\n\n");
}

}  // namespace
