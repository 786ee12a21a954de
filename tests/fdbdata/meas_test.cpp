// Measurement matrices: pool sizes, atom labels, isotopomers, fluxes and
// cumomer groups, with their values, names and covariances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "qnyutil/sparse3dmatrix.h"
#include "tests/fdbdata/cum_test_util.h"
#include "tests/fdbdata/fdbdata_test_access.h"

using namespace cumtest;
using Access = MMFdbDataTestAccess;

namespace {

// One stored element of a sparse matrix as row, column, plane and value, so that 2D and 3D
// matrices can be compared with EXPECT_EQ as plain vectors; 2D elements always get plane 0.
struct Entry {
  int row;
  int col;
  int plane;
  double val;
  // Values are compared exactly, so the tests write variances as the same product the code would
  // form, e.g. 0.2 * 0.2, which as a double need not equal the literal 0.04.
  bool operator==(const Entry& o) const {
    return row == o.row && col == o.col && plane == o.plane && val == o.val;
  }
};

// Lets gtest print a mismatching element as (row,col,plane: value).
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "(" << e.row << "," << e.col << "," << e.plane << ": " << e.val << ")";
}

// Walks elements in storage order 0 to getNoOfElem()-1, so an expected vector fixes the order of
// insertion as well as the set; two elements at the same position stay two entries rather than
// being summed.
std::vector<Entry> entries(const QNY_SparseMatrix& s) {
  std::vector<Entry> out;
  for (QNY_LongWord n = 0; n < s.getNoOfElem(); ++n) {
    out.push_back({s.getRowNo(n), s.getColNo(n), 0, s.getVal(n)});
  }
  return out;
}

// Same walk as the 2D version, taking the plane number from the 3D matrix.
std::vector<Entry> entries(const QNY_Sparse3DMatrix& s) {
  std::vector<Entry> out;
  for (QNY_LongWord n = 0; n < s.getNoOfElem(); ++n) {
    out.push_back({s.getRowNo(n), s.getColNo(n), s.getPlaneNo(n), s.getVal(n)});
  }
  return out;
}

// Converts each name through str so name vectors compare and print as std::string.
std::vector<std::string> strs(const std::vector<String>& v) {
  std::vector<std::string> out;
  for (const String& s : v) out.push_back(str(s));
  return out;
}

// The pools of kInputPools plus a METAMEASUREMENT block for one metabolite.
std::string withMeasurement(const std::string& meta, const std::string& block) {
  // Appends one metabolite definition after the pools, e.g. withMeasurement("B", "SIZE:=1;") gives
  // kInputPools followed by B:={METAMEASUREMENT:={SIZE:=1;};};, so a single measurement can be
  // tested without a fixture file.
  return std::string(kInputPools) + meta + ":={METAMEASUREMENT:={" + block + "};};";
}

// All 23 flags read through Access::flag; the first test expects every one of them to be 1 even
// when nothing is measured.
const char* const kAllMeasurementFlags[] = {
    "poolMeasMatr",     "poolMeasVect",         "poolMeasNameVect",     "poolMeasCovMatr",
    "atomMeasMatr",     "atomMeasVect",         "atomMeasNameVect",     "atomMeasCovMatr",
    "isoMeasMatr",      "isoMeasVect",          "isoMeasNameVect",      "isoMeasCovMatr",
    "fluxMeasMatr",     "fluxMeasVect",         "fluxMeasNameVect",     "fluxMeasCovMatr",
    "cumMeasNameVect",  "cumMeasGroupNameVect", "cumMeasGroupSizeVect", "cumMeasVect",
    "cumMeasMatrScale", "cumMeasMatrNonScale",  "cumMeasCovMatr"};

}  // namespace

TEST(Measurements, NoMeasurementsLeaveEmptyMatricesAndSetEveryFlag) {
  const std::unique_ptr<Built> b = buildFromText(flxText(kEquations, kInputPools));
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // Each flag is streamed into the failure message so a failing flag is named.
  for (const char* flag : kAllMeasurementFlags) EXPECT_EQ(Access::flag(m, flag), 1) << flag;
  for (const QNY_SparseMatrix& s :
       {m.poolMeasMatr(), m.poolMeasCovMatr(), m.atomMeasMatr(), m.atomMeasCovMatr(),
        m.isoMeasMatr(), m.isoMeasCovMatr(), m.fluxMeasCovMatr(), m.cumMeasMatrNonScale(),
        m.cumMeasCovMatr()}) {
    EXPECT_EQ(s.rows(), 0);
    EXPECT_EQ(s.cols(), 0);
    EXPECT_EQ(s.getNoOfElem(), 0u);
  }
  EXPECT_EQ(m.fluxMeasMatr().rows(), 0);
  // The flux matrix keeps its 10 columns, forward and backward of each flux, even with no rows,
  // while the other matrices shrink to 0 by 0.
  EXPECT_EQ(m.fluxMeasMatr().cols(), 10);
  EXPECT_EQ(m.cumMeasMatrScale().rows(), 0);
  // With no scaled group the 3D matrix has no planes at all.
  EXPECT_EQ(m.cumMeasMatrScale().planes(), 0);
  for (const LaVectorDouble& v :
       {m.poolMeasVect(), m.atomMeasVect(), m.isoMeasVect(), m.fluxMeasVect(), m.cumMeasVect()}) {
    EXPECT_EQ(v.size(), 0);
  }
  EXPECT_TRUE(m.poolMeasNameVect().empty());
  EXPECT_TRUE(m.cumMeasGroupNameVect().empty());
  EXPECT_TRUE(m.cumMeasGroupSizeVect().empty());
  EXPECT_TRUE(m.measuredFluxIdxs().empty());
}

TEST(Measurements, PoolSizes) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // D (inner position 2) comes first in POOLS, then B (position 0)
  EXPECT_EQ(m.poolMeasMatr().rows(), 2);
  EXPECT_EQ(m.poolMeasMatr().cols(), 3);
  // Row r is the r-th pool measurement and its column is the metabolite's index, so D gives column
  // 2 and B column 0.
  EXPECT_EQ(entries(m.poolMeasMatr()), std::vector<Entry>({{0, 2, 0, 1.0}, {1, 0, 0, 1.0}}));
  EXPECT_EQ(values(m.poolMeasVect()), std::vector<double>({1.5, 2.5}));
  EXPECT_EQ(strs(m.poolMeasNameVect()), std::vector<std::string>({"D", "B"}));
  EXPECT_EQ(m.poolMeasCovMatr().rows(), 2);
  // Each variance is the given deviation squared, placed on the diagonal at the measurement's own
  // row.
  EXPECT_EQ(entries(m.poolMeasCovMatr()),
            std::vector<Entry>({{0, 0, 0, 0.2 * 0.2}, {1, 1, 0, 0.1 * 0.1}}));
}

TEST(Measurements, AtomLabels) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  EXPECT_EQ(m.atomMeasMatr().rows(), 1);
  EXPECT_EQ(m.atomMeasMatr().cols(), 6);
  // One label measurement sets a single 1.0 in the atom column it names.
  EXPECT_EQ(entries(m.atomMeasMatr()), std::vector<Entry>({{0, 1, 0, 1.0}}));
  EXPECT_EQ(values(m.atomMeasVect()), std::vector<double>({0.4}));
  EXPECT_EQ(strs(m.atomMeasNameVect()), std::vector<std::string>({"lb"}));
  EXPECT_EQ(entries(m.atomMeasCovMatr()), std::vector<Entry>({{0, 0, 0, 0.05 * 0.05}}));

  // D's atom 3 is entry 3 + 2 of the atom vector; an unnamed label gets an empty name
  const std::unique_ptr<Built> d =
      buildFromText(flxText(kEquations, withMeasurement("D", "LABELS:={D#3=0.7+-0.1;};")));
  ASSERT_TRUE(!d->err) << str(d->err.errorText());
  // The column is the metabolite's atom offset plus the atom number, 3 + 2 = 5 for D#3.
  EXPECT_EQ(entries(d->model.atomMeasMatr()), std::vector<Entry>({{0, 5, 0, 1.0}}));
  EXPECT_EQ(strs(d->model.atomMeasNameVect()), std::vector<std::string>({""}));
}

TEST(Measurements, Isotopomers) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // ib := 0.5#01 - #10 + 2#01: the later term of 01 replaces the earlier one
  EXPECT_EQ(m.isoMeasMatr().rows(), 2);
  EXPECT_EQ(m.isoMeasMatr().cols(), 14);
  // The replaced term for 01 is stored after the #10 term, so a repeat removes the earlier element
  // and appends the new one instead of overwriting it in place.
  EXPECT_EQ(entries(m.isoMeasMatr()),
            std::vector<Entry>({{0, 2, 0, -1.0}, {0, 1, 0, 2.0}, {1, 3, 0, 1.0}}));
  EXPECT_EQ(values(m.isoMeasVect()), std::vector<double>({0.1, 0.3}));
  EXPECT_EQ(strs(m.isoMeasNameVect()), std::vector<std::string>({"ib", "ic"}));
  // a measurement without deviation has an explicit 0.0 on the diagonal
  EXPECT_EQ(entries(m.isoMeasCovMatr()),
            std::vector<Entry>({{0, 0, 0, 0.0}, {1, 1, 0, 0.02 * 0.02}}));
}

TEST(Measurements, Fluxes) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // v2 (index 4), upg (1), v2 again; a measured value is a net flux, forward
  // (column j) minus backward (column 5 + j)
  EXPECT_EQ(m.fluxMeasMatr().rows(), 3);
  EXPECT_EQ(m.fluxMeasMatr().cols(), 10);
  // Each measurement row holds +1 at the forward column j and -1 at the backward column 5 + j: v2
  // at 4 and 9, upg at 1 and 6.
  EXPECT_EQ(entries(m.fluxMeasMatr()), std::vector<Entry>({{0, 4, 0, 1.0},
                                                           {0, 9, 0, -1.0},
                                                           {1, 1, 0, 1.0},
                                                           {1, 6, 0, -1.0},
                                                           {2, 4, 0, 1.0},
                                                           {2, 9, 0, -1.0}}));
  EXPECT_EQ(values(m.fluxMeasVect()), std::vector<double>({1.2, 0.7, 1.1}));
  EXPECT_EQ(strs(m.fluxMeasNameVect()), std::vector<std::string>({"mv2", "mupg", "mv2b"}));
  EXPECT_EQ(entries(m.fluxMeasCovMatr()),
            std::vector<Entry>({{0, 0, 0, 0.1 * 0.1}, {1, 1, 0, 0.2 * 0.2}, {2, 2, 0, 0.3 * 0.3}}));
  // The deviation vector keeps the deviations as given, while the covariance holds their squares.
  EXPECT_EQ(m.fluxMeasDevVect(), std::vector<double>({0.1, 0.2, 0.3}));
  // v2 is measured twice and upg once, in the order v2, upg, but the index list holds 1 and 4 once
  // each in ascending order.
  EXPECT_EQ(m.measuredFluxIdxs(), std::vector<long>({1, 4}));
}

TEST(Measurements, CumomerGroupsScaledAndUnscaled) {
  const std::unique_ptr<Built> b = buildFromFixture("cum_network.flx");
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  EXPECT_EQ(strs(m.cumMeasGroupNameVect()), std::vector<std::string>({"grp", "single"}));
  EXPECT_EQ(m.cumMeasGroupSizeVect(), std::vector<int>({2, 1}));
  // Each cumomer measurement name carries its metabolite as a prefix, as in D:m1.
  EXPECT_EQ(strs(m.cumMeasNameVect()), std::vector<std::string>({"D:m1", "D:m2", "B:$1x"}));
  EXPECT_EQ(values(m.cumMeasVect()), std::vector<double>({0.2, 0.1, 0.3}));

  // D (offset 6): $01x = +x1x - 11x, #12 = +11x; both rows in plane 0
  const QNY_Sparse3DMatrix scaled = m.cumMeasMatrScale();
  EXPECT_EQ(scaled.rows(), 3);
  EXPECT_EQ(scaled.cols(), 14);
  EXPECT_EQ(scaled.planes(), 1);
  // A column is the metabolite's offset plus the mask read as binary with x as 0, e.g. x1x gives 6
  // + 2 = 8 and 11x gives 6 + 6 = 12.
  EXPECT_EQ(entries(scaled),
            std::vector<Entry>({{0, 8, 0, 1.0}, {0, 12, 0, -1.0}, {1, 12, 0, 1.0}}));
  // B's single measurement $1x goes into the unscaled matrix
  EXPECT_EQ(m.cumMeasMatrNonScale().rows(), 3);
  EXPECT_EQ(m.cumMeasMatrNonScale().cols(), 14);
  // Rows are numbered across both matrices: B's measurement is row 2 and rows 0 and 1 stay empty
  // here, so both matrices have 3 rows.
  EXPECT_EQ(entries(m.cumMeasMatrNonScale()), std::vector<Entry>({{2, 2, 0, 1.0}}));
  // no covariance entry for the measurement without deviation
  EXPECT_EQ(m.cumMeasCovMatr().rows(), 3);
  EXPECT_EQ(entries(m.cumMeasCovMatr()),
            std::vector<Entry>({{0, 0, 0, 0.02 * 0.02}, {2, 2, 0, 0.01 * 0.01}}));
  // the deviations as given, 0 for the one without
  EXPECT_EQ(m.cumMeasDevVect(), std::vector<double>({0.02, 0.0, 0.01}));
}

TEST(Measurements, EachScaledGroupTakesThePlaneAfterTheLast) {
  const std::unique_ptr<Built> b = buildFromText(
      flxText(kEquations, withMeasurement("D",
                                          "CUMOMERS:={a:={$1xx=1;$x1x=1;};u:={$xx1=1;};"
                                          "c:={x:=$100+2$1xx=1;y:=-0.5#3=1;z:=#1=1;};};")));
  ASSERT_TRUE(!b->err) << str(b->err.errorText());
  const MMFdbData& m = b->model;
  // Group sizes follow the order of the groups in the text: a has 2, u 1 and c 3 measurements.
  EXPECT_EQ(m.cumMeasGroupSizeVect(), std::vector<int>({2, 1, 3}));
  // The groups a and c take planes 0 and 1, while the one-member group u takes none, as with
  // single above.
  EXPECT_EQ(m.cumMeasMatrScale().planes(), 2);
  // $100 = +1xx - 1x1 - 11x + 111; with 2$1xx the entries at 1xx add up to 3
  EXPECT_EQ(entries(m.cumMeasMatrScale()), std::vector<Entry>({{0, 10, 0, 1.0},
                                                               {1, 8, 0, 1.0},
                                                               {3, 10, 1, 1.0},
                                                               {3, 11, 1, -1.0},
                                                               {3, 12, 1, -1.0},
                                                               {3, 13, 1, 1.0},
                                                               {3, 10, 1, 2.0},
                                                               {4, 7, 1, -0.5},
                                                               {5, 10, 1, 1.0}}));
  // u's $xx1 lands at 6 + 1 = 7 in row 2, between a's rows 0 and 1 and c's rows 3 to 5.
  EXPECT_EQ(entries(m.cumMeasMatrNonScale()), std::vector<Entry>({{2, 7, 0, 1.0}}));
  // No measurement here has a deviation, so the covariance has no elements yet still one row per
  // measurement.
  EXPECT_EQ(m.cumMeasCovMatr().getNoOfElem(), 0u);
  EXPECT_EQ(m.cumMeasCovMatr().rows(), 6);
}

TEST(Measurements, CumomerMeasurementsOfOtherMetabolitesArePassedOver) {
  // an output metabolite with CUMOMERS only: the pool and atom steps refuse
  // its METAMEASUREMENT first, so the cumomer step is run on its own here
  const std::unique_ptr<Built> b = buildFromText(flxText(kEquations, kInputPools));
  ASSERT_TRUE(!b->err);
  FLXError flxErr;
  FLXData flx(
      String(flxText(kEquations, withMeasurement("E", "CUMOMERS:={g:={$1xx=1;};};")).c_str()),
      flxErr);
  ASSERT_TRUE(!flxErr);
  MMFdbData m = b->model;
  // The flag is cleared first so that finding it at 1 afterwards shows the step itself ran to the
  // end.
  Access::setFlag(m, "cumMeasMatrScale", 0);
  FLXError err;
  Access::runStep(m, "parse_cumMeasMatrScale", flx, err);
  EXPECT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(Access::flag(m, "cumMeasMatrScale"), 1);
  // E's group is skipped without an error and no group is recorded.
  EXPECT_TRUE(m.cumMeasGroupNameVect().empty());
}

TEST(Measurements, Messages) {
  struct Case {
    std::string pools;
    std::string fluxMeas;
    const char* message;
    const char* clearFlag;
  };
  const Case cases[] = {
      {withMeasurement("E", "SIZE:=1+-0.1;"), "",
       "POOLS.E.MEASUREMENT isn't used, it's outer Metabolite.", "poolMeasMatr"},
      {withMeasurement("B", "SIZE:=1;"), "", "POOLS.B.MEASUREMENT SIZE has no deviation.",
       "poolMeasMatr"},
      {withMeasurement("B", "LABELS:={B#0=0.5+-0.1;};"), "",
       "POOLS.B.LABELS has illegal index B#0.", "atomMeasMatr"},
      {withMeasurement("B", "LABELS:={B#3=0.5+-0.1;};"), "",
       "POOLS.B.LABELS has illegal index B#3.", "atomMeasMatr"},
      {withMeasurement("B", "LABELS:={B=0.5+-0.1;};"), "", "POOLS.B.LABELS has illegal index B.",
       "atomMeasMatr"},
      {withMeasurement("B", "LABELS:={B#2=0.5;};"), "", "POOLS.B.LABELS has no variation in B#2.",
       "atomMeasMatr"},
      {withMeasurement("B", "ISOTOPOMERS:={#011=0.5;};"), "",
       "In POOLS:B:MEASUREMENT:ISOTOPOMERS the parameter #011 is not valid (check size)!",
       "isoMeasVect"},
      {withMeasurement("B", "ISOTOPOMERS:={#01+#1=0.5;};"), "",
       "In POOLS:B:MEASUREMENT:ISOTOPOMERS the parameter #1 is not valid (check size)!",
       "isoMeasVect"},
      {kInputPools, "m:=w=1+-0.1;", "NETFLUXES.MEASUREMENTS.m: w is an undefined Flux.",
       "fluxMeasMatr"},
      {withMeasurement("D", "CUMOMERS:={g:={$01=1;};};"), "",
       "In POOLS:D:MEASUREMENT:CUMOMER the parameter $01is not valid (check size)!",
       "cumMeasMatrScale"},
      {withMeasurement("D", "CUMOMERS:={g:={#0=1;};};"), "",
       "In POOLS:D:MEASUREMENT:CUMOMER the parameter #0is not valid (check size)!",
       "cumMeasMatrScale"},
      {withMeasurement("D", "CUMOMERS:={g:={#14=1;};};"), "",
       "In POOLS:D:MEASUREMENT:CUMOMER the parameter #14is not valid (check size)!",
       "cumMeasMatrScale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case adds the option CALC_UNMARKED_INPUT_ISO=1 and its own flux measurement text to the
    // same equations.
    const std::unique_ptr<Built> b =
        buildFromText(flxText(kEquations, c.pools, "CALC_UNMARKED_INPUT_ISO=1;", c.fluxMeas));
    EXPECT_EQ(str(b->err.errorText()), c.message);
    // The step that rejected the input leaves its own flag at 0, so an error does not mark its
    // result as built.
    EXPECT_EQ(Access::flag(b->model, c.clearFlag), 0);
  }
}

TEST(Measurements, MessagesOfMetabolitesOutsideTheInnerList) {
  // each step on its own, with the same pools: an output metabolite with
  // labels and isotopomer measurements
  const std::unique_ptr<Built> base = buildFromText(flxText(kEquations, kInputPools));
  ASSERT_TRUE(!base->err);
  FLXError flxErr;
  FLXData flx(String(flxText(kEquations, withMeasurement("E",
                                                         "LABELS:={E#1=0.5+-0.1;};"
                                                         "ISOTOPOMERS:={#001=0.5;};"))
                         .c_str()),
              flxErr);
  ASSERT_TRUE(!flxErr);
  struct Case {
    const char* step;
    const char* flag;
    const char* message;
  };
  const Case cases[] = {
      {"parse_atomMeasMatr", "atomMeasMatr",
       "POOLS.E.LABELS aren't used, metabolite is not inner metabolite"},
      {"parse_isoMeasVect", "isoMeasVect", "In POOLS:E Mesurements of Isotopomers not used !!"},
  };
  for (const Case& c : cases) {
    // A fresh model with only the metabolite names and atom counts copied in, and their two flags
    // set, so each step runs against just the metabolite list from the base model.
    MMFdbData m;
    Access::setFlag(m, "metaNameVect", 1);
    Access::setFlag(m, "isoFractVect", 1);
    Access::metaNameVect(m) = base->model.metaNameVect();
    Access::metaNoOfAtomsVect(m) = base->model.metaNoOfAtomsVect();
    FLXError err;
    Access::runStep(m, c.step, flx, err);
    // E is not in the inner list, so both steps stop with a message and leave their flag at 0.
    EXPECT_EQ(str(err.errorText()), c.message);
    EXPECT_EQ(Access::flag(m, c.flag), 0);
  }
}

TEST(CumomerPatterns, SignedMasksOfAPattern) {
  const MMFdbData m;
  struct Case {
    const char* pattern;
    unsigned long len;
    std::vector<std::string> masks;
  };
  const Case cases[] = {
      {"$01x", 3, {"+x1x", "-11x"}},
      {"$1xX", 3, {"+1xX"}},
      {"$00", 2, {"+xx", "-x1", "-1x", "+11"}},
      {"#12", 3, {"+11x"}},
      {"#2", 3, {"+x1x"}},
      {"#313", 3, {"+1x1"}},
      {"#", 2, {"+xx"}},
      {"$01", 3, {}},
      {"$0111", 3, {}},
      {"", 3, {}},
      {"#0", 3, {}},
      {"#4", 3, {}},
      // ten atoms and more: single digits name atoms 1 to 9
      {"#19", 11, {"+1xxxxxxx1xx"}},
      {"#10", 11, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(strs(Access::CumMeasStringToCumStringList(m, String(c.pattern), c.len)), c.masks);
  }
}

TEST(CumomerPatterns, ZerosExpandFirstIntoAnyStateThenIntoTheLabelledState) {
  const MMFdbData m;
  // Each 0 becomes x with the sign kept and 1 with the sign flipped, so -10 gives -1x and +11.
  EXPECT_EQ(strs(Access::replaceZerosByCums(m, String("+0x"))),
            std::vector<std::string>({"+xx", "-1x"}));
  EXPECT_EQ(strs(Access::replaceZerosByCums(m, String("-10"))),
            std::vector<std::string>({"-1x", "+11"}));
  // k zeros give 2^k masks, 8 for three zeros; the leftmost zero changes slowest, giving four
  // masks with x in front and then four with 1.
  EXPECT_EQ(
      strs(Access::replaceZerosByCums(m, String("+000"))),
      std::vector<std::string>({"+xxx", "-xx1", "-x1x", "+x11", "-1xx", "+1x1", "+11x", "-111"}));
  // A mask without zeros comes back unchanged as a single entry.
  EXPECT_EQ(strs(Access::replaceZerosByCums(m, String("+1x1"))),
            std::vector<std::string>({"+1x1"}));
}
