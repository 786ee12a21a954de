/*
 * Checks the linstat report helpers: the rank tolerance and rank drawn from singular values, the
 * advice that picks one row of V per column, the Matlab-style sections of names, matrices and
 * vectors, measurement variances and the weighted system matrix, the parameter names, and the
 * messages that name non-finite matrix elements and deviations that are not a number. The local
 * helpers build inputs from lists, with mat taking rows, so element (i,j) is rows[i][j].
 */
#include "linstat/linstatreport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"

namespace {

using fluxtest::str;

LaVectorDouble vec(const std::vector<double>& v) {
  LaVectorDouble x(static_cast<int>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) x(static_cast<int>(i)) = v[i];
  return x;
}

// A matrix from its rows.
LaGenMatDouble mat(const std::vector<std::vector<double>>& rows) {
  // The column count comes from the first row; an empty list gives a 0-by-0 matrix.
  LaGenMatDouble M(static_cast<int>(rows.size()),
                   rows.empty() ? 0 : static_cast<int>(rows[0].size()));
  for (int i = 0; i < M.size(0); ++i)
    for (int j = 0; j < M.size(1); ++j) M(i, j) = rows[i][j];
  return M;
}

std::vector<String> names(const std::vector<const char*>& v) {
  return std::vector<String>(v.begin(), v.end());
}

TEST(LinstatRank, ToleranceIsTheRootOfTheProduct) {
  // With 1.0 leading the values, the tolerance is sqrt(1.0 * 1e-15), about 3.162e-8.
  EXPECT_NEAR(rankTolerance(vec({1.0, 0.5})), 3.16227766e-8, 1e-15);
  EXPECT_DOUBLE_EQ(rankTolerance(vec({100.0})), std::sqrt(100.0 * 1e-15));
  // Strictly above the tolerance: a value equal to it does not count.
  const double tol = std::sqrt(4.0 * 1e-15);
  // Here the tolerance is sqrt(4e-15), about 6.32e-8: 4 and 1e-3 exceed it, while tol and 0 do
  // not, which gives rank 2.
  EXPECT_EQ(systemRank(vec({4.0, 1e-3, tol, 0.0})), 2);
  EXPECT_EQ(systemRank(vec({4.0, 1e-3, tol * 1.0000001})), 3);
  // The product itself (4e-15) would count 1e-9 in.
  EXPECT_EQ(systemRank(vec({4.0, 1e-9})), 1);
}

TEST(LinstatRank, NoSingularValuesGiveRankZero) {
  // An empty vector gives tolerance 0 and rank 0.
  EXPECT_EQ(rankTolerance(LaVectorDouble()), 0.0);
  EXPECT_EQ(systemRank(LaVectorDouble()), 0);
}

// The two headings of the advice; the first stands over the rows to fix, the second over the ones
// that could be set constant.
const std::string kFirstHeading =
    "\nFor a trustworthy calculation of Deviation of Fluxes\n"
    " 'fix' following free fluxes (one after another if more than one):\n";
const std::string kSecondHeading =
    "To get better deviation you might even set these fluxes to const:\n";

TEST(LinstatAdvice, FullRankListsEveryParameterUnderTheSecondHeading) {
  // Columns from the last: rows 2 (the group), 0, 1.
  const LaGenMatDouble V = mat({{0.1, 0.9, 0.2}, {0.8, 0.1, -0.3}, {0.2, -0.3, -0.95}});
  // picked receives one row index per column of V, starting from the last column.
  std::vector<int> picked;
  // Rank 3 covers all three columns, so nothing stands under the first heading; row 2 lies past
  // the two names and is reported as measurement group 2 - 2 = 0.
  EXPECT_EQ(identifiabilityAdvice(V, 3, names({"r1__NET", "r2__XCH"}), picked),
            kFirstHeading + kSecondHeading +
                "  (MeasGroup 0 is weak determined.)\n"
                "  r1__NET\n"
                "  r2__XCH\n");
  EXPECT_EQ(picked, (std::vector<int>{2, 0, 1}));
}

TEST(LinstatAdvice, TheWeakDirectionsComeFirst) {
  // Rank 1: column 2 peaks at row 1 (b) and column 1 at row 2 (c), and both lie past the rank, so
  // they go under the first heading; column 0 then gives row 0 (a) under the second.
  const LaGenMatDouble V = mat({{1, 0, 0}, {0, 0.6, 0.8}, {0, -0.8, 0.6}});
  std::vector<int> picked;
  EXPECT_EQ(identifiabilityAdvice(V, 1, names({"a", "b", "c"}), picked),
            kFirstHeading + "  b\n  c\n" + kSecondHeading + "  a\n");
  EXPECT_EQ(picked, (std::vector<int>{1, 2, 0}));
}

TEST(LinstatAdvice, TiesGoToTheLowestRowAndAZeroColumnTakesRowZeroAgain) {
  // Column 2: rows 0 and 1 tie (|-0.5| = 0.5), row 0 wins. Column 1: only
  // row 0 is non-zero, and it is picked; every remaining entry is 0, so row
  // 0 is taken again. Column 0: row 1 or 2 tie, row 1 wins.
  const LaGenMatDouble V = mat({{0, 1, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0}});
  std::vector<int> picked;
  // With rank 0 every pick falls under the first heading, and the second heading is left out
  // because nothing would stand under it.
  EXPECT_EQ(identifiabilityAdvice(V, 0, names({"a", "b", "c"}), picked),
            kFirstHeading + "  a\n  a\n  b\n");
  EXPECT_EQ(picked, (std::vector<int>{0, 0, 1}));
}

TEST(LinstatAdvice, NoParameterGivesTheFirstHeadingAlone) {
  // picked starts non-empty to show that it is cleared rather than appended to.
  std::vector<int> picked{7};
  EXPECT_EQ(identifiabilityAdvice(LaGenMatDouble(0, 0), 0, {}, picked), kFirstHeading);
  EXPECT_TRUE(picked.empty());
}

TEST(LinstatMatlab, FreeFluxNames) {
  struct Case {
    const char* name;
    const char* matlab;
  } cases[] = {
      {"r1__NET", "r1_{NET}"}, {"out_a__XCH", "out_{_XCH}"}, {"v_NET", "v_{}"},
      {"fu", "_{}"},           {"a_b_c", "a_{c}"},
  };
  // The expected forms keep the text before the first "_" and put in braces the text after the
  // second "_", so out_a__XCH, whose second "_" is at index 5, gives "_XCH"; with one "_" the
  // braces stay empty, and with none the front is empty too.
  for (const Case& c : cases) EXPECT_EQ(str(matlabFluxName(c.name)), c.matlab) << c.name;
}

TEST(LinstatMatlab, MeasurementNamesCountRepeatsOfTheirFirstPart) {
  // The number counts repeats of the part before "$" and restarts when that part changes, so the
  // last D is #1 again; in the second list the text before "=" is kept, and "mw" gives an empty
  // line.
  EXPECT_EQ(measurementNamesSection(names({"D:$1x", "E:$010", "E:$110", "E:$011", "D:$x1"}),
                                    names({"out_co2=0.7+-0.05;", "mw"})),
            "%MessNamen\nD:#1\nE:#1\nE:#2\nE:#3\nD:#1\nout_co2\n\n\n");
  // A first name without "$" has the empty part, which counts as a repeat of
  // the (empty) line before.
  EXPECT_EQ(measurementNamesSection(names({"A:a2", "B:b1", "$1"}), {}),
            "%MessNamen\n#2\n#3\n#4\n\n");
  // Two empty lists leave only the heading and the closing blank line.
  EXPECT_EQ(measurementNamesSection({}, {}), "%MessNamen\n\n");
}

TEST(LinstatMatlab, SystemMatrixSectionTakesTheFreeFluxColumns) {
  const LaGenMatDouble S = mat({{1, -0.5, 7}, {0.25, 2e-7, 8}});
  // Only the first 2 columns are written, tab-separated, one row per line, and 2e-7 appears as
  // 2e-07.
  EXPECT_EQ(systemMatrixSection(S, 2), "%X\n1\t-0.5\n0.25\t2e-07\n\n");
  // With zero columns each of the two rows still writes an empty line.
  EXPECT_EQ(systemMatrixSection(S, 0), "%X\n\n\n\n");
  EXPECT_EQ(systemMatrixSection(LaGenMatDouble(0, 2), 2), "%X\n\n");
}

TEST(LinstatMatlab, VectorSections) {
  // The values of both vectors follow one another, each followed by two spaces, and one blank line
  // closes the section.
  EXPECT_EQ(vectorSection("%S\n", vec({0.0004, 1}), vec({0.0025})),
            "%S\n0.0004  \n1  \n0.0025  \n\n");
  EXPECT_EQ(vectorSection("%a\n", vec({0.5})), "%a\n0.5  \n\n");
}

TEST(LinstatMeasurements, VariancesAndWeights) {
  // The variances are the diagonals of the two matrices in order: 4 and 0.25, then 0.01.
  const LaVectorDouble v = measurementVariances(mat({{4, 1}, {1, 0.25}}), mat({{0.01}}));
  ASSERT_EQ(v.size(), 3);
  EXPECT_EQ(v(0), 4);
  EXPECT_EQ(v(1), 0.25);
  EXPECT_EQ(v(2), 0.01);
  EXPECT_EQ(measurementVariances(LaGenMatDouble(), LaGenMatDouble()).size(), 0);

  // Each row is divided by the root of its variance: row 0 by 2 gives 1 and -2, row 1 by 0.5 gives
  // 2 and 0, and row 2 by 0.1 gives 3 and 1 up to rounding.
  const LaGenMatDouble Sw = weightedSystemMatrix(mat({{2, -4}, {1, 0}, {0.3, 0.1}}), v);
  EXPECT_EQ(Sw(0, 0), 1);
  EXPECT_EQ(Sw(0, 1), -2);
  EXPECT_EQ(Sw(1, 0), 2);
  EXPECT_EQ(Sw(1, 1), 0);
  EXPECT_NEAR(Sw(2, 0), 3, 1e-12);
  EXPECT_NEAR(Sw(2, 1), 1, 1e-12);
}

TEST(LinstatParameters, FreeFluxesThenTheScaledGroupsFromOne) {
  // Four parameters are the two free-flux names followed by groups numbered from 1 for the two
  // that remain.
  const std::vector<String> p = parameterNames(names({"w__NET", "v__XCH"}), 4);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(str(p[1]), "v__XCH");
  EXPECT_EQ(str(p[2]), "Scaling_Factor_Group 1");
  EXPECT_EQ(str(p[3]), "Scaling_Factor_Group 2");
  EXPECT_EQ(parameterNames(names({}), 0).size(), 0u);
}

// The first element that is not finite, columns one after the other, with the
// names of its row and column; "" for a finite matrix.
TEST(LinstatNonFinite, TheFirstElementIsNamed) {
  const std::vector<String> rows = names({"A:a", "mw"});
  const std::vector<String> cols = names({"w__NET", "Scaling_Factor_Group 1"});
  // In the second case, -NAN at (1,0) comes before the infinity at (0,1) because columns are read
  // one after another, and the expected text shows it as nan.
  struct Case {
    LaGenMatDouble M;
    std::string expected;
  } cases[] = {
      {mat({{1, 2}, {3, 4}}), ""},
      {mat({{1, INFINITY}, {-NAN, 4}}),
       "The weighted system matrix holds nan at the measurement 'mw' and the parameter "
       "'w__NET': it is not finite and cannot be analysed.\n"},
      {mat({{1, -INFINITY}, {2, NAN}}),
       "The weighted system matrix holds -inf at the measurement 'A:a' and the parameter "
       "'Scaling_Factor_Group 1': it is not finite and cannot be analysed.\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        nonFiniteReport("weighted system matrix", c.M, "measurement", rows, "parameter", cols),
        c.expected);
  // An empty matrix holds no element to report, so the result is "".
  EXPECT_EQ(
      nonFiniteReport("Fisher matrix", LaGenMatDouble(0, 0), "parameter", {}, "parameter", {}), "");
}

TEST(LinstatDeviations, TheDeviationsThatAreNotANumberAreNamed) {
  const std::vector<String> params = names({"w__NET", "Scaling_Factor_Group 1"});
  const std::vector<String> fluxes = names({"v", "w"});
  // Parameters are named first, then fluxes with (net) or (xch), in flux order; a -NAN counts,
  // while an infinity does not.
  struct Case {
    std::vector<double> param, net, xch;
    std::string expected;
  } cases[] = {
      {{0.1, 2}, {0.1, 0}, {0, INFINITY}, ""},  // an infinite deviation is a number
      {{NAN, 2},
       {0.1, -NAN},
       {NAN, 0},
       "linstat: the deviation is not a number for the parameters w__NET and for the fluxes v "
       "(xch), w (net); the Fisher matrix is singular or nearly so.\n"},
      {{NAN, NAN},
       {0, 0},
       {0, 0},
       "linstat: the deviation is not a number for the parameters w__NET, Scaling_Factor_Group 1; "
       "the Fisher matrix is singular or nearly so.\n"},
      {{1, 2},
       {NAN, 0},
       {0, 0},
       "linstat: the deviation is not a number for the fluxes v (net); the Fisher matrix is "
       "singular or nearly so.\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nanDeviationReport("linstat", params, c.param, fluxes, c.net, c.xch), c.expected);
}

}  // namespace
