// NumericCumInp: the stages and their lists, the stage tensors, the flags and
// counters of cumFractVect, the trace, the input cumomers, copies; values and
// Jacobian against a dense LU solve of the same stage systems, against an
// isotopomer balance solved here without the model's tensors, against central
// differences, and the labelling checks (unlabelled, fully labelled, scaled
// fluxes); the adjoint row against the Jacobian; the reuse of the stage
// factorisations; a singular stage.
#include "cumnumeric/numcuminp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cumnumeric/dense_stage_solve.h"
#include "tests/cumnumeric/iso_balance.h"
#include "tests/cumnumeric/numeric_test_access.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

using Access = NumericTestAccess;
using numtest::IsoReaction;
using numtest::vec;

// A test network: its FLX text, its reactions as the isotopomer balance reads
// them, and the labelling of its inputs as isotopomer fractions by mask value.
struct Network {
  std::string name;
  std::string flx;
  std::vector<IsoReaction> reactions;
  std::map<std::string, std::vector<double>> inputs;
};

std::vector<double> iso(int atoms, const std::map<int, double>& byMask) {
  std::vector<double> v(std::size_t(1) << atoms, 0.0);
  for (const auto& m : byMask) v[static_cast<std::size_t>(m.first)] = m.second;
  return v;
}

std::string replaced(std::string text, const std::string& what, const std::string& by) {
  const std::size_t p = text.find(what);
  EXPECT_NE(p, std::string::npos) << what;
  return p == std::string::npos ? text : text.replace(p, what.size(), by);
}

// A chain of rearrangements with a reversible step and two inputs; a
// condensation (COMBINED_EDUCTS 1 and 0) followed by a reversible step; a
// reversible cleavage (backwards a condensation); one-atom metabolites; two
// parallel reactions with a reversible step; two inputs into one metabolite.
std::vector<Network> networks() {
  const std::string condense = numtest::fixtureText("condense.flx");
  const std::vector<IsoReaction> condenseReactions = {{"ua", "Ain > A", "#ab > #ab"},
                                                      {"ub", "Bin > B", "#c > #c"},
                                                      {"v", "A + B > C", "#ab + #c > #bca"},
                                                      {"w", "C > D", "#abc > #cab"},
                                                      {"out", "D > Dout", "#abc > #abc"}};
  const std::map<std::string, std::vector<double>> condenseInputs = {
      {"Ain", iso(2, {{1, 0.4}, {2, 0.3}, {3, 0.2}, {0, 0.1}})},
      {"Bin", iso(1, {{1, 0.7}, {0, 0.3}})}};
  return {
      {"chain",
       numtest::fixtureText("chain.flx"),
       {{"ua", "Ain > A", "#abc > #abc"},
        {"ug", "Gin > B", "#abc > #abc"},
        {"v1", "A > B", "#abc > #cab"},
        {"v2", "B > C", "#abc > #cba"},
        {"v3", "C > D", "#abc > #bca"},
        {"out", "D > Dout", "#abc > #abc"}},
       {{"Ain", iso(3, {{4, 0.6}, {7, 0.3}, {0, 0.1}})}, {"Gin", iso(3, {{3, 0.5}, {0, 0.5}})}}},
      {"condense1", condense, condenseReactions, condenseInputs},
      {"condense0", replaced(condense, "COMBINED_EDUCTS = 1", "COMBINED_EDUCTS = 0"),
       condenseReactions, condenseInputs},
      {"cleave",
       numtest::fixtureText("cleave.flx"),
       {{"ua", "Ain > A", "#abcd > #abcd"},
        {"s", "A > B + C", "#abcd > #db + #ac"},
        {"t", "B > E", "#ab > #ba"},
        {"ob", "E > Eout", "#ab > #ab"},
        {"oc", "C > Cout", "#ab > #ab"}},
       {{"Ain", iso(4, {{8, 0.3}, {6, 0.25}, {15, 0.25}, {1, 0.2}})}}},
      {"onecarbon",
       numtest::fixtureText("onecarbon.flx"),
       {{"u", "Ain > A", "#a > #a"}, {"v", "A > B", "#a > #a"}, {"out", "B > Bout", "#a > #a"}},
       {{"Ain", iso(1, {{1, 0.4}, {0, 0.6}})}}},
      {"branch",
       numtest::fixtureText("branch.flx"),
       {{"upt", "Ain > A", "#ab > #ab"},
        {"v", "A > B", "#ab > #ab"},
        {"w", "A > B", "#ab > #ba"},
        {"g", "B > C", "#ab > #ab"},
        {"out", "C > Cout", "#ab > #ab"},
        {"side", "B > Dout", "#ab > #ab"}},
       {{"Ain", iso(2, {{0, 0.5}, {3, 0.5}})}}},
      {"twoinputs",
       numtest::fixtureText("twoinputs.flx"),
       {{"ua", "Ain > A", "#ab > #ab"},
        {"ub", "Bin > A", "#ab > #ba"},
        {"v", "A > B", "#ab > #ba"},
        {"out", "B > Bout", "#ab > #ab"}},
       {{"Ain", iso(2, {{2, 0.7}, {3, 0.2}, {0, 0.1}})},
        {"Bin", iso(2, {{1, 0.5}, {3, 0.25}, {0, 0.25}})}}},
  };
}

// The smoothing factors of the labelling tests: none, and from slight to
// strong.
const double kAlphas[] = {0.0, 0.01, 0.5, 1.0};

// Cumomer fractions of one metabolite from its isotopomer fractions.
std::vector<double> cumOf(const std::vector<double>& isoFract) {
  std::vector<double> cum(isoFract.size(), 0.0);
  for (std::size_t c = 0; c < isoFract.size(); ++c)
    for (std::size_t s = 0; s < isoFract.size(); ++s)
      if ((s & c) == c) cum[c] += isoFract[s];
  return cum;
}

// The input cumomer vector of the given input isotopomer fractions.
LaVectorDouble inputCumomers(const MMFdbData& model,
                             const std::map<std::string, std::vector<double>>& inputs) {
  const std::vector<String> names = model.metaInputNameVect();
  const std::vector<long> offset = model.isoInputOffset();
  LaVectorDouble u(static_cast<int>(offset.back()));
  for (std::size_t m = 0; m < names.size(); ++m) {
    const std::vector<double> cum = cumOf(inputs.at(numtest::str(names[m])));
    for (std::size_t i = 0; i < cum.size(); ++i) u(static_cast<int>(offset[m] + i)) = cum[i];
  }
  return u;
}

// Every input labelled by the one isotopomer of the given mask (0: none, -1:
// all atoms).
LaVectorDouble pureInput(const MMFdbData& model, long mask) {
  std::map<std::string, std::vector<double>> inputs;
  const std::vector<String> names = model.metaInputNameVect();
  const std::vector<long> atoms = model.metaInputNoOfAtomsVect();
  for (std::size_t m = 0; m < names.size(); ++m) {
    std::vector<double> d(std::size_t(1) << atoms[m], 0.0);
    d[mask < 0 ? d.size() - 1 : static_cast<std::size_t>(mask)] = 1.0;
    inputs[numtest::str(names[m])] = d;
  }
  return inputCumomers(model, inputs);
}

// The text with the numbers of every timing ("s:12 mus:345") replaced by "#".
std::string withoutTimes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool sec = text.compare(i, 2, "s:") == 0 && (i == 0 || text[i - 1] == ' ');
    const bool usec = text.compare(i, 4, "mus:") == 0;
    if (!sec && !usec) {
      out.push_back(text[i++]);
      continue;
    }
    const std::size_t start = i + (sec ? 2 : 4);
    std::size_t end = start;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    out += text.substr(i, start - i) + (end > start ? "#" : "");
    i = end;
  }
  return out;
}

// max |x - y| / max |y| over all elements.
double relDiff(const LaGenMatDouble& x, const LaGenMatDouble& y) {
  EXPECT_EQ(x.size(0), y.size(0));
  EXPECT_EQ(x.size(1), y.size(1));
  double d = 0.0, m = 0.0;
  for (int i = 0; i < y.size(0); ++i)
    for (int j = 0; j < y.size(1); ++j) {
      d = std::max(d, std::fabs(x(i, j) - y(i, j)));
      m = std::max(m, std::fabs(y(i, j)));
    }
  return m > 0.0 ? d / m : d;
}

// A random point around the model's free fluxes: net values scaled by 0.5 to
// 1.5 (all by one factor with oneScale, which keeps every net flux of a
// network without fixed net values on its side), exchange values in [0,1]
// form drawn from [0.05, 0.85].
LaVectorDouble randomTheta(const MMFdbData& model, const LaVectorDouble& start, std::mt19937& gen,
                           bool oneScale = false) {
  const int noOfNet = static_cast<int>(model.indicesOfNetFreeFluxesAsSet().size());
  std::uniform_real_distribution<double> scale(0.5, 1.5), x01(0.05, 0.85);
  const double k = scale(gen);
  LaVectorDouble t = start;
  for (int i = 0; i < t.size(); ++i)
    t(i) = i < noOfNet ? start(i) * (oneScale ? k : scale(gen)) : x01(gen);
  return t;
}

class NumericCumInpTest : public numtest::NumericTest {
 protected:
  std::unique_ptr<MMFdbData> model(const std::string& file) { return numtest::buildModel(file); }
};

TEST_F(NumericCumInpTest, MarkedAtomsStagesAndStageLists) {
  // Metabolites A (2 atoms) and B (3 atoms), in this order, and G (1 atom).
  auto m = numtest::buildModelFromText(
      "{PROJECT:={NAME=ab;VERSION=1;FORMAT=flx;DATE=2027-01-18;COMMENT=two metabolites;};"
      "EQUATIONS:={ua:=Ain>A,#ab>#ab;v:=A+G>B,#ab+#c>#abc;out:=B>Bout,#abc>#abc;"
      "ug:=Gin>G,#c>#c;};"
      "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={fa:=ua=1[0:1:10];};"
      "FLUXMEASUREMENT:={};};XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={xv:=v=0.5[0:0.1:0."
      "9];};};"
      "POOLS:={Ain:={SIMULATION:={ISOTOPOMERS:={#11=1;};};};"
      "Gin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};};OPTIONS:={};};");
  NumericCumInp num(*m, std::cout);
  EXPECT_EQ(Access::countNoMarkedAtoms(num, 5, 3), 2);
  EXPECT_EQ(Access::countNoMarkedAtoms(num, 5, 2), 1);
  EXPECT_EQ(Access::countNoMarkedAtoms(num, 0, 0), 0);
  EXPECT_EQ(Access::countNoMarkedAtoms(num, 31, 5), 5);
  // Inner metabolites A (offset 0), B (offset 4) and G (1 atom, offset 12).
  ASSERT_EQ(num.noOfStages(), 4);
  const std::vector<std::vector<long>> lists = {
      {0, 4, 12}, {1, 2, 5, 6, 8, 13}, {3, 7, 9, 10}, {11}};
  for (long s = 0; s < 4; ++s) {
    EXPECT_EQ(num.stageToCumMap_byStage(s), lists[static_cast<std::size_t>(s)]) << s;
    for (long cum : lists[static_cast<std::size_t>(s)])
      EXPECT_EQ(Access::cumToStage(num)[static_cast<std::size_t>(cum)], s) << cum;
    const std::size_t d = lists[static_cast<std::size_t>(s)].size();
    EXPECT_EQ(num.cumA_byStage(s).rows(), d);
    EXPECT_EQ(num.cumA_byStage(s).cols(), d);
    EXPECT_EQ(num.cumA_byStage(s).planes(), 8);
    EXPECT_EQ(num.cumB_byStage(s).rows(), d);
    EXPECT_EQ(num.cumB_byStage(s).cols(), 14);
    EXPECT_EQ(num.cumB_byStage(s).planes(), 14);
    EXPECT_EQ(num.cumB_byStage(s).cubes(), 8);
    EXPECT_EQ(num.cumBcumInp_byStage(s).cols(), 6);
  }
  // Stage 3 (B's 111) is formed from A's 11 and G's 1 by v (flux 1): the only
  // bilinear entry; stage 1 has B's 1xx from G's 1 with A's xx, linear.
  const QNY_Sparse4DMatrix& B3 = num.cumB_byStage(3);
  ASSERT_EQ(B3.getNoOfElem(), 1u);
  EXPECT_EQ(B3.getRowNo(0), 0);
  EXPECT_EQ(B3.getColNo(0), 3);
  EXPECT_EQ(B3.getPlaneNo(0), 13);
  EXPECT_EQ(B3.getCubeNo(0), 1);
  EXPECT_EQ(B3.getVal(0), 1.0);
  EXPECT_EQ(num.cumB_byStage(0).getNoOfElem(), 0u);
  EXPECT_EQ(num.cumB_byStage(1).getNoOfElem(), 0u);
  // Fully labelled inputs: every cumomer 1.
  FLXError err;
  const LaVectorDouble& c = num.cumFractVect(err, 0);
  ASSERT_EQ(c.size(), 14);
  for (int i = 0; i < 14; ++i) EXPECT_NEAR(c(i), 1.0, 1e-14) << i;
}

TEST(NumericCumInpTime, TimevalSubtract) {
  timeval x = {5, 100}, y = {3, 900000}, r;
  EXPECT_EQ(timeval_subtract(&r, &x, &y), 0);
  EXPECT_EQ(r.tv_sec, 1);
  EXPECT_EQ(r.tv_usec, 100100);
  EXPECT_EQ(y.tv_sec, 4);
  EXPECT_EQ(y.tv_usec, -100000);
  x = {3, 900000};
  y = {5, 100};
  EXPECT_EQ(timeval_subtract(&r, &x, &y), 1);
  EXPECT_EQ(r.tv_sec, -2);
  EXPECT_EQ(r.tv_usec, 899900);
  x = {7, 5};
  y = {7, 5};
  EXPECT_EQ(timeval_subtract(&r, &x, &y), 0);
  EXPECT_EQ(r.tv_sec, 0);
  EXPECT_EQ(r.tv_usec, 0);
}

TEST_F(NumericCumInpTest, OneAtomMetabolitesHaveStagesZeroAndOne) {
  auto m = model("onecarbon.flx");
  NumericCumInp num(*m, std::cout);
  ASSERT_EQ(num.noOfStages(), 2);
  EXPECT_EQ(num.stageToCumMap_byStage(0), std::vector<long>({0, 2}));
  EXPECT_EQ(num.stageToCumMap_byStage(1), std::vector<long>({1, 3}));
  FLXError err;
  const LaVectorDouble& c = num.cumFractVect(err);
  EXPECT_EQ(c(0), 1.0);
  EXPECT_EQ(c(2), 1.0);
  // Every carbon comes from the input, 40 % labelled.
  EXPECT_NEAR(c(1), 0.4, 1e-15);
  EXPECT_NEAR(c(3), 0.4, 1e-15);
  EXPECT_TRUE(!err);
}

TEST_F(NumericCumInpTest, FlagsCountersAndCache) {
  auto m = model("chain.flx");
  std::ostringstream trace;
  NumericCumInp num(*m, trace);
  FLXError err;
  auto counters = [&num] { return Access::counters(num); };
  EXPECT_EQ(counters()["_stageMatrizes"], 1u);
  EXPECT_EQ(counters()["_cumInp_res_counter"], 1u);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 0u);

  // 0, then 1: two computations, the second with the Jacobian; then 3 and 1
  // are cached, without any output.
  num.cumFractVect(err, 0);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 1u);
  EXPECT_EQ(counters()["_cumFractJMatr_fluxForwBack_res_counter"], 0u);
  EXPECT_EQ(Access::allreadyCalculatedDerivation(num), 0u);
  num.cumFractVect(err, 1);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 2u);
  EXPECT_EQ(counters()["_cumFractJMatr_fluxForwBack_res_counter"], 1u);
  EXPECT_EQ(Access::allreadyCalculatedDerivation(num), 1u);
  trace.str("");
  num.cumFractVect(err, 3);
  num.cumFractJMatr_fluxForwBack();
  num.cumFractVect(err, 0);
  EXPECT_EQ(trace.str(), "");
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 2u);

  // The same input values still count as a change.
  num.changeCumInput(LaVectorDouble(num.cumInp()), err);
  EXPECT_EQ(counters()["_cumInp_res_counter"], 2u);
  // Flags 4 are all: computed with the Jacobian, stored as 7.
  num.cumFractVect(err, 4);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 3u);
  EXPECT_EQ(counters()["_cumFractJMatr_fluxForwBack_res_counter"], 2u);
  EXPECT_EQ(Access::allreadyCalculatedDerivation(num), 7u);
  num.cumFractVect(err, 1);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 3u);

  // Flags 2 make no Jacobian: flags 3 afterwards share bit 2 but compute it.
  num.changeCumInput(LaVectorDouble(num.cumInp()), err);
  EXPECT_EQ(num.cumFractJMatr_cumInp().size(0), 0);
  EXPECT_EQ(Access::allreadyCalculatedDerivation(num), 2u);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 4u);
  num.cumFractVect(err, 2);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 4u);
  num.cumFractVect(err, 3);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 5u);
  EXPECT_EQ(counters()["_cumFractJMatr_fluxForwBack_res_counter"], 3u);
  EXPECT_EQ(Access::allreadyCalculatedDerivation(num), 3u);

  // A new flux value: computed again.
  FLXError thetaErr;
  num.changeTheta(vec({1.2, 0.5, 0.4, 0.2}), thetaErr);
  ASSERT_TRUE(!thetaErr);
  num.cumFractVect(err, 0);
  EXPECT_EQ(counters()["_cumFractVect_res_counter"], 6u);
  EXPECT_EQ(counters()["_cumFractVect_inp_fluxForwBackVect_counter"],
            counters()["_fluxForwBackVect_res_counter"]);
  EXPECT_EQ(counters()["_cumFractVect_inp_cumInp_counter"], counters()["_cumInp_res_counter"]);
  // Nothing is ever reported.
  EXPECT_TRUE(!err);
}

TEST_F(NumericCumInpTest, WrongSizedInputCumomers) {
  auto m = model("chain.flx");
  NumericCumInp num(*m, std::cout);
  FLXError err;
  const LaVectorDouble before = num.cumInp();
  num.changeCumInput(LaVectorDouble(before.size() + 1), err);
  EXPECT_EQ(numtest::str(err.errorText()),
            "NumericCumInp::changeCumInput(): cumInp has wrong dimension.");
  numtest::expectSame(num.cumInp(), before);
  EXPECT_EQ(Access::counters(num)["_cumInp_res_counter"], 1u);

  // The copying constructor: the given fractions when their size fits, the
  // model's otherwise.
  FLXError ok, bad;
  const LaVectorDouble given = pureInput(*m, -1);
  NumericCumInp taken(num, given, ok);
  EXPECT_TRUE(!ok);
  numtest::expectSame(taken.cumInp(), given);
  NumericCumInp refused(num, LaVectorDouble(3), bad);
  EXPECT_EQ(numtest::str(bad.errorText()),
            "NumericCumInp::changeCumInput(): cumInp has wrong dimension.");
  numtest::expectSame(refused.cumInp(), m->cumInputFractVect());
}

TEST_F(NumericCumInpTest, TraceOfAComputation) {
  auto m = model("chain.flx");
  std::ostringstream trace;
  NumericCumInp num(*m, trace);
  FLXError err;
  const std::string t = "s:# mus:#\n";
  // Stages of 4, 12, 12 and 4 cumomers.
  const std::vector<int> dims = {4, 12, 12, 4};
  for (unsigned int flags : {0u, 1u}) {
    num.changeCumInput(LaVectorDouble(num.cumInp()), err);
    std::string expected = "preparing matrizes A,b : " + t;
    for (std::size_t s = 0; s < dims.size(); ++s) {
      expected += "dimStage of stage " + std::to_string(s) + ": " + std::to_string(dims[s]) + "\n";
      if (flags == 1 && s > 0) {
        expected +=
            "Building Eq. System for stage " + std::to_string(s) + " (using prepared ones): " + t;
        expected += "solving dCFVdv stage " + std::to_string(s) + " (using prepared ones): " + t;
      }
    }
    expected += "solving all stages (using prepared ones): " + t;
    num.fluxForwBackVect();
    trace.str("");
    num.cumFractVect(err, flags, NumericCumInp::dummy_ofstream, NumericCumInp::dummy_ofstream);
    EXPECT_EQ(withoutTimes(trace.str()), expected);
  }
  EXPECT_FALSE(NumericCumInp::dummy_ofstream.is_open());
}

// Values and Jacobian agree with dense LU solves of the same stage systems.
TEST_F(NumericCumInpTest, SparseStageSolvesAgreeWithDenseSolves) {
  std::mt19937 gen(3);
  for (const Network& net : networks()) {
    auto m = numtest::buildModelFromText(net.flx);
    NumericCumInp num(*m, std::cout);
    const LaVectorDouble start = num.theta();
    for (int point = 0; point < 5; ++point) {
      FLXError err;
      if (point > 0) num.changeTheta(randomTheta(*m, start, gen), err);
      const LaVectorDouble c = num.cumFractVect(err, 1);
      const LaGenMatDouble J = num.cumFractJMatr_fluxForwBack();
      LaVectorDouble cd;
      LaGenMatDouble Jd;
      numtest::denseStageSolve(num, num.fluxForwBackVect(), num.cumInp(), true, cd, Jd);
      EXPECT_LT(relDiff(c, cd), 1e-12) << net.name << " " << point;
      EXPECT_LT(relDiff(J, Jd), 1e-12) << net.name << " " << point;
      EXPECT_TRUE(!err);
    }
    // One fresh factorisation per stage; every later one kept the pivots.
    const std::vector<SparseLU>& lus = Access::stageLU(num);
    for (std::size_t s = 1; s < lus.size(); ++s) {
      EXPECT_EQ(lus[s].freshFactorisations(), 1) << net.name << " " << s;
      EXPECT_EQ(lus[s].refactorisations(), 4) << net.name << " " << s;
    }
  }
}

// The same on generated networks (condensations, cleavages, reversible
// steps, several inputs; up to 7 carbons).
TEST_F(NumericCumInpTest, GeneratedNetworksSparseStageSolvesAgreeWithDenseSolves) {
  std::mt19937 gen(6);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    fluxtest::NetGenOptions o;
    o.reactions = 30 + 30 * static_cast<int>(seed);
    o.seed = seed;
    o.substrates = static_cast<int>(seed);
    auto m = numtest::buildModelFromText(fluxtest::generateNetwork(o).flx);
    std::ostringstream trace;
    NumericCumInp num(*m, trace);
    const LaVectorDouble start = num.theta();
    for (int point = 0; point < 3; ++point) {
      FLXError err;
      if (point > 0) num.changeTheta(randomTheta(*m, start, gen, true), err);
      const LaVectorDouble c = num.cumFractVect(err, 1);
      LaVectorDouble cd;
      LaGenMatDouble Jd;
      numtest::denseStageSolve(num, num.fluxForwBackVect(), num.cumInp(), true, cd, Jd);
      EXPECT_LT(relDiff(c, cd), 1e-12) << seed << " " << point;
      EXPECT_LT(relDiff(num.cumFractJMatr_fluxForwBack(), Jd), 1e-12) << seed << " " << point;
      EXPECT_TRUE(!err);
    }
    const std::vector<SparseLU>& lus = Access::stageLU(num);
    for (std::size_t s = 1; s < lus.size(); ++s)
      EXPECT_EQ(lus[s].freshFactorisations(), 1) << seed << " " << s;
  }
}

// The same on the published E. coli model, where it lies: 48 inner
// metabolites with up to 9 carbons, stages of up to some hundred cumomers in
// many small blocks.
TEST_F(NumericCumInpTest, EcoliSparseStageSolvesAgreeWithDenseSolves) {
  if (!fluxtest::fileExists(fluxtest::ecoliFtbl()))
    GTEST_SKIP() << fluxtest::ecoliAbsent(fluxtest::ecoliFtbl());
  std::string error;
  auto m = fluxtest::modelOfFtbl(fluxtest::ecoliFtbl(), error);
  ASSERT_TRUE(m != nullptr) << error;
  std::ostringstream trace;
  NumericCumInp num(*m, trace);
  EXPECT_GE(num.noOfStages(), 8);
  const LaVectorDouble start = num.theta();
  std::mt19937 gen(4);
  for (int point = 0; point < 3; ++point) {
    FLXError err;
    if (point > 0) num.changeTheta(randomTheta(*m, start, gen, true), err);
    const LaVectorDouble c = num.cumFractVect(err, 1);
    LaVectorDouble cd;
    LaGenMatDouble Jd;
    numtest::denseStageSolve(num, num.fluxForwBackVect(), num.cumInp(), true, cd, Jd);
    EXPECT_LT(relDiff(c, cd), 1e-12) << point;
    EXPECT_LT(relDiff(num.cumFractJMatr_fluxForwBack(), Jd), 1e-12) << point;
  }
  const std::vector<SparseLU>& lus = Access::stageLU(num);
  for (std::size_t s = 1; s < lus.size(); ++s) EXPECT_EQ(lus[s].freshFactorisations(), 1) << s;
}

// The adjoint row w' J against the product with the forward Jacobian, at the
// current point, for a random weight w on every cumomer: relative to the
// size of the terms, max_f |error_f| / max_f sum_i |w_i J_if|. The adjoint
// reads the fractions without a new computation and makes no Jacobian.
double adjointError(NumericCumInp& num, std::mt19937& gen) {
  FLXError err;
  num.cumFractVect(err, 0);
  const int nCum = num.cumFractVect(err, 0).size();
  std::normal_distribution<double> normal;
  LaVectorDouble w(1, nCum);
  for (int i = 0; i < nCum; ++i) w(i) = normal(gen);
  const std::map<std::string, NumCount> before = Access::counters(num);
  const LaGenMatDouble g = num.cumFractGradient_fluxForwBack(w);
  EXPECT_EQ(Access::counters(num), before);
  const LaGenMatDouble& J = num.cumFractJMatr_fluxForwBack();
  EXPECT_EQ(g.size(0), 1);
  EXPECT_EQ(g.size(1), J.size(1));
  double d = 0.0, m = 0.0;
  for (int f = 0; f < J.size(1); ++f) {
    double row = 0.0, size = 0.0;
    for (int i = 0; i < nCum; ++i) {
      row += w(i) * J(i, f);
      size += std::fabs(w(i) * J(i, f));
    }
    d = std::max(d, std::fabs(g(0, f) - row));
    m = std::max(m, size);
  }
  EXPECT_TRUE(!err);
  return m > 0.0 ? d / m : d;
}

// The adjoint row agrees with the forward Jacobian on the test networks and
// generated ones, at the model's point and at random ones; also in a copy,
// which has the fractions but no factors yet.
TEST_F(NumericCumInpTest, AdjointRowAgreesWithTheJacobian) {
  std::mt19937 gen(13);
  std::vector<std::pair<std::string, std::string>> texts;
  for (const Network& net : networks()) texts.push_back({net.name, net.flx});
  for (std::uint32_t seed : {1u, 2u}) {
    fluxtest::NetGenOptions o;
    o.reactions = 40 + 20 * static_cast<int>(seed);
    o.seed = seed;
    o.substrates = static_cast<int>(seed);
    texts.push_back({"generated " + std::to_string(seed), fluxtest::generateNetwork(o).flx});
  }
  for (const auto& text : texts) {
    auto m = numtest::buildModelFromText(text.second);
    std::ostringstream trace;
    NumericCumInp num(*m, trace);
    const LaVectorDouble start = num.theta();
    for (int point = 0; point < 3; ++point) {
      FLXError err;
      if (point > 0) num.changeTheta(randomTheta(*m, start, gen, true), err);
      EXPECT_LT(adjointError(num, gen), 1e-12) << text.first << " " << point;
      EXPECT_TRUE(!err);
    }
    NumericCumInp copy(num);
    EXPECT_LT(adjointError(copy, gen), 1e-12) << text.first;
  }
}

// The cumomers' Jacobian by the free fluxes, with their right-hand sides
// formed by the free fluxes, equals the Jacobian by the forward and backward
// fluxes times D = d(forward, backward)/d(free fluxes); it writes no trace.
// The right-hand sides of the Jacobians' stage solves are sized at their
// first use: none for the values and the adjoint row, the free fluxes'
// columns for the Jacobian by them, the 2n columns of the forward and
// backward fluxes only for the Jacobian by those.
TEST_F(NumericCumInpTest, JacobianWorkSpaceSizedAtItsFirstUse) {
  fluxtest::NetGenOptions o;
  o.reactions = 60;
  auto m = numtest::buildModelFromText(fluxtest::generateNetwork(o).flx);
  std::ostringstream trace;
  NumericCumInp num(*m, trace);
  FLXError err;
  num.cumFractVect(err, 0);
  LaVectorDouble w(num.cumFractVect(err, 0).size());
  w = 1.0;
  num.cumFractGradient_fluxForwBack(w);
  EXPECT_EQ(Access::stageRhsWorkSize(num), 0u);
  const LaGenMatDouble D = num.fluxForwBackJMatr_theta();
  num.cumFractJMatr_theta(D);
  const std::size_t thetaSize = Access::stageRhsWorkSize(num);
  EXPECT_GT(thetaSize, 0u);
  EXPECT_EQ(thetaSize % static_cast<std::size_t>(D.size(1)), 0u);
  num.cumFractJMatr_fluxForwBack();
  EXPECT_EQ(Access::stageRhsWorkSize(num),
            thetaSize / static_cast<std::size_t>(D.size(1)) * static_cast<std::size_t>(D.size(0)));
}

TEST_F(NumericCumInpTest, FreeFluxJacobianIsTheFluxJacobianTimesTheChain) {
  std::mt19937 gen(5);
  std::vector<Network> nets = networks();
  for (std::uint32_t seed : {3u, 4u}) {
    fluxtest::NetGenOptions o;
    o.reactions = 50;
    o.seed = seed;
    o.substrates = 2;
    Network net;
    net.name = "generated " + std::to_string(seed);
    net.flx = fluxtest::generateNetwork(o).flx;
    nets.push_back(net);
  }
  double largest = 0.0;  // of the Jacobian entries: the test sees a Jacobian
  for (const Network& net : nets) {
    auto m = numtest::buildModelFromText(net.flx);
    std::ostringstream trace;
    NumericCumInp num(*m, trace);
    const LaVectorDouble start = num.theta();
    for (int point = 0; point < 2; ++point) {
      FLXError err;
      if (point > 0) num.changeTheta(randomTheta(*m, start, gen, true), err);
      ASSERT_TRUE(!err);
      const LaGenMatDouble D = num.fluxForwBackJMatr_theta();
      const LaGenMatDouble& J = num.cumFractJMatr_fluxForwBack();
      const LaGenMatDouble want = J * D;
      trace.str("");
      const LaGenMatDouble& got = num.cumFractJMatr_theta(D);
      EXPECT_EQ(trace.str(), "") << net.name;
      // Against the size of the products' terms: on some networks the
      // cumomers hardly depend on the free fluxes, and both are rounding.
      double scale = 0.0, diff = 0.0;
      for (double e : numtest::elems(J)) scale = std::max(scale, std::fabs(e));
      double dMax = 0.0;
      for (double e : numtest::elems(D)) dMax = std::max(dMax, std::fabs(e));
      scale *= dMax;
      ASSERT_EQ(got.size(0), want.size(0));
      ASSERT_EQ(got.size(1), want.size(1));
      for (int i = 0; i < want.size(0); ++i)
        for (int t = 0; t < want.size(1); ++t)
          diff = std::max(diff, std::fabs(got(i, t) - want(i, t)));
      EXPECT_LE(diff, 1e-12 * scale) << net.name << " " << point;
      for (double e : numtest::elems(want)) largest = std::max(largest, std::fabs(e));
    }
  }
  EXPECT_GT(largest, 1e-3);
}

// The same on the published E. coli model, where it lies.
TEST_F(NumericCumInpTest, EcoliAdjointRowAgreesWithTheJacobian) {
  if (!fluxtest::fileExists(fluxtest::ecoliFtbl()))
    GTEST_SKIP() << fluxtest::ecoliAbsent(fluxtest::ecoliFtbl());
  std::string error;
  auto m = fluxtest::modelOfFtbl(fluxtest::ecoliFtbl(), error);
  ASSERT_TRUE(m != nullptr) << error;
  std::ostringstream trace;
  NumericCumInp num(*m, trace);
  const LaVectorDouble start = num.theta();
  std::mt19937 gen(14);
  for (int point = 0; point < 3; ++point) {
    FLXError err;
    if (point > 0) num.changeTheta(randomTheta(*m, start, gen, true), err);
    EXPECT_LT(adjointError(num, gen), 1e-12) << point;
  }
}

// The fractions agree with the isotopomer balance of the same network, at the
// model's fluxes and at random ones, for the model's input labelling and for
// another one, with every smoothing factor: the balance takes the forward and
// backward fluxes of every reaction as the chain gives them.
TEST_F(NumericCumInpTest, FractionsAgreeWithAnIsotopomerBalance) {
  std::mt19937 gen(8);
  for (const Network& net : networks()) {
    auto m = numtest::buildModelFromText(net.flx);
    NumericCumInp num(*m, std::cout);
    // The inputs as written in the model.
    EXPECT_LT(relDiff(inputCumomers(*m, net.inputs), num.cumInp()), 1e-15) << net.name;
    const LaVectorDouble start = num.theta();
    const std::vector<String> fluxes = m->fluxNameVect();
    const std::vector<String> metas = m->metaNameVect();
    const std::vector<long> atoms = m->metaNoOfAtomsVect();
    const std::vector<long> offset = m->isoOffset();
    std::map<std::string, int> inner;
    for (std::size_t i = 0; i < metas.size(); ++i)
      inner[numtest::str(metas[i])] = static_cast<int>(atoms[i]);
    for (int point = 0; point < 3; ++point) {
      FLXError err;
      std::map<std::string, std::vector<double>> inputs = net.inputs;
      if (point > 0) {
        num.changeTheta(randomTheta(*m, start, gen), err);
        // Another labelling: random isotopomer fractions.
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (auto& in : inputs) {
          double sum = 0.0;
          for (double& v : in.second) sum += (v = u(gen));
          for (double& v : in.second) v /= sum;
        }
        num.changeCumInput(inputCumomers(*m, inputs), err);
      }
      for (double alpha : kAlphas) {
        num.changeAlpha(alpha);
        const LaVectorDouble& fbv = num.fluxForwBackVect();
        std::map<std::string, double> fb;
        for (std::size_t j = 0; j < fluxes.size(); ++j) {
          fb[numtest::str(fluxes[j])] = fbv(static_cast<int>(j));
          fb[numtest::str(fluxes[j]) + "~"] = fbv(static_cast<int>(fluxes.size() + j));
        }
        numtest::IsoBalance balance(net.reactions, inner, inputs, fb);
        ASSERT_GT(balance.solve(1e-15), 0) << net.name;
        const LaVectorDouble& c = num.cumFractVect(err, 0);
        for (std::size_t i = 0; i < metas.size(); ++i) {
          const std::vector<double> expected = balance.cumomers(numtest::str(metas[i]));
          for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(c(static_cast<int>(offset[i] + k)), expected[k], 1e-10)
                << net.name << " " << point << " alpha " << alpha << " " << numtest::str(metas[i])
                << " " << k;
        }
      }
      num.changeAlpha(0.0);
      EXPECT_TRUE(!err);
    }
  }
}

// With every smoothing factor: unlabelled inputs leave every marked cumomer
// exactly 0; fully labelled inputs make every cumomer 1; the isotopomer
// fractions of every inner metabolite lie in [0, 1] and sum to 1 for the
// model's input labelling. All forward and backward fluxes scaled by one
// factor leave the fractions as they are.
TEST_F(NumericCumInpTest, LabellingChecks) {
  for (const Network& net : networks()) {
    auto m = numtest::buildModelFromText(net.flx);
    NumericCumInp num(*m, std::cout);
    FLXError err;
    const std::vector<long>& stage = Access::cumToStage(num);
    const LaVectorDouble given = num.cumInp();
    const std::vector<long> offset = m->isoOffset();
    for (double alpha : kAlphas) {
      num.changeAlpha(alpha);
      num.changeCumInput(pureInput(*m, 0), err);
      const LaVectorDouble none = num.cumFractVect(err, 0);
      num.changeCumInput(pureInput(*m, -1), err);
      const LaVectorDouble all = num.cumFractVect(err, 0);
      for (int i = 0; i < none.size(); ++i) {
        EXPECT_EQ(none(i), stage[static_cast<std::size_t>(i)] == 0 ? 1.0 : 0.0)
            << net.name << " alpha " << alpha << " " << i;
        EXPECT_NEAR(all(i), 1.0, 1e-12) << net.name << " alpha " << alpha << " " << i;
      }
      num.changeCumInput(LaVectorDouble(given), err);
      const LaVectorDouble isoFract = m->cumFractVectToIsoFractVect(num.cumFractVect(err, 0));
      for (std::size_t meta = 0; meta + 1 < offset.size(); ++meta) {
        double sum = 0.0;
        for (long k = offset[meta]; k < offset[meta + 1]; ++k) {
          const double x = isoFract(static_cast<int>(k));
          EXPECT_GE(x, -1e-12) << net.name << " alpha " << alpha << " " << k;
          EXPECT_LE(x, 1.0 + 1e-12) << net.name << " alpha " << alpha << " " << k;
          sum += x;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << net.name << " alpha " << alpha << " " << meta;
      }
    }
    EXPECT_TRUE(!err);
  }

  // chain: every net flux follows the two free ones, every exchange flux is 0
  // or free, so scaling the free net values and the free exchange values
  // scales every forward and backward flux.
  auto m = model("chain.flx");
  NumericCumInp num(*m, std::cout);
  FLXError err;
  const LaVectorDouble theta = num.theta();  // ua, ug, x01 of v2 and v3
  const LaVectorDouble c = num.cumFractVect(err, 0);
  const LaVectorDouble fb = num.fluxForwBackVect();
  for (double k : {0.01, 3.0, 250.0}) {
    LaVectorDouble t = theta;
    for (int i = 0; i < 2; ++i) t(i) = k * theta(i);
    for (int i = 2; i < 4; ++i) {
      const double xch = k * theta(i) / (1.0 - theta(i));
      t(i) = xch / (1.0 + xch);
    }
    num.changeTheta(t, err);
    EXPECT_LT(relDiff(num.fluxForwBackVect(), k * fb), 1e-14) << k;
    EXPECT_LT(relDiff(num.cumFractVect(err, 0), c), 1e-13) << k;
  }
  EXPECT_TRUE(!err);
}

// dc/dfb against central differences of the dense stage solves, and the chain
// (dc/dfb)(dfb/dtheta) against central differences in the free fluxes.
TEST_F(NumericCumInpTest, JacobianAgainstCentralDifferences) {
  for (const Network& net : networks()) {
    auto m = numtest::buildModelFromText(net.flx);
    NumericCumInp num(*m, std::cout);
    const LaGenMatDouble J = num.cumFractJMatr_fluxForwBack();
    const LaVectorDouble fb = num.fluxForwBackVect();
    for (int f = 0; f < fb.size(); ++f) {
      const double h = 1e-6 * std::max(1.0, std::fabs(fb(f)));
      LaVectorDouble plus = fb, minus = fb, cp, cm;
      plus(f) += h;
      minus(f) -= h;
      LaGenMatDouble unused;
      numtest::denseStageSolve(num, plus, num.cumInp(), false, cp, unused);
      numtest::denseStageSolve(num, minus, num.cumInp(), false, cm, unused);
      for (int i = 0; i < cp.size(); ++i)
        EXPECT_NEAR(J(i, f), (cp(i) - cm(i)) / (2 * h), 1e-7) << net.name << " " << i << " " << f;
    }
  }

  auto m = model("chain.flx");
  NumericCumInp num(*m, std::cout);
  const LaGenMatDouble E = num.cumFractJMatr_fluxForwBack() * num.fluxForwBackJMatr_theta();
  const LaVectorDouble theta = num.theta();
  FLXError err;
  for (int q = 0; q < theta.size(); ++q) {
    const double h = 1e-6;
    LaVectorDouble t = theta;
    t(q) = theta(q) + h;
    num.changeTheta(t, err);
    const LaVectorDouble cp = num.cumFractVect(err, 0);
    t(q) = theta(q) - h;
    num.changeTheta(t, err);
    const LaVectorDouble cm = num.cumFractVect(err, 0);
    for (int i = 0; i < cp.size(); ++i)
      EXPECT_NEAR(E(i, q), (cp(i) - cm(i)) / (2 * h), 1e-7) << i << " " << q;
  }
  EXPECT_TRUE(!err);
}

// Copies share the stage data and make their own factorisations; the data
// outlive the object that built them.
TEST_F(NumericCumInpTest, CopiesShareTheStageData) {
  auto m = model("cleave.flx");
  std::unique_ptr<NumericCumInp> first(new NumericCumInp(*m, std::cout));
  FLXError err;
  const LaVectorDouble c = first->cumFractVect(err, 1);
  NumericCumInp copy(*first);
  EXPECT_TRUE(Access::shareStageData(copy, *first));
  for (const SparseLU& lu : Access::stageLU(copy)) EXPECT_EQ(lu.freshFactorisations(), 0);
  first.reset();
  // The copy's cache came along: no computation.
  EXPECT_EQ(Access::counters(copy)["_cumFractVect_res_counter"], 1u);
  numtest::expectSame(copy.cumFractVect(err, 1), c);
  copy.changeCumInput(LaVectorDouble(copy.cumInp()), err);
  numtest::expectSame(copy.cumFractVect(err, 1), c);
  const std::vector<SparseLU>& lus = Access::stageLU(copy);
  for (std::size_t s = 1; s < lus.size(); ++s) EXPECT_EQ(lus[s].freshFactorisations(), 1);
  EXPECT_TRUE(!err);
}

// A singular stage matrix ends the run as a failed dense solve does, after a
// line that says why: with no uptake, stage 1 of the one-carbon network only
// exchanges A and B (nothing enters them); with the exchange of v at 1 in
// its [0,1] form, the exchange flux is infinite.
TEST_F(NumericCumInpTest, SingularStageEndsTheRun) {
  auto m = model("onecarbon.flx");
  struct Case {
    std::vector<double> theta;
    std::string expected;
  } cases[] = {
      {{0.0, 0.5},
       "dimStage of stage 1: 2\n"
       "Singular stage 1 of the cumomer balances: no flux passes into the metabolites A, B from "
       "the rest of the network at this point (cumomers A#1, B#1), so their labelling is not "
       "determined.\n"
       "dgetrs in solve: Argument -2 had an illeagel value!\nA:\n-1  1  \n1  -1  \n\nb:\n0  \n0  "
       "\n"},
      {{1.0, 1.0},
       "dimStage of stage 1: 2\n"
       "Singular stage 1 of the cumomer balances: the exchange flux of v is infinite at this point "
       "(its value in [0,1] is 1).\n"
       "dgetrs in solve: Argument -"},
  };
  for (const Case& c : cases) {
    std::ostringstream trace;
    NumericCumInp num(*m, trace);
    FLXError err;
    num.changeTheta(vec(c.theta), err);
    num.fluxForwBackVect();
    EXPECT_EXIT(
        {
          // The trace, then the diagnostic of the failed solve, which the
          // matrix library writes to standard output.
          num.changeTrace(std::cerr);
          std::cout.rdbuf(std::cerr.rdbuf());
          num.cumFractVect(err, 0);
          std::exit(0);
        },
        ::testing::ExitedWithCode(2), fluxtest::literalRegex(c.expected));
  }
}

}  // namespace
