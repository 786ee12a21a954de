/*
 * Exercises the three-index sparse tensor through its public calls. Entries are appended one by
 * one and repeated index tuples are not merged, so most expectations list the stored entries in
 * order. The contractions are checked for keeping one result entry per source entry, for the order
 * in which vector factors apply, and for result dimensions. Plane extraction, both transposes,
 * resizing, zeroing and the text dump with its read-back follow. The death tests separate fatal
 * errors, which print a report and exit with status one, from broken preconditions, which stop
 * through an assertion.
 */
#include "qnyutil/sparse3dmatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/qnyutil/qnytestutil.h"

namespace {

using qnytest::dump;
using qnytest::Entry2;
using qnytest::expectEntries;
using qnytest::vec;

// One stored entry of a three-index tensor: row, column, plane and value.
struct Entry3 {
  QNY_Word i, j, k;
  double val;
};

// Compares the stored list with the expected list in order; the count is asserted first, so the
// loop never reads past the expected vector.
void expectEntries(const QNY_Sparse3DMatrix& s, const std::vector<Entry3>& expected) {
  ASSERT_EQ(s.getNoOfElem(), expected.size());
  for (QNY_LongWord n = 0; n < s.getNoOfElem(); ++n) {
    EXPECT_EQ(s.getRowNo(n), expected[n].i) << "entry " << n;
    EXPECT_EQ(s.getColNo(n), expected[n].j) << "entry " << n;
    EXPECT_EQ(s.getPlaneNo(n), expected[n].k) << "entry " << n;
    EXPECT_EQ(s.getVal(n), expected[n].val) << "entry " << n;
  }
}

// A 2 x 3 x 4 tensor with a repeated index tuple.
QNY_Sparse3DMatrix sample() {
  QNY_Sparse3DMatrix t(2, 3, 4);
  t.addValue_At(2.0, 0, 1, 3);
  t.addValue_At(-1.0, 1, 2, 0);
  // Same tuple as the first entry, appended as a second entry, so the sample holds four entries,
  // two of them at (0, 1, 3).
  t.addValue_At(0.5, 0, 1, 3);
  t.addValue_At(4.0, 1, 0, 2);
  return t;
}

TEST(QNY_Sparse3DMatrix, SetValueRemovesEveryEntryOfTheTupleThenAppends) {
  QNY_Sparse3DMatrix t = sample();
  // Both (0, 1, 3) entries go, and the 7.0 lands at the end after the two untouched entries.
  t.setValue_At(7.0, 0, 1, 3);
  expectEntries(t, {{1, 2, 0, -1.0}, {1, 0, 2, 4.0}, {0, 1, 3, 7.0}});
  // contains matches on the indices alone: the value 0.0 still finds the 4.0 entry, while a
  // different plane does not.
  ASSERT_TRUE(t.contains(QNY_Sparse3DMatrixElem(1, 0, 2, 0.0)));
  EXPECT_FALSE(t.contains(QNY_Sparse3DMatrixElem(1, 0, 3, 4.0)));
  t.insert(QNY_Sparse3DMatrixElem(9, 9, 9, 1.0));  // no bounds test
  EXPECT_EQ(t.getNoOfElem(), 4u);
}

TEST(QNY_Sparse3DMatrix, ContractionsKeepOneResultEntryPerSourceEntry) {
  const QNY_Sparse3DMatrix t = sample();
  const LaVectorDouble overCols = vec({10.0, 100.0, 1000.0});
  const LaVectorDouble overPlanes = vec({1.0, 2.0, 3.0, 5.0});

  // Each value is scaled by its column's weight and kept at (row, plane): 2.0 at column 1 gives
  // 200, and -1.0 at column 2 gives -1000.
  QNY_SparseMatrix c = t.col_product(overCols);  // rows x planes
  EXPECT_EQ(c.rows(), 2);
  EXPECT_EQ(c.cols(), 4);
  expectEntries(c, {{0, 3, 200.0}, {1, 0, -1000.0}, {0, 3, 50.0}, {1, 2, 40.0}});

  // Each value is scaled by its plane weight and kept at (row, column): 4.0 at plane 2 gives 12,
  // and the two (0, 1) entries stay apart as 10 and 2.5.
  QNY_SparseMatrix p = t.product(overPlanes);  // rows x cols
  EXPECT_EQ(p.rows(), 2);
  EXPECT_EQ(p.cols(), 3);
  expectEntries(p, {{0, 1, 10.0}, {1, 2, -1.0}, {0, 1, 2.5}, {1, 0, 12.0}});
  // Converting to a dense matrix sums the repeated (0, 1) entries to 12.5.
  LaGenMatDouble d = p;
  EXPECT_EQ(d(0, 1), 12.5);

  // With both vectors, the terms are summed into one value per row; row 0 gets its two plane-3,
  // column-1 terms.
  LaVectorDouble y = t.product(overPlanes, overCols);
  ASSERT_EQ(y.size(), 2);
  EXPECT_EQ(y(0), 2.0 * 5.0 * 100.0 + 0.5 * 5.0 * 100.0);
  EXPECT_EQ(y(1), -1.0 * 1.0 * 1000.0 + 4.0 * 3.0 * 10.0);

  // A vector of zeros still yields every entry, each with value 0.
  QNY_SparseMatrix z = t.product(vec({0.0, 0.0, 0.0, 0.0}));
  expectEntries(z, {{0, 1, 0.0}, {1, 2, 0.0}, {0, 1, 0.0}, {1, 0, 0.0}});
}

TEST(QNY_Sparse3DMatrix, TermsMultiplyTheValueByTheFirstVectorThenTheSecond) {
  QNY_Sparse3DMatrix t(1, 1, 1);
  t.addValue_At(1e308, 0, 0, 0);
  // (1e308 * 10) overflows before the 0.1 applies; the other order would not.
  LaVectorDouble y = t.product(vec({10.0}), vec({0.1}));
  EXPECT_TRUE(std::isinf(y(0)));
  // With 0.1 first, 1e308 shrinks to 1e307 before the 10 brings it back to 1e308.
  LaVectorDouble w = t.product(vec({0.1}), vec({10.0}));
  EXPECT_FALSE(std::isinf(w(0)));
}

TEST(QNY_Sparse3DMatrix, PlaneAndTransposes) {
  const QNY_Sparse3DMatrix t = sample();
  // Keeps only the entries on plane 3, as a rows x cols matrix; plane 1 holds none, yet its result
  // keeps the 2 x 3 shape.
  QNY_SparseMatrix p3 = t.plane(3);
  EXPECT_EQ(p3.rows(), 2);
  EXPECT_EQ(p3.cols(), 3);
  expectEntries(p3, {{0, 1, 2.0}, {0, 1, 0.5}});
  QNY_SparseMatrix p1 = t.plane(1);
  EXPECT_EQ(p1.rows(), 2);
  EXPECT_EQ(p1.cols(), 3);
  EXPECT_EQ(p1.getNoOfElem(), 0u);

  // Swaps the row and column of every entry and of the dimensions, leaving planes and entry order
  // alone.
  QNY_Sparse3DMatrix tr = t.transpose();
  EXPECT_EQ(tr.rows(), 3);
  EXPECT_EQ(tr.cols(), 2);
  EXPECT_EQ(tr.planes(), 4);
  expectEntries(tr, {{1, 0, 3, 2.0}, {2, 1, 0, -1.0}, {1, 0, 3, 0.5}, {0, 1, 2, 4.0}});

  // Swaps row and plane; applying it twice gives back the same dump.
  QNY_Sparse3DMatrix rp = t.transpose_row_plane();
  EXPECT_EQ(rp.rows(), 4);
  EXPECT_EQ(rp.cols(), 3);
  EXPECT_EQ(rp.planes(), 2);
  expectEntries(rp, {{3, 1, 0, 2.0}, {0, 2, 1, -1.0}, {3, 1, 0, 0.5}, {2, 0, 1, 4.0}});
  QNY_Sparse3DMatrix back = rp.transpose_row_plane();
  EXPECT_EQ(dump(back), dump(t));
}

TEST(QNY_Sparse3DMatrix, ResizeAndZero) {
  QNY_Sparse3DMatrix t = sample();
  // Resizing to the same size keeps all entries, and growing keeps them too.
  t.resize(2, 3, 4);
  EXPECT_EQ(t.getNoOfElem(), 4u);
  t.resize(3, 3, 5);
  EXPECT_EQ(t.rows(), 3);
  EXPECT_EQ(t.planes(), 5);
  EXPECT_EQ(t.getNoOfElem(), 4u);
  QNY_Sparse3DMatrix copy(t);
  // zero drops the entries but keeps the dimensions; the copy made before keeps its own four
  // entries.
  t.zero();
  EXPECT_EQ(t.getNoOfElem(), 0u);
  EXPECT_EQ(t.cols(), 3);
  EXPECT_EQ(copy.getNoOfElem(), 4u);
  // Resizing to all zeros clears the entries, while a mix of zero and non-zero sizes is fatal, as
  // the death test shows.
  copy.resize(0, 0, 0);
  EXPECT_EQ(copy.rows(), 0);
  EXPECT_EQ(copy.cols(), 0);
  EXPECT_EQ(copy.planes(), 0);
  EXPECT_EQ(copy.getNoOfElem(), 0u);
}

TEST(QNY_Sparse3DMatrix, DumpAndReadBack) {
  QNY_Sparse3DMatrix one(2, 2, 3);
  one.addValue_At(0.5, 1, 0, 2);
  // The dump gives the three sizes, the entry count, then one "i j k : value" line per entry.
  EXPECT_EQ(dump(one), "2 2 3\n1\n1 0 2 : 0.5\n");
  EXPECT_EQ(dump(QNY_Sparse3DMatrix()), "0 0 0\n0\n");

  const QNY_Sparse3DMatrix t = sample();
  std::istringstream in(dump(t));
  QNY_Sparse3DMatrix r;
  r.readFromStream(in);
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(dump(r), dump(t));

  // Each text fails a different way: a missing plane size, fewer entries than the count, a plane
  // index equal to the plane count, and a value that is not a number.
  const char* bad[] = {"2 2\n", "2 2 3\n2\n1 0 2 : 0.5\n", "2 2 3\n1\n1 0 3 : 0.5\n",
                       "2 2 3\n1\n1 0 2 : ?\n"};
  for (const char* text : bad) {
    QNY_Sparse3DMatrix s = sample();
    std::istringstream badIn(text);
    s.readFromStream(badIn);
    EXPECT_TRUE(badIn.fail()) << text;
    // A failed read leaves the target's dimensions and entries as they were.
    EXPECT_EQ(dump(s), dump(sample())) << text;
  }
}

TEST(QNY_Sparse3DMatrixDeathTest, FatalErrorsReportAndExitWithStatusOne) {
  using qnytest::quenbyReport;
  const QNY_Sparse3DMatrix t = sample();  // 2 x 3 x 4
  // Every vector mismatch expects this one report naming product, col_product's mismatch included.
  const std::string mismatch =
      quenbyReport("QNY_Sparse3DMatrix", "product", "Dimensions don't 3DMatch");
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"col_product",
       [&] {
         t.col_product(vec({1, 2}));
       },
       mismatch},
      {"product one vector",
       [&] {
         t.product(vec({1, 2, 3}));
       },
       mismatch},
      {"product first wrong",
       [&] {
         // Three is a valid column length, but the first vector runs over the four planes.
         t.product(vec({1, 2, 3}), vec({1, 2, 3}));
       },
       mismatch},
      {"product second wrong",
       [&] {
         // Four fits the planes, but the second vector must match the three columns.
         t.product(vec({1, 2, 3, 4}), vec({1, 2, 3, 4}));
       },
       mismatch},
      {"product both wrong", [&] { t.product(vec({1}), vec({1})); }, mismatch},
      {"plane", [&] { t.plane(4); },
       quenbyReport("QNY_Sparse3DMatrix", "plane", "Index out of range")},
      {"resize",
       [&] {
         QNY_Sparse3DMatrix s = t;
         // Shrinking the planes from 4 to 3 is fatal.
         s.resize(2, 3, 3);
       },
       quenbyReport("QNY_Sparse3DMatrix", "resize", "Can't resize to smaller dimensions")},
      {"resize to some zeros",
       [&] {
         QNY_Sparse3DMatrix s = t;
         s.resize(0, 0, 4);
       },
       quenbyReport("QNY_Sparse3DMatrix", "resize", "Can't resize to smaller dimensions")},
  };
  // Each call runs in a child process that must exit with status one, and its whole standard-error
  // text is matched against the anchored report.
  for (const Case& c : cases) EXPECT_EXIT(c.call(), testing::ExitedWithCode(1), c.report) << c.what;
}

TEST(QNY_Sparse3DMatrixDeathTest, BrokenPreconditionsStopThroughTheCheck) {
  QNY_Sparse3DMatrix t(2, 3, 4);
  t.addValue_At(1.0, 1, 2, 3);
  // addValue_At checks each index with its own assertion, while setValue_At checks all three
  // together; these abort rather than exit with status one.
  EXPECT_DEATH(t.addValue_At(1.0, 2, 0, 0), "Assertion `i < rws' failed");
  EXPECT_DEATH(t.addValue_At(1.0, 0, 3, 0), "Assertion `j < cls' failed");
  EXPECT_DEATH(t.addValue_At(1.0, 0, 0, 4), "Assertion `k < plns' failed");
  EXPECT_DEATH(t.setValue_At(1.0, 0, 0, 4), "Assertion `i < rws && j < cls && k < plns' failed");
  // Only one entry is stored, so position 1 is past the list.
  EXPECT_DEATH(t.getVal(1), "Assertion `n < array.size\\(\\)' failed");
  EXPECT_DEATH(t.getPlaneNo(1), "Assertion `n < array.size\\(\\)' failed");
}

}  // namespace
