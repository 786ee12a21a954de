// The network generator of the tests and benchmarks (tests/misc/netgen.h):
// its networks build into complete models of the promised size and content,
// their free fluxes fix one positive steady state, and a seed gives one text.
#include "tests/misc/netgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/solve.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavli.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

// A full parse writes feqm_whole.m into the working directory: every test
// of the suite runs in a fresh temporary one.
using NetworkGenerator = fluxtest::TempDirTest;

using fluxtest::GeneratedNetwork;
using fluxtest::NetGenOptions;

GeneratedNetwork generated(int reactions, std::uint32_t seed) {
  NetGenOptions o;
  o.reactions = reactions;
  o.seed = seed;
  return fluxtest::generateNetwork(o);
}

TEST_F(NetworkGenerator, ModelsOfTheGivenSizeWithEveryKindOfItem) {
  struct Case {
    int reactions;
    std::uint32_t seed;
  };
  for (const Case& c : std::vector<Case>{{2, 1}, {17, 3}, {100, 1}, {160, 7}}) {
    SCOPED_TRACE(std::to_string(c.reactions) + " reactions, seed " + std::to_string(c.seed));
    const GeneratedNetwork g = generated(c.reactions, c.seed);
    FLXError err;
    FLXData flx(String(g.text().c_str()), err);
    ASSERT_TRUE(!err) << err.errorText();
    MMFdbData m;
    m.parse(flx, err);
    ASSERT_TRUE(!err) << err.errorText();
    EXPECT_EQ(MMFdbDataTestAccess::noOfParsedFlags(m), 83);

    EXPECT_EQ(g.reactions, c.reactions);
    EXPECT_EQ(m.fluxNameVect().size(), static_cast<std::size_t>(c.reactions));
    EXPECT_EQ(m.metaNameVect().size(), static_cast<std::size_t>(g.innerMetabolites));
    EXPECT_EQ(m.metaInputNameVect().size(), static_cast<std::size_t>(g.inputMetabolites));
    EXPECT_EQ(m.metaOutputNameVect().size(), static_cast<std::size_t>(g.outputMetabolites));
    EXPECT_EQ(m.isoOffset().back(), g.innerIsotopomers);
    EXPECT_EQ(m.fluxNetLowVect().size(), g.freeNetFluxes);
    EXPECT_EQ(m.fluxXchLowVect().size(), g.freeXchFluxes);
    EXPECT_EQ(m.fluxMeasNameVect().size(), static_cast<std::size_t>(g.fluxMeasurements));
    EXPECT_EQ(m.cumMeasGroupNameVect().size(), static_cast<std::size_t>(g.cumomerGroups));
    const std::vector<long> atoms = m.metaNoOfAtomsVect();
    EXPECT_GE(*std::min_element(atoms.begin(), atoms.end()), 1);
    EXPECT_LE(*std::max_element(atoms.begin(), atoms.end()), 7);
    if (c.reactions >= 100) {
      EXPECT_GT(g.condensations, 0);
      EXPECT_GT(g.cleavages, 0);
      EXPECT_GT(g.freeXchFluxes, 0);
      EXPECT_GT(g.fluxMeasurements, 0);
      EXPECT_GT(g.cumomerGroups, 0);
      EXPECT_GT(m.isoTrans4DMatr().getNoOfElem(), 0u);
    }
  }
}

// The equality system at the free values has one solution: every net flux
// positive, every measured flux within 3 % of its simulated value.
TEST_F(NetworkGenerator, FreeFluxesFixAPositiveSteadyState) {
  const GeneratedNetwork g = generated(120, 5);
  FLXError err;
  FLXData flx(String(g.text().c_str()), err);
  MMFdbData m;
  m.parse(flx, err);
  ASSERT_TRUE(!err) << err.errorText();

  const LaGenMatDouble E = m.fluxEqualConstrMatr();
  const LaVectorDouble e = m.fluxEqualConstrVect();
  LaGenMatDouble x(e.size(), 1), b(e.size(), 1), lu;
  for (int i = 0; i < e.size(); ++i) b(i, 0) = e(i);
  LaVectorLongInt pivots;
  la_solve(E, x, b, lu, pivots, 0);

  const int n = static_cast<int>(m.fluxNameVect().size());
  for (int j = 0; j < n; ++j) EXPECT_GT(x(j, 0), 0.0) << m.fluxNameVect()[j];
  // Each measurement row: 1.0 at its flux's forward column, -1.0 at the
  // backward one (a net flux).
  const QNY_SparseMatrix meas = m.fluxMeasMatr();
  ASSERT_EQ(meas.getNoOfElem(), 2 * static_cast<QNY_LongWord>(g.fluxMeasurements));
  for (QNY_LongWord k = 0; k < meas.getNoOfElem(); k += 2) {
    ASSERT_EQ(meas.getRowNo(k + 1), meas.getRowNo(k));
    ASSERT_EQ(meas.getColNo(k + 1), meas.getColNo(k) + n);
    EXPECT_EQ(meas.getVal(k), 1.0);
    EXPECT_EQ(meas.getVal(k + 1), -1.0);
    const double simulated = x(meas.getColNo(k), 0);
    EXPECT_NEAR(m.fluxMeasVect()(meas.getRowNo(k)), simulated, 0.031 * simulated);
  }
}

TEST_F(NetworkGenerator, ASeedGivesOneText) {
  EXPECT_EQ(generated(100, 4).flx, generated(100, 4).flx);
  EXPECT_NE(generated(100, 4).flx, generated(100, 5).flx);
}

// The objective's benchmark network: groups of the given size (of distinct
// masks, as many as the metabolite has), and co-substrates that carry label;
// without these options the text is the one of the defaults.
TEST_F(NetworkGenerator, ScaledGroupsAndLabelledCoSubstrates) {
  NetGenOptions o;
  o.reactions = 80;
  o.cumomerMeasuredShare = 0.4;
  o.cumomersPerGroup = 6;
  o.labelledCoSubstrates = true;
  const GeneratedNetwork g = fluxtest::generateNetwork(o);
  FLXError err;
  FLXData flx(String(g.text().c_str()), err);
  MMFdbData m;
  m.parse(flx, err);
  ASSERT_TRUE(!err) << err.errorText();
  ASSERT_GT(g.cumomerGroups, 10);
  ASSERT_EQ(m.cumMeasGroupSizeVect().size(), static_cast<std::size_t>(g.cumomerGroups));
  std::size_t first = 0;
  for (int size : m.cumMeasGroupSizeVect()) {
    const std::string name = fluxtest::str(m.cumMeasNameVect()[first]);
    const String meta = name.substr(0, name.find(':')).c_str();
    const long k = std::find(m.metaNameVect().begin(), m.metaNameVect().end(), meta) -
                   m.metaNameVect().begin();
    ASSERT_LT(k, static_cast<long>(m.metaNameVect().size())) << name;
    EXPECT_EQ(size, std::min(6, (1 << m.metaNoOfAtomsVect()[static_cast<std::size_t>(k)]) - 1))
        << meta;
    first += static_cast<std::size_t>(size);
  }
  EXPECT_NE(g.flx.find("Xin"), std::string::npos);
  EXPECT_EQ(g.flx.find(" = 1 ; }"), std::string::npos);  // no unlabelled co-substrate

  NetGenOptions defaults;
  defaults.reactions = 80;
  defaults.cumomerMeasuredShare = 0.4;
  EXPECT_EQ(fluxtest::generateNetwork(defaults).flx.find("= 0.9 ;"), std::string::npos);
}

}  // namespace
