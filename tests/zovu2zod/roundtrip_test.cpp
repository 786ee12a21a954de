// Round trips: FTBL files checked by the checker and converted to FLX text,
// the text stripped of white space and parsed by the FLX layer, then built
// into a network model. A
// clean model of our own that uses every block, and the E. coli model of the
// shared data (read where it lies; skipped when it is absent).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chkftbl/chkftbl.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/Regex_gpp.h"
#include "tests/misc/ecolidir.h"
#include "tests/misc/testutil.h"
#include "tests/zovu2zod/zovu2zod_test_util.h"
#include "zovu2zod/zovu2zod.h"

using zovutest::str;

namespace {

// An FTBL file converted to FLX text, and that text parsed.
struct RoundTrip {
  std::string flx;      // the written text
  std::string error;    // the FLX parser's error text
  std::string stdout_;  // what the writer printed
  FLXData data;
};

// The file passes every check (no error and no warning line), then the
// checked block model and the checker's atom counts are converted.
void convertAndParse(const std::string& file, RoundTrip& rt) {
  FTBLReader reader(String(file.c_str()));
  CHKFTBL checker(reader.read());
  ASSERT_EQ(checker.check_all(), 1) << str(checker.errorMessages());
  ASSERT_EQ(str(checker.errorMessages()), "");
  ASSERT_EQ(str(checker.warningMessages()), "");
  testing::internal::CaptureStdout();
  String text = ZOVU2ZOD().convertToFLXData(checker.ftblData(), checker.metabolites());
  rt.stdout_ = testing::internal::GetCapturedStdout();
  rt.flx = str(text);
  text.gsub(RXwhite, "");
  FLXError err;
  rt.data = FLXData(text, err);
  rt.error = str(err.errorText());
}

std::string dataPath(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/zovu2zod/" + name;
}

std::vector<std::string> names(const FLXFree& free) {
  std::vector<std::string> v;
  for (int i = 0; i < free.noOfFree(); ++i) v.push_back(str(free.freeFlux(i).freeFluxName()));
  return v;
}

// One term list as "f*name" items, for comparisons.
template <class Item>
std::string terms(const Item& item) {
  std::ostringstream os;
  for (int i = 0; i < item.noOfFluxes(); ++i)
    os << (i ? " " : "") << item.factor(i) << "*" << str(item.flux(i));
  return os.str();
}

std::string cumTerms(const FLXCumMeas& m) {
  std::ostringstream os;
  for (int i = 0; i < m.noOfParameters(); ++i)
    os << (i ? " " : "") << m.factor(i) << "*" << str(m.parameter(i));
  os << " = " << m.value() << " +- " << m.deviation();
  return os.str();
}

// The cumomer groups of a metabolite's METAMEASUREMENT, each as its name and
// its entries.
std::vector<std::string> measuredGroups(const FLXMetabolite& meta) {
  std::vector<std::string> v;
  const FLXCumomers& cum = meta.metaMeas().cumomers();
  for (int g = 0; g < cum.noOfCumMeasGroups(); ++g) {
    const FLXCumMeasGroup& group = cum.cumMeasGroup(g);
    std::string line = str(group.cumMeasGroupName()) + ":";
    for (int e = 0; e < group.noOfCumMeass(); ++e) line += " [" + cumTerms(group.cumMeas(e)) + "]";
    v.push_back(line);
  }
  return v;
}

class RoundTripTest : public fluxtest::TempDirTest {};

}  // namespace

TEST_F(RoundTripTest, CleanModelWithEveryBlock) {
  RoundTrip rt;
  convertAndParse(dataPath("roundtrip.ftbl"), rt);
  ASSERT_EQ(rt.error, "") << rt.flx;
  EXPECT_EQ(rt.stdout_, "");
  const FLXData& flx = rt.data;

  EXPECT_EQ(str(flx.project().name()), "roundtrip");
  EXPECT_EQ(str(flx.project().comment()), "everyblock,once");
  EXPECT_EQ(flx.equations().noOfEquations(), 10);

  // Free fluxes with their ranges and weights.
  const FLXFree& netFree = flx.netFluxes().free();
  EXPECT_EQ(names(netFree), (std::vector<std::string>{"co2in__NET", "mae__NET"}));
  const FLXFreeFlux& co2in = netFree.freeFlux(0);
  EXPECT_EQ(str(co2in.variableName()), "co2in");
  EXPECT_DOUBLE_EQ(co2in.value(), 0.2);
  EXPECT_EQ(co2in.stepFlag(), 2);
  EXPECT_EQ(co2in.noOfSteps(), 20);
  EXPECT_DOUBLE_EQ(co2in.lowerBound(), 0);
  EXPECT_DOUBLE_EQ(co2in.upperBound(), 2);
  EXPECT_DOUBLE_EQ(co2in.edWeight(), 0.5);
  const FLXFreeFlux& mae = netFree.freeFlux(1);
  EXPECT_EQ(mae.stepFlag(), 1);
  EXPECT_DOUBLE_EQ(mae.step(), 0.05);
  EXPECT_DOUBLE_EQ(mae.upperBound(), 1);
  EXPECT_DOUBLE_EQ(mae.edWeight(), 1);
  const FLXFree& xchFree = flx.xchFluxes().free();
  EXPECT_EQ(names(xchFree), (std::vector<std::string>{"ana__XCH"}));
  EXPECT_EQ(xchFree.freeFlux(0).stepFlag(), 0);
  EXPECT_DOUBLE_EQ(xchFree.freeFlux(0).value(), 0.1);

  // Constraints: the constrained fluxes, then the equalities.
  const FLXConstraints& netC = flx.netFluxes().constraints();
  ASSERT_EQ(netC.noOfConstraints(), 2);
  EXPECT_EQ(terms(netC.constraint(0)), "1*upt");
  EXPECT_DOUBLE_EQ(netC.constraint(0).value(), 0.9);
  EXPECT_EQ(terms(netC.constraint(1)), "0.5*pdh -1*cs");
  const FLXConstraints& xchC = flx.xchFluxes().constraints();
  ASSERT_EQ(xchC.noOfConstraints(), 4);
  EXPECT_EQ(terms(xchC.constraint(2)), "1*cs");
  EXPECT_EQ(terms(xchC.constraint(3)), "1*ace -1*pdh");

  // Inequalities, small bounds included (written without an exponent).
  const FLXInequalities& netI = flx.netFluxes().inequalities();
  ASSERT_EQ(netI.noOfInequalities(), 3);
  EXPECT_EQ(terms(netI.inequality(0)), "1*mae");
  EXPECT_EQ(netI.inequality(0).flag(), FLXInequality::GE);
  EXPECT_EQ(terms(netI.inequality(1)), "1*co2in 0.5*mae");
  EXPECT_EQ(netI.inequality(1).flag(), FLXInequality::LE);
  EXPECT_DOUBLE_EQ(netI.inequality(1).value(), 2);
  EXPECT_EQ(terms(netI.inequality(2)), "1*pdh");
  EXPECT_DOUBLE_EQ(netI.inequality(2).value(), 1e-05);
  const FLXInequalities& xchI = flx.xchFluxes().inequalities();
  ASSERT_EQ(xchI.noOfInequalities(), 2);
  EXPECT_DOUBLE_EQ(xchI.inequality(0).value(), 1e-06);
  EXPECT_EQ(xchI.inequality(1).flag(), FLXInequality::LE);

  // Flux measurements (a deviation written with an exponent reads back).
  const FLXFluxMeas& fm = flx.netFluxes().fluxMeas();
  ASSERT_EQ(fm.noOfMeasurements(), 2);
  EXPECT_EQ(str(fm.measurement(1).variableName()), "cit_out");
  EXPECT_DOUBLE_EQ(fm.measurement(1).value(), 0.3);
  EXPECT_DOUBLE_EQ(fm.measurement(1).deviation(), 2e-05);

  // Pools: the inputs in block order, then the measured metabolites by name.
  const FLXPools& pools = flx.pools();
  std::vector<std::string> poolNames;
  for (int i = 0; i < pools.noOfMetabolites(); ++i)
    poolNames.push_back(str(pools.metabolite(i).name()));
  EXPECT_EQ(poolNames,
            (std::vector<std::string>{"Glc_in", "CO2_in", "AcCoA", "Ace", "Cit", "OAA", "Pyr"}));
  const FLXMetabolite& glc = pools.metabolite(0);
  EXPECT_TRUE(glc.hasSimulation());
  EXPECT_EQ(glc.simulation().isotopomers().noOfIsotopomers(), 2);
  EXPECT_EQ(measuredGroups(pools.metabolite(2)),
            (std::vector<std::string>{"g2: [1*$x1 = 0.5 +- 0.02]"}));
  EXPECT_EQ(measuredGroups(pools.metabolite(3)),
            (std::vector<std::string>{"Fraction_1~2: [1*$00 = 0.6 +- 0.01] [1*$01 1*$10 = 0.3 +- "
                                      "0.01] [1*$11 = 0.1 +- 0.01]"}));
  EXPECT_EQ(measuredGroups(pools.metabolite(4)),
            (std::vector<std::string>{"Peak_2: [1*$010xxx = 0.3 +- 0.01] [1*$110xxx 1*$011xxx = "
                                      "0.2 +- 0.01] [1*$111xxx = 0.1 +- 0.01]"}));
  EXPECT_EQ(measuredGroups(pools.metabolite(5)),
            (std::vector<std::string>{
                "Fraction_1,3~4: [1*$0x00 = 0.5 +- 0.01] [1*$0x01 1*$0x10 1*$1x00 = 0.3 +- 0.01] "
                "[1*$0x11 1*$1x01 1*$1x10 = 0.15 +- 0.01] [1*$1x11 = 0.05 +- 0.01]"}));
  EXPECT_EQ(measuredGroups(pools.metabolite(6)),
            (std::vector<std::string>{"1: [1*$1xx = 0.35 +- 0.01] [1*$x1x 1*$xx1 = 0.2 +- 0.01]"}));

  // The network model builds from it.
  MMFdbData model;
  FLXError err;
  FLXData parsed = rt.data;
  model.parse(parsed, err);
  EXPECT_EQ(str(err.errorText()), "");
  EXPECT_EQ(model.fluxNameVect().size(), 10u);
  EXPECT_EQ(model.fluxFreeDim(), 3);
  // The groups 1, g2, Peak_2 and the two fragments, with 2, 1, 3, 3 and 4 values.
  EXPECT_EQ(model.cumMeasGroupSizeVect(), (std::vector<int>{1, 3, 3, 4, 2}));
  EXPECT_EQ(model.cumMeasVect().size(), 13);
}

TEST_F(RoundTripTest, EcoliModel) {
  const std::string ecoli = fluxtest::ecoliFile("ecoli.ftbl");
  if (!std::filesystem::exists(ecoli)) GTEST_SKIP() << fluxtest::ecoliAbsent(ecoli);
  RoundTrip rt;
  convertAndParse(ecoli, rt);
  ASSERT_EQ(rt.error, "");
  EXPECT_EQ(rt.stdout_, "");
  const FLXData& flx = rt.data;
  EXPECT_EQ(flx.equations().noOfEquations(), 102);
  // Every inequality reads back with its bound exactly,
  // the small lower bounds included.
  FTBLReader reader(String(ecoli.c_str()));
  const FTBLData ftbl(reader.read());
  const FTBLNetInequalities& ftblIneq = ftbl.inequalities().netInequalities();
  const FLXInequalities& flxIneq = flx.netFluxes().inequalities();
  ASSERT_EQ(flxIneq.noOfInequalities(), ftblIneq.noOfNetInequalities());
  for (int i = 0; i < flxIneq.noOfInequalities(); ++i) {
    const double bound = ftblIneq.netInequality(i).value();
    EXPECT_EQ(flxIneq.inequality(i).value(), bound) << i;
    EXPECT_EQ(str(flxIneq.inequality(i).flux(0)),
              str(ftblIneq.netInequality(i).formula().parameter(0)));
  }
  EXPECT_EQ(flx.netFluxes().constraints().noOfConstraints(), 21 + 10);
  // Exchange constraints: the constrained exchange fluxes and the equalities.
  const FTBLIndependentXchFluxes& xch = ftbl.independentFluxes().independentXchFluxes();
  int constrained = 0;
  for (int i = 0; i < xch.noOfIndependentFluxes(); ++i)
    constrained += xch.independentFlux(i).fluxFlag() == "C" ? 1 : 0;
  EXPECT_EQ(flx.xchFluxes().constraints().noOfConstraints(),
            constrained + ftbl.equalities().xchEqualities().noOfXchEqualities());
  EXPECT_EQ(flx.netFluxes().free().noOfFree(), 23);
  EXPECT_EQ(flx.xchFluxes().free().noOfFree(), 13);
  EXPECT_EQ(flx.netFluxes().fluxMeas().noOfMeasurements(), 4);
  // 11 input pools, then the 10 measured amino acids.
  EXPECT_EQ(flx.pools().noOfMetabolites(), 21);
  int groups = 0, values = 0;
  for (int i = 0; i < flx.pools().noOfMetabolites(); ++i) {
    const FLXCumomers& cum = flx.pools().metabolite(i).metaMeas().cumomers();
    groups += cum.noOfCumMeasGroups();
    for (int g = 0; g < cum.noOfCumMeasGroups(); ++g) values += cum.cumMeasGroup(g).noOfCumMeass();
  }
  EXPECT_EQ(groups, 24);
  EXPECT_EQ(values, 116);

  MMFdbData model;
  FLXError err;
  FLXData parsed = rt.data;
  model.parse(parsed, err);
  EXPECT_EQ(str(err.errorText()), "");
  EXPECT_EQ(model.fluxNameVect().size(), 102u);
  EXPECT_EQ(model.fluxFreeDim(), 36);
  EXPECT_EQ(model.fluxMeasVect().size(), 4);
  // Every fragment is a measurement group of its own, also the two
  // fragments 2~5 of Glu that share their name.
  EXPECT_EQ(model.cumMeasGroupSizeVect().size(), 24u);
  EXPECT_EQ(model.cumMeasVect().size(), 116);
}

// Values and factors that the default format would write with an exponent,
// and a zero factor on a later term, read back as written in the FTBL file.
TEST(RoundTripBodies, ConstraintAndInequalityNumbersReadBack) {
  zovutest::FtblText t;
  t.netFluxes = "\t\tr1\tC\t2500000\n\t\tr2\tC\t0.00001\n";
  t.netEqualities = "\t\t1e-07\tr1+0.00001*r2+0*r3-1234567*r4\n";
  t.netInequalities = "\t\t0.000001\t<=\tr1+0*r2\n\t\t3e+08\t>=\t0.0025r3\n";
  const FTBLData d = t.data();
  const ZOVU2ZOD z;
  String constraints = z.convertToFLXNetFluxesConstraints(
      d.independentFluxes().independentNetFluxes(), d.equalities().netEqualities());
  String inequalities = z.convertToFLXNetFluxesInequalities(d.inequalities().netInequalities());
  constraints.gsub(RXwhite, "");
  inequalities.gsub(RXwhite, "");

  FLXError err;
  const FLXConstraints c(constraints, err);
  ASSERT_EQ(str(err.errorText()), "") << str(constraints);
  ASSERT_EQ(c.noOfConstraints(), 3);
  EXPECT_EQ(c.constraint(0).value(), 2500000);
  EXPECT_EQ(c.constraint(1).value(), 0.00001);
  EXPECT_EQ(terms(c.constraint(2)), "1*r1 1e-05*r2 0*r3 -1.23457e+06*r4");
  EXPECT_EQ(c.constraint(2).factor(3), -1234567);
  EXPECT_EQ(c.constraint(2).value(), 1e-07);

  const FLXInequalities iq(inequalities, err);
  ASSERT_EQ(str(err.errorText()), "") << str(inequalities);
  ASSERT_EQ(iq.noOfInequalities(), 2);
  EXPECT_EQ(terms(iq.inequality(0)), "1*r1 0*r2");
  EXPECT_EQ(iq.inequality(0).value(), 0.000001);
  EXPECT_EQ(terms(iq.inequality(1)), "0.0025*r3");
  EXPECT_EQ(iq.inequality(1).value(), 300000000);
}
