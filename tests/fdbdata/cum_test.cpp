// Cumomer bases and conversions: the Kronecker builder, the base-change
// matrices, the input cumomer fractions, the conversions between isotopomer,
// cumomer and atom fractions, and the listings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "tests/fdbdata/cum_test_util.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

using namespace cumtest;
using Access = MMFdbDataTestAccess;

// A full parse writes feqm_whole.m into the working directory: every test
// of the suite runs in a fresh temporary one.
using CumomerFractions = fluxtest::TempDirTest;

namespace {

// One stored element of a sparse matrix, as its row, column and value; the helpers below compare
// these in storage order.
struct Entry {
  int row;
  int col;
  double val;
};

// Walks storage indices 0 to getNoOfElem()-1, so the result keeps the matrix's own storage order,
// not row-major order. Two values entered at one position show up as two entries.
std::vector<Entry> entries(const QNY_SparseMatrix& s) {
  std::vector<Entry> out;
  for (QNY_LongWord n = 0; n < s.getNoOfElem(); ++n) {
    out.push_back({s.getRowNo(n), s.getColNo(n), s.getVal(n)});
  }
  return out;
}

// The sizes are checked first with ASSERT so that the loop never indexes past the shorter list.
// Values are compared exactly, which the small integer products in these tests allow.
void expectEntries(const QNY_SparseMatrix& s, const std::vector<Entry>& expected) {
  const std::vector<Entry> actual = entries(s);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].row, expected[i].row) << "entry " << i;
    EXPECT_EQ(actual[i].col, expected[i].col) << "entry " << i;
    EXPECT_EQ(actual[i].val, expected[i].val) << "entry " << i;
  }
}

}  // namespace

// a is 2x1 and b is 2x3, so the product is 4x3. An element a(i,j) times b(k,l) lands at row i*2+k
// and column j*3+l. For example, a(1,0)=2 times b(0,2)=5 gives 10 at row 2, column 2. The entries
// follow a's storage order on the outside and b's on the inside, which is why a(1,0) comes first.
TEST(CumomerBases, KroneckerProductPutsTheLeftFactorInTheMoreSignificantPart) {
  MMFdbData m;
  QNY_SparseMatrix a(2, 1);
  a.addValue_At(2.0, 1, 0);
  a.addValue_At(3.0, 0, 0);
  QNY_SparseMatrix b(2, 3);
  b.addValue_At(5.0, 0, 2);
  b.addValue_At(7.0, 1, 0);
  const QNY_SparseMatrix k = Access::buildNextDimensionBaseChange(m, a, b);
  EXPECT_EQ(k.rows(), 4);
  EXPECT_EQ(k.cols(), 3);
  expectEntries(k, {{2, 2, 10.0}, {3, 0, 14.0}, {0, 2, 15.0}, {1, 0, 21.0}});
}

// Order one gives M = [[1,1],[0,1]] and its inverse N = [[1,-1],[0,1]]. Order two is the Kronecker
// square of these, with 3*3 = 9 stored elements each, so no zeros are stored.
TEST(CumomerBases, OrdersOneAndTwo) {
  MMFdbData m;
  Access::buildIsoToCumMatr(m, 2);
  Access::buildCumToIsoMatr(m, 2);
  const std::vector<QNY_SparseMatrix>& M = Access::isoToCumBasesVect(m);
  const std::vector<QNY_SparseMatrix>& N = Access::cumToIsoBasesVect(m);
  ASSERT_EQ(M.size(), 2u);
  ASSERT_EQ(N.size(), 2u);
  expectEntries(M[0], {{0, 0, 1.0}, {0, 1, 1.0}, {1, 1, 1.0}});
  expectEntries(N[0], {{0, 0, 1.0}, {0, 1, -1.0}, {1, 1, 1.0}});
  EXPECT_EQ(M[1].getNoOfElem(), 9u);
  EXPECT_EQ(N[1].getNoOfElem(), 9u);
  const std::vector<std::vector<double>> m2 = {
      {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
  const std::vector<std::vector<double>> n2 = {
      {1, -1, -1, 1}, {0, 1, 0, -1}, {0, 0, 1, -1}, {0, 0, 0, 1}};
  EXPECT_EQ(denseRows(M[1]), m2);
  EXPECT_EQ(denseRows(N[1]), n2);
}

TEST(CumomerBases, ModelBuildsOneMatrixPerOrderUpToTheLargestAtomCount) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  EXPECT_EQ(b->model.maxLentghOfMolecules(), 3);
  EXPECT_EQ(b->model.maxLentghOfInnerMolecules(), 3);
  const std::vector<QNY_SparseMatrix>& M = Access::isoToCumBasesVect(b->model);
  const std::vector<QNY_SparseMatrix>& N = Access::cumToIsoBasesVect(b->model);
  ASSERT_EQ(M.size(), 3u);
  ASSERT_EQ(N.size(), 3u);
  // For order e+1 the matrices are 2^(e+1) square, with 3^(e+1) non-zeros. That gives 2, 4 and 8
  // rows with 3, 9 and 27 elements.
  long powerOf3 = 1;
  for (int e = 0; e < 3; ++e) {
    const int dim = 2 << e;
    powerOf3 *= 3;
    EXPECT_EQ(M[e].rows(), dim);
    EXPECT_EQ(M[e].cols(), dim);
    EXPECT_EQ(N[e].rows(), dim);
    EXPECT_EQ(static_cast<long>(M[e].getNoOfElem()), powerOf3);
    EXPECT_EQ(static_cast<long>(N[e].getNoOfElem()), powerOf3);
    // N(k) M(k) is the unit matrix, and no position of M(k) is entered twice
    const std::vector<std::vector<double>> dm = denseRows(M[e]);
    const std::vector<std::vector<double>> dn = denseRows(N[e]);
    for (int i = 0; i < dim; ++i) {
      for (int j = 0; j < dim; ++j) {
        double sum = 0.0;
        // All entries are small integers, so the product N(k)M(k) can be compared exactly with the
        // unit matrix.
        for (int l = 0; l < dim; ++l) sum += dn[i][l] * dm[l][j];
        EXPECT_EQ(sum, i == j ? 1.0 : 0.0) << "order " << e + 1 << " at " << i << "," << j;
        // Row i has a 1 exactly where the labelled bits of i are a subset of those of j. For
        // example, i=1 and j=3 give 1&3 = 1, so the entry is 1; i=2 and j=1 give 0, which is not
        // 2, so the entry is 0.
        EXPECT_EQ(dm[i][j], (j & i) == i ? 1.0 : 0.0);
      }
    }
  }
}

// With no atoms both base vectors stay empty, yet their flags are still set to 1, so the step
// counts as done.
TEST(CumomerBases, NoAtomsNoMatrices) {
  const std::unique_ptr<Built> b = buildFromText(flxText("", ""));
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  EXPECT_EQ(b->model.maxLentghOfMolecules(), 0);
  EXPECT_TRUE(Access::isoToCumBasesVect(b->model).empty());
  EXPECT_TRUE(Access::cumToIsoBasesVect(b->model).empty());
  EXPECT_EQ(Access::flag(b->model, "isoToCumBasesVect"), 1);
  EXPECT_EQ(Access::flag(b->model, "cumToIsoBasesVect"), 1);
}

// The second argument of EXPECT_DEATH is a regular expression matched against the assertion text
// that the run prints.
TEST(CumomerBasesDeathTest, OrdersAboveFifteenDoNotFitTheSparseIndices) {
  MMFdbData m;
  EXPECT_DEATH(Access::buildIsoToCumMatr(m, 16), "n <= kMaxBaseOrder");
  EXPECT_DEATH(Access::buildCumToIsoMatr(m, 16), "n <= kMaxBaseOrder");
}

TEST(CumomerConversions, OneMetabolite) {
  MMFdbData m;
  Access::buildIsoToCumMatr(m, 2);
  Access::buildCumToIsoMatr(m, 2);
  // Isotopomers are ordered 00, 01, 10, 11. Cumomer xx sums all four to 1.0, x1 is 0.3+0.2 = 0.5,
  // 1x is 0.0+0.2 = 0.2, and 11 is 0.2. The inverse gives the isotopomers back.
  const LaVectorDouble cum = m.isoToCum(laVector({0.5, 0.3, 0.0, 0.2}));
  expectNear(values(cum), {1.0, 0.5, 0.2, 0.2});
  expectNear(values(m.cumToIso(cum)), {0.5, 0.3, 0.0, 0.2});
  expectNear(values(m.isoToCum(laVector({0.25, 0.75}))), {1.0, 0.75});
}

TEST(CumomerConversions, VectorOfLengthOneIsItsOwnTransform) {
  const MMFdbData empty;
  // A model without base matrices still converts a vector of length one, returning it unchanged.
  EXPECT_EQ(values(empty.isoToCum(laVector({0.7}))), std::vector<double>({0.7}));
  EXPECT_EQ(values(empty.cumToIso(laVector({0.7}))), std::vector<double>({0.7}));
}

TEST(CumomerConversions, WholeVectorsMetaboliteByMetabolite) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // inner B (offset 0, 2 atoms), C (offset 4, 1 atom) and D (offset 6, 3 atoms)
  const std::vector<double> iso = {0.5, 0.3, 0.0, 0.2, 0.4, 0.6, 0.1,
                                   0.0, 0.2, 0.0, 0.3, 0.0, 0.0, 0.4};
  const LaVectorDouble cum = m.isoFractVectToCumFractVect(laVector(iso));
  // Each metabolite block is converted on its own. For D (isotopomers 0.1, 0, 0.2, 0, 0.3, 0, 0,
  // 0.4): xx1 is 0.4, x1x is 0.2+0.4 = 0.6, and 1xx is 0.3+0.4 = 0.7, and so on.
  expectNear(values(cum), {1.0, 0.5, 0.2, 0.2, 1.0, 0.6, 1.0, 0.4, 0.6, 0.4, 0.7, 0.4, 0.4, 0.4});
  expectNear(values(m.cumFractVectToIsoFractVect(cum)), iso);

  // inputs Ain (0), Cin (4), Gin (6)
  const std::vector<double> inIso = {0.5, 0.3, 0.0, 0.2, 0.4, 0.6, 0.1, 0.0, 0.6, 0.3};
  const LaVectorDouble inCum = m.isoInputFractVectToCumInputFractVect(laVector(inIso));
  // Gin's isotopomers 0.1, 0.0, 0.6, 0.3 give x1 = 0.3 and 1x = 0.6+0.3 = 0.9.
  expectNear(values(inCum), {1.0, 0.5, 0.2, 0.2, 1.0, 0.6, 1.0, 0.3, 0.9, 0.3});
  expectNear(values(m.cumInputFractVectToIsoInputFractVect(inCum)), inIso);
}

TEST(CumomerConversionsDeathTest, LengthMismatchEndsWithStatus2AndNoMessage) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  const LaVectorDouble tooLong(15);
  const LaVectorDouble tooShort(9);
  // The inner vectors of this model have 14 elements and the input vectors 10. A wrong length ends
  // the process with status 2, and the pattern "^$" requires stderr to be empty.
  EXPECT_EXIT(m.isoFractVectToCumFractVect(tooLong), ::testing::ExitedWithCode(2), "^$");
  EXPECT_EXIT(m.cumFractVectToIsoFractVect(tooLong), ::testing::ExitedWithCode(2), "^$");
  EXPECT_EXIT(m.isoInputFractVectToCumInputFractVect(tooShort), ::testing::ExitedWithCode(2), "^$");
  EXPECT_EXIT(m.cumInputFractVectToIsoInputFractVect(tooShort), ::testing::ExitedWithCode(2), "^$");
}

TEST(CumomerConversions, AtomFractionsFromIsotopomersAndFromCumomers) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  const LaVectorDouble iso =
      laVector({0.5, 0.3, 0.0, 0.2, 0.4, 0.6, 0.1, 0.0, 0.2, 0.0, 0.3, 0.0, 0.0, 0.4});
  // B: atom 1 labelled in 10, 11; atom 2 in 01, 11. C: its atom in 1. D: atom 1
  // in 1xx, atom 2 in x1x, atom 3 in xx1.
  const std::vector<double> atoms = {0.2, 0.5, 0.6, 0.7, 0.6, 0.4};
  // The atom fractions equal the order-one cumomers: B's 1x = 0.2 and x1 = 0.5, and D's 1xx = 0.7,
  // x1x = 0.6 and xx1 = 0.4. The leftmost atom is the high bit of the index.
  expectNear(values(m.isoFractVectToAtomFractVect(iso)), atoms);
  expectNear(values(m.cumFractVectToAtomFractVect(m.isoFractVectToCumFractVect(iso))), atoms);
}

TEST(CumomerListings, OneLinePerElement) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // A 6-element vector covers only B (4 elements) and C (2 elements). Each line reads name, tab,
  // mask, tab, value in %e form. In the cumomer masks each 0 of the binary index is shown as x.
  const LaVectorDouble v = laVector({1.0, 0.5, 0.2, 0.2, 1.0, 0.25});
  EXPECT_EQ(m.isoFractVectAsFormattedString(v),
            "B\t00\t1.000000e+00\n"
            "B\t01\t5.000000e-01\n"
            "B\t10\t2.000000e-01\n"
            "B\t11\t2.000000e-01\n"
            "C\t0\t1.000000e+00\n"
            "C\t1\t2.500000e-01\n");
  EXPECT_EQ(m.cumFractVectAsFormattedString(v),
            "B\txx\t1.000000e+00\n"
            "B\tx1\t5.000000e-01\n"
            "B\t1x\t2.000000e-01\n"
            "B\t11\t2.000000e-01\n"
            "C\tx\t1.000000e+00\n"
            "C\t1\t2.500000e-01\n");
  LaVectorDouble whole(14);
  // Element 11 of the whole vector is D's element 5 (offset 6), which is binary 101 and listed as
  // 1x1.
  whole(11) = 0.25;
  const std::string listing = m.cumFractVectAsFormattedString(whole);
  EXPECT_NE(listing.find("D\txxx\t0.000000e+00\nD\txx1"), std::string::npos) << listing;
  EXPECT_NE(listing.find("D\t1x1\t2.500000e-01\n"), std::string::npos) << listing;
}

TEST_F(CumomerFractions, InnerVectorHasTheIsotopomerLengthAndZeros) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  // The inner cumomer vector starts with the isotopomer vector's length of 14, all zero. The
  // output vector is empty, but its flag is still set.
  EXPECT_EQ(values(b->model.cumFractVect()), std::vector<double>(14, 0.0));
  EXPECT_EQ(b->model.cumOutputFractVect().size(), 0);
  EXPECT_EQ(Access::flag(b->model, "cumOutputFractVect"), 1);
}

TEST_F(CumomerFractions, InputCumomersWithAndWithoutCompletion) {
  // Ain: $01 = 0.3, $11 = 0.2 (isotopomers); Cin (#1 = 1) and Gin (#00 = 0.1,
  // #10 = 0.6, #11 = 0.3) have no CUMOMERS group and keep their isotopomers.
  const std::vector<double> mendedPart = {1.0, 1.0, 1.0, 0.3, 0.9, 0.3};
  const std::unique_ptr<Built> with = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!with->err) << str(with->err.errorText());
  std::vector<double> expected = {1.0, 0.5, 0.2, 0.2};
  expected.insert(expected.end(), mendedPart.begin(), mendedPart.end());
  // With completion, Ain's unlabelled isotopomer is set to 1 - 0.3 - 0.2 = 0.5, so the cumomers
  // are 1.0, 0.5, 0.2, 0.2.
  expectNear(values(with->model.cumInputFractVect()), expected);

  const std::unique_ptr<Built> without = buildFromFixture("cum_network_nocalc.flx");
  ASSERT_TRUE(!without->err) << str(without->err.errorText());
  // Without completion, the 00 isotopomer stays 0, so xx is only 0.3+0.2 = 0.5, and converting
  // back gives 0.0 for 00.
  expected = {0.5, 0.5, 0.2, 0.2};
  expected.insert(expected.end(), mendedPart.begin(), mendedPart.end());
  expectNear(values(without->model.cumInputFractVect()), expected);
  // the isotopomers behind the stored cumomers
  expectNear(
      values(with->model.cumInputFractVectToIsoInputFractVect(with->model.cumInputFractVect())),
      {0.5, 0.3, 0.0, 0.2, 0.0, 1.0, 0.1, 0.0, 0.6, 0.3});
  expectNear(values(without->model.cumInputFractVectToIsoInputFractVect(
                 without->model.cumInputFractVect())),
             {0.0, 0.3, 0.0, 0.2, 0.0, 1.0, 0.1, 0.0, 0.6, 0.3});
}

TEST_F(CumomerFractions, CompletionRule) {
  struct Case {
    const char* entries;
    const char* options;
    std::vector<double> iso;  // isotopomers of Ain behind the stored cumomers
  };
  // Worked cases: 1 - 0.3 - 0.2 = 0.5 replaces the given 0.4. With 0.5+0.5 the remainder is 0,
  // which is the given 00 value. With the later $11=0.3 overriding 0.4, the remainder is 1 - 0.9 -
  // 0.3 = -0.2. The factor 2 on $10 changes nothing, so 00 becomes 0.75.
  const Case cases[] = {
      // the given unlabelled value is replaced
      {"$00=0.4;$01=0.3;$11=0.2;", "CALC_UNMARKED_INPUT_ISO=1;", {0.5, 0.3, 0.0, 0.2}},
      {"$00=0.4;$01=0.3;$11=0.2;", "CALC_UNMARKED_INPUT_ISO=0;", {0.4, 0.3, 0.0, 0.2}},
      // exactly 1.0 stays as it is either way
      {"$00=0.5;$10=0.5;", "CALC_UNMARKED_INPUT_ISO=1;", {0.5, 0.0, 0.5, 0.0}},
      // the remainder is not range-tested; a later value of one mask wins
      {"$01=0.9;$11=0.4;$11=0.3;", "CALC_UNMARKED_INPUT_ISO=1;", {-0.2, 0.9, 0.0, 0.3}},
      // the coefficient is ignored
      {"2$10=0.25;", "CALC_UNMARKED_INPUT_ISO=1;", {0.75, 0.0, 0.25, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    SCOPED_TRACE(c.options);
    const std::unique_ptr<Built> b = buildFromText(flxText(
        kEquations,
        std::string("Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};CUMOMERS:={g:={") + c.entries +
            "};};};};Cin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};"
            "Gin:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};",
        c.options));
    ASSERT_TRUE(!b->err) << str(b->err.errorText());
    const LaVectorDouble iso =
        b->model.cumInputFractVectToIsoInputFractVect(b->model.cumInputFractVect());
    std::vector<double> ain = values(iso);
    // Ain has offset 0, so its four isotopomers are the first four elements of the input vector.
    ain.resize(4);
    expectNear(ain, c.iso, 1e-15);
  }
}

TEST_F(CumomerFractions, MessagesOfTheInputAndInnerSteps) {
  struct Case {
    const char* pools;
    const char* message;
  };
  const std::string cin = "Cin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};";
  const std::string gin = "Gin:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};";
  const std::string ain = "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};CUMOMERS:={";
  // Each malformed CUMOMERS group must give exactly this text and leave cumInputFractVect unset.
  // The missing spaces after the mask are part of the expected text.
  const Case cases[] = {
      {"g:={$01=1;};h:={$10=1;};", "In POOLS:Ain:SIMULATION:CUMOMERS we need exactly ONE Group"},
      {"g:={$01+$10=1;};",
       "In POOLS:Ain:SIMULATION Input Cumomer must be $010010 = 0.1, only one parameter allowed"},
      {"g:={$0x=1;};", "In POOLS:Ain:SIMULATION Cumomer $0xis wrong, only $010010 is allowed"},
      {"g:={#1=1;};", "In POOLS:Ain:SIMULATION Cumomer #1is wrong, only $010010 is allowed"},
      {"g:={$011=1;};", "In POOLS:Ain:SIMULATION Cumomer $011has wrong number of atoms"},
      {"g:={$01=0.5+-0.1;};",
       "In POOLS:Ain:SIMULATION Cumomer $01has useless variation, not allowed here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pools);
    const std::unique_ptr<Built> b =
        buildFromText(flxText(kEquations, ain + c.pools + "};};};" + cin + gin));
    EXPECT_EQ(str(b->err.errorText()), c.message);
    EXPECT_EQ(Access::flag(b->model, "cumInputFractVect"), 0);
  }

  // A CUMOMERS group on the inner metabolite D is refused, and the inner cumomer vector is left
  // unset.
  const std::unique_ptr<Built> inner = buildFromText(flxText(
      kEquations, std::string(kInputPools) + "D:={SIMULATION:={CUMOMERS:={g:={$000=1;};};};};"));
  EXPECT_EQ(str(inner->err.errorText()),
            "In POOLS:D:SIMULATION Cumomer information is useless for inner metabolites!");
  EXPECT_EQ(Access::flag(inner->model, "cumFractVect"), 0);
}

TEST_F(CumomerFractions, FullParseCompletesTheInputCumomersInTheSecondPass) {
  FLXError flxErr;
  FLXData flx(FLXReader(String(fixturePath("cum_network.flx").c_str())).read(), flxErr);
  ASSERT_TRUE(!flxErr) << str(flxErr.errorText());
  MMFdbData m;
  FLXError err;
  // A single pass sets the inner cumomers, the bases and the measurement scale. The input cumomers
  // are filled only by the second call of parseLoop, after which they match the completed values
  // from the CUMOMERS group.
  Access::parseLoop(m, flx, err);
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(Access::flag(m, "cumFractVect"), 1);
  EXPECT_EQ(Access::flag(m, "isoToCumBasesVect"), 1);
  EXPECT_EQ(Access::flag(m, "cumMeasMatrScale"), 1);
  EXPECT_EQ(Access::flag(m, "cumInputFractVect"), 0);
  Access::parseLoop(m, flx, err);
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(Access::flag(m, "cumInputFractVect"), 1);
  expectNear(values(m.cumInputFractVect()), {1.0, 0.5, 0.2, 0.2, 1.0, 1.0, 1.0, 0.3, 0.9, 0.3});
}
