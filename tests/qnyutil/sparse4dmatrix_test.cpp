/*
 * Exercises the four-index sparse tensor the same way. Entries are appended without merging, and
 * each contraction keeps one result entry per source entry, multiplying the value by the given
 * vectors in argument order. The vectors carry distinct weights per index, so each expected number
 * shows which indices were used. Dump, read-back, resize and zero follow. The death tests expect a
 * report with exit status one for dimension mismatches, out-of-range indices and shrinking, and an
 * assertion for positions past the stored list.
 */
#include "qnyutil/sparse4dmatrix.h"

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

// A 2 x 3 x 4 x 5 tensor with a repeated index tuple.
QNY_Sparse4DMatrix sample() {
  QNY_Sparse4DMatrix t(2, 3, 4, 5);
  t.addValue_At(2.0, 0, 1, 3, 4);
  t.addValue_At(-1.0, 1, 2, 0, 1);
  t.addValue_At(0.5, 0, 1, 3, 4);
  return t;
}

// Vectors over the cubes, planes and columns with distinct powers.
const std::vector<double> kCubes = {1.0, 2.0, 3.0, 4.0, 5.0};
const std::vector<double> kPlanes = {10.0, 20.0, 30.0, 40.0};
const std::vector<double> kCols = {100.0, 200.0, 300.0};

TEST(QNY_Sparse4DMatrix, ContractionsKeepOneResultEntryPerSourceEntry) {
  const QNY_Sparse4DMatrix t = sample();

  // Weighting by the cube gives a 2 x 3 x 4 tensor: 2.0 at cube 4 becomes 10, and -1.0 at cube 1
  // becomes -2.
  QNY_Sparse3DMatrix r3 = t.product(vec(kCubes));
  EXPECT_EQ(dump(r3), "2 3 4\n3\n0 1 3 : 10\n1 2 0 : -2\n0 1 3 : 2.5\n");

  // Cube weight, then plane weight, kept at (row, column): 2.0 * 5 * 40 = 400 and -1.0 * 2 * 10 =
  // -20.
  QNY_SparseMatrix r2 = t.product(vec(kCubes), vec(kPlanes));  // rows x cols
  EXPECT_EQ(r2.rows(), 2);
  EXPECT_EQ(r2.cols(), 3);
  expectEntries(r2, {{0, 1, 400.0}, {1, 2, -20.0}, {0, 1, 100.0}});

  // Plane and column weights, kept at (row, cube): 2.0 * 40 * 200 = 16000 and -1.0 * 10 * 300 =
  // -3000.
  QNY_SparseMatrix pc = t.plane_col_product(vec(kPlanes), vec(kCols));  // rows x cubes
  EXPECT_EQ(pc.rows(), 2);
  EXPECT_EQ(pc.cols(), 5);
  expectEntries(pc, {{0, 4, 16000.0}, {1, 1, -3000.0}, {0, 4, 4000.0}});

  // Cube and column weights, kept at (row, plane): 2.0 * 5 * 200 = 2000 and -1.0 * 2 * 300 = -600.
  QNY_SparseMatrix cc = t.cube_col_product(vec(kCubes), vec(kCols));  // rows x planes
  EXPECT_EQ(cc.rows(), 2);
  EXPECT_EQ(cc.cols(), 4);
  expectEntries(cc, {{0, 3, 2000.0}, {1, 0, -600.0}, {0, 3, 500.0}});

  // All three weights are applied and the terms summed per row; row 1 has only the -1.0 entry.
  LaVectorDouble y = t.product(vec(kCubes), vec(kPlanes), vec(kCols));
  ASSERT_EQ(y.size(), 2);
  EXPECT_EQ(y(0), 2.0 * 5.0 * 40.0 * 200.0 + 0.5 * 5.0 * 40.0 * 200.0);
  EXPECT_EQ(y(1), -1.0 * 2.0 * 10.0 * 300.0);

  // Zero vectors keep every entry, with value 0.
  QNY_SparseMatrix z = t.product(vec({0, 0, 0, 0, 0}), vec(kPlanes));
  expectEntries(z, {{0, 1, 0.0}, {1, 2, 0.0}, {0, 1, 0.0}});
}

TEST(QNY_Sparse4DMatrix, TermsMultiplyTheValueByTheVectorsInOrder) {
  QNY_Sparse4DMatrix t(1, 1, 1, 1);
  t.addValue_At(1e308, 0, 0, 0, 0);
  // 1e308 times 10 overflows on the first factor. With 0.1 first it stays finite, and a 10 in
  // second place still overflows before the 0.1 in third.
  EXPECT_TRUE(std::isinf(t.product(vec({10.0}), vec({0.1}), vec({1.0}))(0)));
  EXPECT_FALSE(std::isinf(t.product(vec({0.1}), vec({10.0}), vec({1.0}))(0)));
  EXPECT_TRUE(std::isinf(t.product(vec({1.0}), vec({10.0}), vec({0.1}))(0)));
  // The two-vector contractions also overflow when 10 comes first.
  EXPECT_TRUE(std::isinf(t.product(vec({10.0}), vec({0.1})).getVal(0)));
  EXPECT_TRUE(std::isinf(t.plane_col_product(vec({10.0}), vec({0.1})).getVal(0)));
  EXPECT_TRUE(std::isinf(t.cube_col_product(vec({10.0}), vec({0.1})).getVal(0)));
}

TEST(QNY_Sparse4DMatrix, EntriesResizeAndDump) {
  QNY_Sparse4DMatrix t = sample();
  // Both (0, 1, 3, 4) entries are replaced by one 9.0 entry at the end.
  t.setValue_At(9.0, 0, 1, 3, 4);
  EXPECT_EQ(dump(t), "2 3 4 5\n2\n1 2 0 1 : -1\n0 1 3 4 : 9\n");
  // Only the indices are matched, so the value 0.0 finds the 9.0 entry; that entry's cube number
  // is 4.
  ASSERT_TRUE(t.contains(QNY_Sparse4DMatrixElem(0, 1, 3, 4, 0.0)));
  EXPECT_EQ(t.getCubeNo(1), 4);
  EXPECT_FALSE(t.contains(QNY_Sparse4DMatrixElem(0, 1, 3, 3, 9.0)));

  std::istringstream in(dump(t));
  QNY_Sparse4DMatrix r;
  r.readFromStream(in);
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(dump(r), dump(t));
  // Cube index 5 equals the cube count, so the read fails and r keeps the dump of t.
  std::istringstream bad("2 3 4 5\n1\n0 0 0 5 : 1\n");
  r.readFromStream(bad);
  EXPECT_TRUE(bad.fail());
  EXPECT_EQ(dump(r), dump(t));

  // Growing the cube count keeps both entries; zero then clears them but keeps the 2 x 3 x 4 x 6
  // shape.
  t.resize(2, 3, 4, 6);
  EXPECT_EQ(t.cubes(), 6);
  EXPECT_EQ(t.getNoOfElem(), 2u);
  t.zero();
  EXPECT_EQ(dump(t), "2 3 4 6\n0\n");
  // All-zero sizes clear the tensor.
  r.resize(0, 0, 0, 0);
  EXPECT_EQ(dump(r), "0 0 0 0\n0\n");
}

TEST(QNY_Sparse4DMatrixDeathTest, FatalErrorsReportAndExitWithStatusOne) {
  using qnytest::quenbyReport;
  const QNY_Sparse4DMatrix t = sample();  // 2 x 3 x 4 x 5
  const char* cls = "QNY_Sparse4DMatrix";
  // Mismatched vectors in the two- and three-vector products share one report, while the
  // one-vector product reports a 4D mismatch.
  const std::string match3 = quenbyReport(cls, "product", "Dimensions don't 3DMatch");
  // Out-of-range indices given to addValue_At and setValue_At are reported under operator() and
  // exit rather than assert.
  const std::string index = quenbyReport(cls, "operator()", "Index out of range");
  const LaVectorDouble c = vec(kCubes), p = vec(kPlanes), o = vec(kCols), w = vec({1.0});
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"one vector", [&] { t.product(p); },
       quenbyReport(cls, "product", "Dimensions don't 4DMatch")},
      {"two vectors, first", [&] { t.product(w, p); }, match3},
      {"two vectors, second", [&] { t.product(c, w); }, match3},
      {"three vectors, first", [&] { t.product(w, p, o); }, match3},
      {"three vectors, second", [&] { t.product(c, w, o); }, match3},
      {"three vectors, third", [&] { t.product(c, p, w); }, match3},
      {"plane_col_product", [&] { t.plane_col_product(p, w); },
       quenbyReport(cls, "plane_col_product", "Dimensions don't 3DMatch")},
      {"cube_col_product", [&] { t.cube_col_product(w, o); },
       quenbyReport(cls, "cube_col_product", "Dimensions don't 3DMatch")},
      {"addValue_At cube",
       [&] {
         QNY_Sparse4DMatrix s = t;
         // Cube index 5 is one past the last cube.
         s.addValue_At(1.0, 0, 0, 0, 5);
       },
       index},
      {"addValue_At row",
       [&] {
         QNY_Sparse4DMatrix s = t;
         s.addValue_At(1.0, 2, 0, 0, 0);
       },
       index},
      {"setValue_At plane",
       [&] {
         QNY_Sparse4DMatrix s = t;
         s.setValue_At(1.0, 0, 0, 4, 0);
       },
       index},
      {"resize",
       [&] {
         QNY_Sparse4DMatrix s = t;
         // Dropping the cube count from 5 to 4 is fatal.
         s.resize(2, 3, 4, 4);
       },
       quenbyReport(cls, "resize", "Can't resize to smaller dimensions")},
  };
  for (const Case& k : cases) EXPECT_EXIT(k.call(), testing::ExitedWithCode(1), k.report) << k.what;
}

TEST(QNY_Sparse4DMatrixDeathTest, PositionsBeyondTheListStopThroughTheCheck) {
  const QNY_Sparse4DMatrix t = sample();
  // The sample stores three entries, so position 3 is past the list.
  EXPECT_DEATH(t.getVal(3), "Assertion `n < array.size\\(\\)' failed");
  EXPECT_DEATH(t.getCubeNo(3), "Assertion `n < array.size\\(\\)' failed");
}

}  // namespace
