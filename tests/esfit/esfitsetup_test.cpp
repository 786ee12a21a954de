// The set-up of esfit: the refused counts and radius, the bounds and general
// rows from the flux inequalities over the free fluxes, the constraint
// function on the general rows, and the start population.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "esfit/esfitoptions.h"
#include "esfit/freefluxbounds.h"
#include "esfit/notsimpleconstraints.h"
#include "esfit/startpopulation.h"
#include "random/mt19937ar.h"
#include "random/rand.h"

namespace {

// M (rows of n values) and b of M x >= b.
LaGenMatDouble matrix(const std::vector<std::vector<double>>& rows, int n) {
  // Builds a rows.size() by n matrix, copying entry j of row i into M(i, j); every row must hold
  // at least n values, and shorter rows are read past their end.
  LaGenMatDouble M(static_cast<int>(rows.size()), n);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < n; ++j) M(static_cast<int>(i), j) = rows[i][static_cast<std::size_t>(j)];
  return M;
}

LaVectorDouble vect(const std::vector<double>& x) {
  LaVectorDouble v(static_cast<int>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) v(static_cast<int>(i)) = x[i];
  return v;
}

// Wraps the values in the Vector type that conFcn and startPopulation take, sized from x and
// filled from x.data().
Vector<double> params(const std::vector<double>& x) {
  return Vector<double>(static_cast<int>(x.size()), x.data());
}

// Each negative count or radius adds its own line, in the order -np, -nc, -ng, -vr, and an empty
// string means the options are accepted. The last case shows that a non-finite smoothing factor is
// reported alone, even though the other four values are negative too.
TEST(EsfitOptions, NegativeCountsAndRadiusAreRefusedEachInALine) {
  const struct {
    int np, nc, ng;
    double vr, alpha;
    const char* err;
  } cases[] = {
      {0, 2, 1000, 0.1, 0.0, ""},
      {3, 0, 0, 0.0, 0.5, ""},
      {-1, 2, 1000, 0.1, 0.0, "esfit: the number of parents (-np) must not be negative: -1\n"},
      {0, -2, 1000, 0.1, 0.0,
       "esfit: the number of childs per parent (-nc) must not be negative: -2\n"},
      {0, 2, -3, 0.1, 0.0, "esfit: the number of generations (-ng) must not be negative: -3\n"},
      {0, 2, 1000, -0.5, 0.0, "esfit: the variation radius (-vr) must not be negative: -0.5\n"},
      {-4, -1, -2, -1e-3, 0.0,
       "esfit: the number of parents (-np) must not be negative: -4\n"
       "esfit: the number of childs per parent (-nc) must not be negative: -1\n"
       "esfit: the number of generations (-ng) must not be negative: -2\n"
       "esfit: the variation radius (-vr) must not be negative: -0.001\n"},
      // A negative smoothing factor acts as its size; a refused one is said
      // alone.
      {3, 0, 0, 0.0, -0.5, ""},
      {-4, -1, -2, -1e-3, INFINITY,
       "esfit: the smoothing factor (-a) must be a finite number: inf\n"},
  };
  for (const auto& c : cases) {
    EsfitOptions o;
    o.noOfParents = c.np;
    o.noOfChilds = c.nc;
    o.noOfGenerations = c.ng;
    o.variation = c.vr;
    o.alpha = c.alpha;
    // The program name passed in becomes the prefix of every refusal line.
    EXPECT_EQ(o.refusal("esfit"), c.err);
  }
}

// parents() returns -np, or the number of free fluxes when -np is 0; the refusal fires once
// parents times childs exceeds INT_MAX. For example, INT_MAX / 2 = 1073741823 times 2 gives
// 2147483646, which fits, while 1073741824 times 2 gives 2147483648, one past the limit. With -np
// 0, one free flux makes 1 · INT_MAX, which fits, and two make 2 · INT_MAX, which does not.
TEST(EsfitOptions, AGenerationOfChildsMustFitAnInt) {
  const struct {
    int np, nc, freeFluxes;
    const char* err;
  } cases[] = {
      {INT_MAX, 1, 3, ""},
      {INT_MAX / 2, 2, 3, ""},
      {5, 0, 3, ""},
      {0, INT_MAX, 1, ""},  // -np 0: one parent per free flux
      {INT_MAX / 2 + 1, 2, 3,
       "esfit: 1073741824 parents with 2 childs each make more childs than one "
       "generation can hold (2147483647)\n"},
      {0, INT_MAX, 2,
       "esfit: 2 parents with 2147483647 childs each make more childs than one "
       "generation can hold (2147483647)\n"},
  };
  for (const auto& c : cases) {
    EsfitOptions o;
    o.noOfParents = c.np;
    o.noOfChilds = c.nc;
    EXPECT_EQ(o.parents(c.freeFluxes), c.np == 0 ? c.freeFluxes : c.np);
    EXPECT_EQ(o.populationRefusal("esfit", c.freeFluxes), c.err) << c.np << " " << c.nc;
  }
}

// A row with exactly one nonzero coefficient c in column j gives a bound on x_j at b/c: an upper
// bound when c < 0 and a lower bound when c > 0. That bound is then moved 1e-14 into the feasible
// side. Row 0 gives x0 <= -3 / -1 = 3, stored as 3 - 1e-14, and row 1 gives x1 >= 1 / 2 = 0.5,
// stored as 0.5 + 1e-14.
TEST(FreeFluxBounds, RowsOfOneFreeFluxBecomeBoundsMovedInwards) {
  // x0 <= 3 (-x0 >= -3), x1 >= 0.5 (2 x1 >= 1), x0 + x1 >= 1 (general),
  // x2 unbounded.
  const LaGenMatDouble M = matrix({{-1, 0, 0}, {0, 2, 0}, {1, 1, 0}}, 3);
  std::ostringstream out;
  const FreeFluxBounds bounds = freeFluxBounds(M, vect({-3, 1, 1}), 3, out);
  // The comparisons are exact: the stored bound is the margin-shifted value, and
  // ±1.7976931348623e+308 marks a side without a bound.
  EXPECT_EQ(bounds.maxp[0], 3.0 - 1e-14);
  EXPECT_LT(bounds.maxp[0], 3.0);
  EXPECT_EQ(bounds.minp[0], -1.7976931348623e+308);
  EXPECT_EQ(bounds.minp[1], 0.5 + 1e-14);
  EXPECT_GT(bounds.minp[1], 0.5);
  EXPECT_EQ(bounds.maxp[1], 1.7976931348623e+308);
  EXPECT_EQ(bounds.maxp[2], 1.7976931348623e+308);
  EXPECT_EQ(bounds.minp[2], -1.7976931348623e+308);
  // The row indices refer to M, so row 2, with two nonzero entries, is the only one kept for
  // conFcn.
  EXPECT_EQ(bounds.notSimpleConstrRows, std::vector<long>{2});
  // Each row prints whether it is simple, the column of its last nonzero entry and that entry. The
  // printed Maxp shows 3 rather than 3 - 1e-14 because the stream uses six significant digits.
  EXPECT_EQ(out.str(),
            "simple: 1 flxIdx: 0 val: -1\n"
            "simple: 1 flxIdx: 1 val: 2\n"
            "simple: 0 flxIdx: 1 val: 1\n"
            "\nMaxp:\n3 1.79769e+308 1.79769e+308 \n"
            "Minp:\n-1.79769e+308 0.5 -1.79769e+308 \n"
            "\n");
}

// A later row whose bound is tighter replaces the stored bound outright, with the margin applied.
// A looser later row still moves the stored bound inwards by another 1e-14. For example, with b =
// (-3, -5), 3 - 1e-14 is set first, and then 5 loses but takes a further 1e-14 off. With b = (-5,
// -3), 5 - 1e-14 is replaced by 3 - 1e-14.
TEST(FreeFluxBounds, EverySimpleRowAddsTheMargin) {
  // Two upper bounds of x0, 3 and 5, and two lower bounds, 1 and -1, each
  // pair in both orders.
  const struct {
    std::vector<std::vector<double>> M;
    std::vector<double> b;
    double maxp, minp;
  } cases[] = {
      {{{-1}, {-1}}, {-3, -5}, (3.0 - 1e-14) - 1e-14, -1.7976931348623e+308},
      {{{-1}, {-1}}, {-5, -3}, 3.0 - 1e-14, -1.7976931348623e+308},
      {{{1}, {1}}, {1, -1}, 1.7976931348623e+308, (1.0 + 1e-14) + 1e-14},
      {{{1}, {1}}, {-1, 1}, 1.7976931348623e+308, 1.0 + 1e-14},
      {{{-4}, {2}}, {-8, 2}, 2.0 - 1e-14, 1.0 + 1e-14},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    // One free flux, so each two-row matrix is a single column.
    const FreeFluxBounds bounds = freeFluxBounds(matrix(c.M, 1), vect(c.b), 1, out);
    EXPECT_EQ(bounds.maxp[0], c.maxp) << c.b[0] << " " << c.b[1];
    EXPECT_EQ(bounds.minp[0], c.minp) << c.b[0] << " " << c.b[1];
    EXPECT_TRUE(bounds.notSimpleConstrRows.empty());
  }
}

// With zero rows, no row is read: every flux keeps both unbounded markers, no general rows are
// collected, and only the bound tables are printed.
TEST(FreeFluxBounds, WithoutInequalitiesEveryFluxIsUnbounded) {
  std::ostringstream out;
  const FreeFluxBounds bounds = freeFluxBounds(LaGenMatDouble(0, 2), LaVectorDouble(0), 2, out);
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(bounds.maxp[j], 1.7976931348623e+308);
    EXPECT_EQ(bounds.minp[j], -1.7976931348623e+308);
  }
  EXPECT_TRUE(bounds.notSimpleConstrRows.empty());
  EXPECT_EQ(out.str(),
            "\nMaxp:\n1.79769e+308 1.79769e+308 \nMinp:\n-1.79769e+308 -1.79769e+308 \n\n");
}

// A row of only zeros has no nonzero entry, so it is not simple and becomes a general row. Row 0
// prints column 0 with value 0. Row 2 prints column 1 with value -2, the entry last met in row 1.
// Row 1 itself, -2 x1 >= -1, gives x1 <= 0.5.
TEST(FreeFluxBounds, ARowWithoutEntriesIsGeneralAndShowsTheLastEntryMet) {
  const LaGenMatDouble M = matrix({{0, 0}, {0, -2}, {0, 0}}, 2);
  std::ostringstream out;
  const FreeFluxBounds bounds = freeFluxBounds(M, vect({-1, -1, 0}), 2, out);
  EXPECT_EQ(bounds.notSimpleConstrRows, (std::vector<long>{0, 2}));
  EXPECT_EQ(bounds.maxp[1], 0.5 - 1e-14);
  // Only the per-row lines before the bound tables are compared.
  EXPECT_EQ(out.str().substr(0, out.str().find("\nMaxp")),
            "simple: 0 flxIdx: 0 val: 0\n"
            "simple: 1 flxIdx: 1 val: -2\n"
            "simple: 0 flxIdx: 1 val: -2\n");
}

// conFcn writes to standard output.
struct ConFcnCall {
  // The value conFcn returned, and everything it printed to standard output during the call.
  int result;
  std::string out;
};

// conFcn takes a non-const Vector reference, so the values are first copied into a local Vector.
// Standard output is captured around the single call.
ConFcnCall callConFcn(const std::vector<double>& x) {
  Vector<double> v = params(x);
  testing::internal::CaptureStdout();
  const int result = conFcn(v);
  return {result, testing::internal::GetCapturedStdout()};
}

TEST(ConFcn, WithoutGeneralRowsEveryPointPasses) {
  std::ostringstream out;
  // The listed rows of M and b are stored in shared state that conFcn later reads. An empty row
  // list clears that state, and the stored matrix and vector are echoed to the stream.
  setNotSimpleConstraints(LaGenMatDouble(0, 2), LaVectorDouble(0), {}, out);
  EXPECT_EQ(out.str(), "\n notSimpleConstrMat:\n\n\n notSimpleConstrVect:\n\n");
  // With no stored rows, conFcn returns 1 even for 1e300, and it prints only its heading and the
  // point.
  const ConFcnCall call = callConFcn({1e300, -7});
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.out, "Test der Constraints: 1e+300 -7 \n");
}

// conFcn works out b - M x over the stored rows and rejects the point with -1 when any entry is
// positive; an entry of exactly 0, a point on a boundary, passes. For (0, 3): 1 - 3 = -2 passes,
// but -2 - (-3) = 1 rejects.
TEST(ConFcn, APointOutsideAGeneralRowIsRejectedOneOnItsBoundaryPasses) {
  // Rows 1 and 3 of M x >= b are general: x0 + x1 >= 1 and x0 - x1 >= -2.
  const LaGenMatDouble M = matrix({{1, 0}, {1, 1}, {0, -1}, {1, -1}}, 2);
  std::ostringstream out;
  // Only rows 1 and 3 are copied, so the stored matrix has two rows and index 1 of the stored
  // vector is b[3].
  setNotSimpleConstraints(M, vect({0, 1, -5, -2}), {1, 3}, out);
  EXPECT_EQ(out.str(),
            "\n notSimpleConstrMat:\n1  1  \n1  -1  \n\n"
            "\n notSimpleConstrVect:\n1  \n-2  \n\n");
  EXPECT_EQ(notSimpleConstrMat().size(0), 2);
  EXPECT_EQ(notSimpleConstrVect()(1), -2);

  const struct {
    std::vector<double> x;
    int result;
  } cases[] = {
      {{2, 1}, 1},      // inside both
      {{0.5, 0.5}, 1},  // on x0 + x1 = 1
      {{0, 2}, 1},      // on both boundaries
      {{0.5, 0.25}, -1}, {{0, 3}, -1}, {{-5, 0}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(callConFcn(c.x).result, c.result) << c.x[0] << " " << c.x[1];

  // For (0.5, 0.25): 1 - 0.75 = 0.25 and -2 - 0.25 = -2.25. The positive first entry is what
  // rejects the point.
  EXPECT_EQ(callConFcn({0.5, 0.25}).out,
            "Test der Constraints: 0.5 0.25 \n\nIneqality:\n0.25  \n-2.25  \n\n");
  // The stored rows outlive the test, so they are cleared to keep later conFcn calls unaffected.
  setNotSimpleConstraints(LaGenMatDouble(0, 2), LaVectorDouble(0), {}, out);
}

// With a population of one, the single individual is the start vector itself. It is kept although
// 5 lies above maxp 1 and -3 below minp 0, the null constraint is never called, and nothing is
// printed.
TEST(StartPopulation, OneParentIsTheModelFileAsItStands) {
  std::ostringstream out;
  testing::internal::CaptureStdout();
  const std::vector<Model<double>> marr =
      startPopulation(params({1, 1}), params({0, 0}), nullptr, vect({5, -3}), 1, 0.1, out);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(out.str(), "");
  ASSERT_EQ(marr.size(), 1u);
  // Neither clipped nor tested.
  EXPECT_EQ(marr[0][0], 5);
  EXPECT_EQ(marr[0][1], -3);
}

// Rejects points whose first parameter lies above 1.5, counting its calls.
int calls = 0;
int belowOneAndAHalf(Vector<double>& v) {
  ++calls;
  return v[0] <= 1.5 ? 1 : -1;
}

// Individual 0 is the start (1, 0). Individuals 1 to 39 are drawn, each writes one "update:" line,
// and each calls the constraint at least once.
TEST(StartPopulation, IndividualsLieInTheBoundsAroundTheStartAndPassTheConstraint) {
  const Vector<double> maxp = params({2, 10}), minp = params({0, -10});
  // A fixed seed makes the draws repeatable, so they can be replayed below after reseeding with
  // the same value.
  init_genrand(4711);
  std::ostringstream out;
  testing::internal::CaptureStdout();
  calls = 0;
  const std::vector<Model<double>> marr =
      startPopulation(maxp, minp, belowOneAndAHalf, vect({1, 0}), 40, 0.4, out);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(marr.size(), 40u);
  // At least one constraint call for each of the 39 drawn individuals.
  EXPECT_GE(calls, 39);
  std::string lines;
  for (int i = 1; i < 40; ++i) lines += "\nupdate: " + std::to_string(i) + "\n";
  EXPECT_EQ(out.str(), lines);

  // The same draws as the program takes them: two deviates per individual
  // of standard deviation sqrt(10·0.4) = 2. A point that the bounds and the
  // constraint accept as drawn is taken as it is.
  init_genrand(4711);
  // Number of individuals whose values equal their replayed deviates, and the sum of squares of
  // the second deviate, which gives a spread estimate.
  int asDrawn = 0;
  double spread = 0;
  for (int i = 1; i < 40; ++i) {
    const Model<double>& m = marr[static_cast<std::size_t>(i)];
    EXPECT_LE(m[0], 1.5);
    EXPECT_GE(m[0], 0);
    EXPECT_LE(m[1], 10);
    EXPECT_GE(m[1], -10);
    const double d0 = box_muller_randn() * 2.0;
    const double d1 = box_muller_randn() * 2.0;
    // The drawn point is accepted when x0 = 1 + d0 lies in [0, 1.5], the upper limit set by
    // belowOneAndAHalf inside maxp 2, and x1 = d1 lies in [-10, 10].
    if (1 + d0 >= 0 && 1 + d0 <= 1.5 && std::fabs(d1) <= 10) {
      ++asDrawn;
      EXPECT_EQ(m[0], 1 + d0) << i;
      EXPECT_EQ(m[1], d1) << i;
    }
    spread += d1 * d1;
  }
  // The root mean square of the 39 second deviates should lie near the standard deviation of 2.
  EXPECT_GT(asDrawn, 5);
  EXPECT_NEAR(std::sqrt(spread / 39), 2.0, 0.8);
}

// With radius 0, the start 3 lies above maxp 1. Individual 0 keeps the 3 unchanged, while
// individuals 1 and 2 are clipped to 1.
TEST(StartPopulation, AZeroRadiusCopiesTheStartClippedToTheBounds) {
  std::ostringstream out;
  testing::internal::CaptureStdout();
  const std::vector<Model<double>> marr =
      startPopulation(params({1}), params({0}), nullptr, vect({3}), 3, 0.0, out);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(marr[0][0], 3);
  EXPECT_EQ(marr[1][0], 1);
  EXPECT_EQ(marr[2][0], 1);
}

}  // namespace
