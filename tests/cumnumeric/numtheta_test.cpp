// NumericTheta on small networks built through the FLX layer: the start
// values, changeTheta and the change counters, the solve against a fresh LU
// solve, the exchange-flux map, the Jacobians, the inequality check and
// listing, and the inequalities rewritten over the free fluxes.
//
// branch.flx: fluxes upt v w g out side (net columns 0-5, exchange 6-11);
// free: upt net, v net, v exchange (columns 0, 1, 7); constrained: side net
// 0.5, w exchange 0.2, g exchange 0.5 and the exchange fluxes of the input
// and the outputs (columns 5, 6, 8, 9, 10, 11). w = upt - v, g = out = upt -
// side.
#include "cumnumeric/numtheta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lapack_addon/abs.h"
#include "lapack_addon/diag.h"
#include "lapack_addon/rank.h"
#include "lapack_addon/solve.h"
#include "lapackpp/laindex.h"
#include "tests/cumnumeric/numeric_test_access.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/ftblmodel.h"
#include "tests/misc/netgen.h"

namespace {

using Access = NumericTestAccess;
using numtest::count;
using numtest::elems;
using numtest::str;
using numtest::vec;

class NumericThetaTest : public numtest::NumericTest {
 protected:
  void SetUp() override {
    numtest::NumericTest::SetUp();
    model = numtest::buildModel("branch.flx");
  }
  std::unique_ptr<MMFdbData> model;
};

const char* const kSolveLine = "NumericTheta::_fluxNetXch01Vect_res_counter increased\n";
const char* const kThetaLine = "NumericTheta::_theta_res_counter increased\n";

TEST_F(NumericThetaTest, StartsFromTheModelValuesWithoutSolving) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  EXPECT_EQ(&num.trace(), &trace);
  EXPECT_EQ(trace.str(),
            "\nNumericTheta::NumericTheta: _indepNotFreeFluxesIdxs = \n"
            "[\n5\n6\n8\n9\n10\n11\n]\n"
            "\nNumericTheta::NumericTheta: _indepNotFreeFluxes = \n"
            "0.5  \n0  \n0.2  \n0.5  \n0  \n0  \n"
            "\nNumericTheta::NumericTheta: _theta = \n"
            "2  \n1.5  \n0.5  \n");
  EXPECT_EQ(elems(num.theta()), (std::vector<double>{2, 1.5, 0.5}));
  EXPECT_EQ(&num.fdbdata(), model.get());
  EXPECT_FALSE(Access::equalSystemFactorised(num));
  const auto c = Access::counters(num);
  for (const auto& kv : c) {
    const bool valueCounter =
        kv.first == "_theta_res_counter" || kv.first == "_indepNotFreeFluxes_res_counter";
    EXPECT_EQ(kv.second, valueCounter ? 1u : 0u) << kv.first;
  }
}

TEST_F(NumericThetaTest, SolvesForNetAndExchangeFluxes) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  trace.str("");
  const LaVectorDouble& x01 = num.fluxNetXch01Vect();
  EXPECT_EQ(trace.str(), kSolveLine);
  const std::vector<double> expected = {2, 1.5, 0.5, 1.5, 1.5, 0.5, 0, 0.5, 0.2, 0.5, 0, 0};
  ASSERT_EQ(x01.size(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(x01(i), expected[i], 1e-15) << i;
  EXPECT_TRUE(Access::equalSystemFactorised(num));
}

// The factors of E made once give what a fresh factorisation and solve of the
// right-hand side that the model builds gives, to the last bit.
TEST_F(NumericThetaTest, SolveEqualsAFreshLuSolveOfTheModelsRightHandSide) {
  NumericTheta num(*model, std::cout);
  const LaGenMatDouble E = model->fluxEqualConstrMatr();
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> net(0.0, 5.0), x01(0.0, 0.9);
  for (int run = 0; run < 5; ++run) {
    const LaVectorDouble theta = vec({net(gen), net(gen), x01(gen)});
    FLXError err;
    num.changeTheta(theta, err);
    ASSERT_TRUE(!err);
    FLXError rhsErr;
    const LaVectorDouble b =
        model->calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(theta, rhsErr, {});
    LaGenMatDouble x(b.size(0), 1), lu;
    LaVectorLongInt piv;
    la_solve(E, x, b, lu, piv, 0);
    numtest::expectSame(num.fluxNetXch01Vect(), x, "run " + std::to_string(run));
  }
}

TEST_F(NumericThetaTest, EqualValuesCauseNoCounterLineAndNoSolve) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  FLXError err;
  trace.str("");
  num.fluxNetXch01Vect();
  num.changeTheta(vec({2, 1.5, 0.5}), err);  // the values it holds
  num.fluxNetXch01Vect();
  num.fluxNetXchVect();
  num.fluxNetXchVect();
  EXPECT_EQ(trace.str(),
            std::string(kSolveLine) + "NumericTheta::_fluxNetXchVect_res_counter increased\n");
  EXPECT_EQ(Access::counters(num)["_theta_res_counter"], 1u);
  EXPECT_EQ(Access::counters(num)["_fluxNetXch01Vect_res_counter"], 1u);

  // One real change, set twice, read in between and after: one counter line,
  // one solve.
  trace.str("");
  num.changeTheta(vec({3, 1, 0.25}), err);
  num.fluxNetXch01Vect();
  num.changeTheta(vec({3, 1, 0.25}), err);
  const LaVectorDouble& x01 = num.fluxNetXch01Vect();
  EXPECT_EQ(count(trace.str(), kThetaLine), 1);
  EXPECT_EQ(count(trace.str(), kSolveLine), 1);
  EXPECT_EQ(Access::counters(num)["_theta_res_counter"], 2u);
  EXPECT_EQ(Access::counters(num)["_indepNotFreeFluxes_res_counter"], 2u);
  EXPECT_EQ(Access::counters(num)["_fluxNetXch01Vect_res_counter"], 2u);
  EXPECT_NEAR(x01(2), 2.0, 1e-15);  // w = upt - v
  EXPECT_TRUE(!err);
}

TEST_F(NumericThetaTest, ExchangeMapAndItsDerivative) {
  NumericTheta num(*model, std::cout);
  FLXError err;
  // The free exchange flux of v at 0.5, and exactly at 1.
  num.changeTheta(vec({2, 1.5, 0.5}), err);
  const LaVectorDouble& xch = num.fluxNetXchVect();
  const std::vector<double> expected = {2, 1.5, 0.5, 1.5, 1.5, 0.5, 0, 1.0, 0.25, 1.0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(xch(i), expected[i], 1e-15) << i;
  const LaGenMatDouble& J = num.fluxNetXchJMatr();
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      const double d = i != j  ? 0.0
                       : i < 6 ? 1.0
                               : 1.0 / std::pow(1.0 - num.fluxNetXch01Vect()(i), 2);
      EXPECT_EQ(J(i, j), d) << i << " " << j;
    }
  EXPECT_EQ(J(7, 7), 4.0);
  EXPECT_EQ(xch(7), 1.0);

  num.changeTheta(vec({2, 1.5, 1.0}), err);
  ASSERT_EQ(num.fluxNetXch01Vect()(7), 1.0);
  EXPECT_EQ(num.fluxNetXchVect()(7), 1.7976931348623e308);
  EXPECT_EQ(num.fluxNetXchJMatr()(7, 7), 1.7976931348623e308);
  EXPECT_EQ(num.fluxNetXchJMatr()(8, 8), 1.0 / ((1.0 - 0.2) * (1.0 - 0.2)));
  EXPECT_TRUE(!err);
}

TEST_F(NumericThetaTest, WrongLengthLeavesEverythingUnchanged) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  num.fluxNetXchVect();
  const auto before = Access::counters(num);
  struct Case {
    LaVectorDouble theta;
    std::vector<long> idxs;
  };
  const std::vector<Case> cases = {
      {vec({1, 2}), {}}, {vec({1, 2, 3, 4}), {}}, {vec({1}), {0, 5}}, {LaVectorDouble(), {1}}};
  for (const Case& c : cases) {
    FLXError err;
    trace.str("");
    num.changeTheta(c.theta, err, c.idxs);
    EXPECT_EQ(str(err.errorText()), "NumericTheta::changeTheta(): theta has wrong dimension.");
    EXPECT_EQ(trace.str(), "");
  }
  EXPECT_EQ(Access::counters(num), before);
  EXPECT_EQ(elems(num.theta()), (std::vector<double>{2, 1.5, 0.5}));
  EXPECT_EQ(elems(Access::indepNotFreeFluxes(num)), (std::vector<double>{0.5, 0, 0.2, 0.5, 0, 0}));
}

TEST_F(NumericThetaTest, IndexListSetsFreeAndConstrainedFluxes) {
  NumericTheta num(*model, std::cout);
  FLXError err;
  // side net (constrained) to 0.7, v net (free) to 1.2 then, later in the
  // list, to 1.25.
  num.changeTheta(vec({0.7, 1.2, 1.25}), err, {5, 1, 1});
  ASSERT_TRUE(!err);
  EXPECT_EQ(elems(num.theta()), (std::vector<double>{2, 1.25, 0.5}));
  EXPECT_EQ(elems(Access::indepNotFreeFluxes(num)), (std::vector<double>{0.7, 0, 0.2, 0.5, 0, 0}));
  const LaVectorDouble& x01 = num.fluxNetXch01Vect();
  EXPECT_NEAR(x01(5), 0.7, 1e-15);   // side
  EXPECT_NEAR(x01(4), 1.3, 1e-15);   // out = upt - side
  EXPECT_NEAR(x01(2), 0.75, 1e-15);  // w = upt - v
}

// A NaN counts as a change wherever it stands; a comparison by the largest
// absolute difference would pass over a NaN behind the first element.
TEST_F(NumericThetaTest, NaNIsAChange) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  FLXError err;
  trace.str("");
  num.changeTheta(vec({2, 1.5, std::nan("")}), err);
  EXPECT_EQ(trace.str(), kThetaLine);
  EXPECT_TRUE(std::isnan(num.theta()(2)));
}

TEST_F(NumericThetaTest, FreeFluxJacobianIsComputedOnceAndLinearisesTheSolve) {
  NumericTheta num(*model, std::cout);
  const LaGenMatDouble& J = num.fluxNetXch01JMatr();
  ASSERT_EQ(J.size(0), 12);
  ASSERT_EQ(J.size(1), 3);
  // The last fluxFreeDim columns of the inverse of E, to the last bit.
  const LaGenMatDouble N = Access::inverse(num, model->fluxEqualConstrMatr());
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(J(i, j), N(i, 9 + j)) << i << " " << j;

  // x(theta + d) - x(theta) = J d.
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-0.3, 0.3);
  FLXError err;
  for (int run = 0; run < 4; ++run) {
    const LaVectorDouble theta = vec({2 + u(gen), 1.5 + u(gen), 0.5 + u(gen)});
    const LaVectorDouble d = vec({u(gen), u(gen), u(gen)});
    num.changeTheta(theta, err);
    const LaVectorDouble x0 = num.fluxNetXch01Vect();
    num.changeTheta(theta + d, err);
    const LaVectorDouble x1 = num.fluxNetXch01Vect();
    numtest::expectNear(x1 - x0, J * d, 1e-13, "run " + std::to_string(run));
  }
  ASSERT_TRUE(!err);
  EXPECT_EQ(Access::counters(num)["_fluxNetXch01JMatr_res_counter"], 1u);
  EXPECT_EQ(&num.fluxNetXch01JMatr(), &J);
}

TEST_F(NumericThetaTest, InfeasiblePointIsReportedAtEveryCallIntoEachErrorObject) {
  NumericTheta num(*model, std::cout);
  FLXError setErr;
  num.changeTheta(vec({2, 4, 0.5}), setErr);  // v = 4 > 3
  const std::string message =
      "NumericTheta::fluxIneqConstrChkVect(): Calculated netto- and exchange fluxes not allowed. "
      "Diff-1";
  FLXError first, second;
  const LaVectorDouble& slack = num.fluxIneqConstrChkVect(first);
  EXPECT_EQ(str(first.errorText()), message);
  EXPECT_NEAR(slack(0), -1.0, 1e-15);
  num.fluxIneqConstrChkVect(second);
  EXPECT_EQ(str(second.errorText()), message);
  num.fluxIneqConstrChkVect(first);
  EXPECT_EQ(str(first.errorText()), message + message);
  EXPECT_EQ(Access::counters(num)["_fluxIneqConstrChkVect_res_counter"], 0u);

  // Back at a feasible point nothing is reported.
  num.changeTheta(vec({2, 1.5, 0.5}), setErr);
  FLXError third;
  num.fluxIneqConstrChkVect(third);
  EXPECT_TRUE(!third);
  EXPECT_TRUE(!setErr);
}

TEST_F(NumericThetaTest, ListsEveryInequalityWithItsSlack) {
  NumericTheta num(*model, std::cout);
  EXPECT_EQ(str(num.listIneqConstrState()),
            "\nfluxIneqConstrChkVect::Die Ungleichheit\n"
            "fluxIneqConstrChkVect:: Ungleichheit nicht erfuellt um die Differenz: \n");
  FLXError err;
  num.fluxIneqConstrChkVect(err);
  EXPECT_TRUE(!err);
  EXPECT_EQ(str(num.listIneqConstrState()),
            "\nfluxIneqConstrChkVect::Die Ungleichheit\n"
            "vmax\t1.5\nsmin\t0.4\nwmin\t5.5\nmix\t3.5\nwx\t0.7\n"
            "upt_xch >= 0\t0\nupt_xch <= 1\t0.99\nv_xch >= 0\t0.5\nv_xch <= 1\t0.49\n"
            "w_xch >= 0\t0.2\nw_xch <= 1\t0.79\ng_xch >= 0\t0.5\ng_xch <= 1\t0.49\n"
            "out_xch >= 0\t0\nout_xch <= 1\t0.99\nside_xch >= 0\t0\nside_xch <= 1\t0.99\n"
            "upt_net >= 0\t2\nout_net >= 0\t1.5\nside_net >= 0\t0.5\n"
            "fluxIneqConstrChkVect:: Ungleichheit nicht erfuellt um die Differenz: 0\n");
}

// Kept: vmax, wmin, mix, the two bounds of v's exchange flux, upt_net and
// out_net. Dropped: smin (side only), wx (w's fixed exchange flux), the other
// exchange bounds and side_net, which hold constrained fluxes only.
TEST_F(NumericThetaTest, InequalitiesOverTheFreeFluxes) {
  std::ostringstream trace;
  NumericTheta num(*model, trace);
  const std::vector<long> freeIdxs = model->fluxIndicesOfFreeFluxes();
  ASSERT_EQ(freeIdxs, (std::vector<long>{0, 1, 7}));
  // A changed constrained value does not enter: the model's values do.
  FLXError err;
  num.changeTheta(vec({0.9}), err, {5});
  trace.str("");
  const LaGenMatDouble& A = num.thetaInEqCnstrMat(freeIdxs);
  const LaVectorDouble& b = num.thetaInEqCnstrVect(freeIdxs);
  LaGenMatDouble expectedA(7, 3);
  const double rows[7][3] = {{0, -1, 0}, {1, -1, 0}, {-1, 3, 0}, {0, 0, 1},
                             {0, 0, -1}, {1, 0, 0},  {1, 0, 0}};
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j) expectedA(i, j) = rows[i][j];
  numtest::expectNear(A, expectedA, 1e-14, "A");
  numtest::expectNear(b, vec({-3, -5, -1, 0, -0.99, 0, 0.5}), 1e-14, "b");

  // The trace: the headings in order, the fixing rows of the free fluxes, and
  // a relevance of exactly 0 for every dropped row.
  const std::string t = trace.str();
  std::size_t at = 0;
  for (const char* heading : {"\nNumericTheta::thetaInEqCnstrMat:Ones:\n", "\nRelevant inequals:\n",
                              "\nNumericTheta::thetaInEqCnstrMat:tmpUnit:\n",
                              "\nNumericTheta::thetaInEqCnstrMat:tmpDiagOnes:\n",
                              "\nNumericTheta::thetaInEqCnstrMat:tmpDiagRest:\n",
                              "\ntmpProjIndepFlx;\n", "\ntmpCnstrMat:\n"}) {
    const std::size_t k = t.find(heading, at);
    ASSERT_NE(k, std::string::npos) << heading;
    at = k + 1;
  }
  EXPECT_EQ(t.find("\nNumericTheta::thetaInEqCnstrMat:Ones:\n"
                   "0  \n0  \n0  \n0  \n0  \n0  \n0  \n0  \n0  \n1  \n1  \n1  \n"
                   "\nRelevant inequals:\n"),
            0u);
  std::istringstream relevance(t.substr(t.find("\nRelevant inequals:\n") + 20));
  std::vector<double> r(20);
  for (double& x : r) relevance >> x;
  for (int s : {1, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 19}) EXPECT_EQ(r[s], 0.0) << s;
  for (int s : {0, 2, 3, 7, 8, 17, 18}) EXPECT_GT(r[s], 1e-15) << s;

  // Computed once: a later call with another list returns the first result.
  EXPECT_EQ(&num.thetaInEqCnstrMat({1}), &A);
  numtest::expectNear(num.thetaInEqCnstrMat({1}), expectedA, 1e-14, "again");
  numtest::expectNear(num.thetaInEqCnstrVect({7, 0}), b, 0.0, "again");
  EXPECT_EQ(Access::counters(num)["_thetaInEqCnstrMat_res_counter"], 1u);
}

// The rewrite over the free fluxes as the dense products of its formula
// give it: N the whole inverse of E, x = N (DiagRest e + Proj theta), so
// (G N Proj) theta >= h - G N DiagRest e, each printed on the way.
struct DenseRewrite {
  LaGenMatDouble A;
  LaVectorDouble b;
  std::string trace;
};
DenseRewrite denseRewrite(const MMFdbData& model, const std::vector<long>& idxs) {
  const LaGenMatDouble E = model.fluxEqualConstrMatr();
  const int R = E.size(0);
  LaGenMatDouble unit(R, R), Ninv(R, R), lu;
  for (int i = 0; i < R; ++i) unit(i, i) = 1.0;
  LaVectorLongInt piv;
  la_solve(E, Ninv, unit, lu, piv, 0);
  const std::vector<long> fixRows = model.flxEqConstrVectRowsOfIndepFlux(idxs);
  const int k = static_cast<int>(idxs.size());
  std::ostringstream trace;
  LaVectorDouble ones(R);
  for (long row : fixRows) ones(static_cast<int>(row)) = 1.0;
  trace << "\nNumericTheta::thetaInEqCnstrMat:Ones:\n" << ones;
  const LaGenMatDouble G = model.fluxInequalConstrMatr();
  const LaVectorDouble relevance = la_abs(G) * (la_abs(Ninv) * ones);
  trace << "\nRelevant inequals:\n" << relevance << "\n";
  trace << "\nNumericTheta::thetaInEqCnstrMat:tmpUnit:\n" << unit;
  const LaGenMatDouble diagOnes = la_diag(ones);
  trace << "\nNumericTheta::thetaInEqCnstrMat:tmpDiagOnes:\n" << diagOnes;
  const LaGenMatDouble diagRest = unit - diagOnes;
  trace << "\nNumericTheta::thetaInEqCnstrMat:tmpDiagRest:\n" << diagRest;
  LaGenMatDouble proj(R, k);
  for (int j = 0; j < k; ++j) proj(static_cast<int>(fixRows[static_cast<std::size_t>(j)]), j) = 1.0;
  trace << "\ntmpProjIndepFlx;\n" << proj << "\n";
  const LaGenMatDouble cnstrMat = (G * Ninv) * proj;
  trace << "\ntmpCnstrMat:\n" << cnstrMat << "\n";
  const LaVectorDouble rest = (Ninv * diagRest) * model.fluxEqualConstrVect();
  const LaVectorDouble cnstrVect = model.fluxInequalConstrVect() - G * rest;
  std::vector<int> kept;
  for (int s = 0; s < relevance.size(); ++s)
    if (relevance(s) > kRankCut) kept.push_back(s);
  DenseRewrite r;
  r.A.resize(static_cast<int>(kept.size()), k);
  r.b.resize(static_cast<int>(kept.size()));
  for (std::size_t q = 0; q < kept.size(); ++q) {
    for (int j = 0; j < k; ++j) r.A(static_cast<int>(q), j) = cnstrMat(kept[q], j);
    r.b(static_cast<int>(q)) = cnstrVect(kept[q]);
  }
  r.trace = trace.str();
  return r;
}

// The rewrite solves for the few columns of the inverse it needs and sums in
// the order of the dense products: their results and trace to the last bit,
// on networks with constrained values other than 0 (branch.flx, E. coli)
// and on generated ones; the Jacobian by the free fluxes is the last columns
// of the whole inverse.
TEST_F(NumericThetaTest, InequalitiesOverTheFreeFluxesAsTheDenseProducts) {
  std::vector<std::unique_ptr<MMFdbData>> models;
  models.push_back(numtest::buildModel("branch.flx"));
  for (int reactions : {30, 120}) {
    fluxtest::NetGenOptions o;
    o.reactions = reactions;
    o.seed = static_cast<std::uint32_t>(reactions);
    models.push_back(numtest::buildModelFromText(fluxtest::generateNetwork(o).flx));
  }
  std::string error;
  if (fluxtest::fileExists(fluxtest::ecoliFtbl()))
    models.push_back(fluxtest::modelOfFtbl(fluxtest::ecoliFtbl(), error));
  for (const auto& m : models) {
    ASSERT_TRUE(m) << error;
    const std::vector<long> freeIdxs = m->fluxIndicesOfFreeFluxes();
    const DenseRewrite expected = denseRewrite(*m, freeIdxs);
    std::ostringstream trace;
    NumericTheta num(*m, trace);
    trace.str("");
    const LaGenMatDouble& A = num.thetaInEqCnstrMat(freeIdxs);
    const LaVectorDouble& b = num.thetaInEqCnstrVect(freeIdxs);
    const std::string what = std::to_string(m->fluxNameVect().size()) + " fluxes";
    EXPECT_TRUE(trace.str() == expected.trace) << what;
    numtest::expectSame(A, expected.A, what + " A");
    numtest::expectSame(b, expected.b, what + " b");

    const LaGenMatDouble E = m->fluxEqualConstrMatr();
    const int R = E.size(0);
    const int nT = static_cast<int>(m->fluxFreeDim());
    LaGenMatDouble unit(R, R), Ninv(R, R), lu;
    for (int i = 0; i < R; ++i) unit(i, i) = 1.0;
    LaVectorLongInt piv;
    la_solve(E, Ninv, unit, lu, piv, 0);
    numtest::expectSame(num.fluxNetXch01JMatr(), Ninv(LaIndex(0, R - 1), LaIndex(R - nT, R - 1)),
                        what + " J");
  }
}

// Objects on one model share the factors of E: the second object factorises
// nothing and solves as a fresh one does.
TEST_F(NumericThetaTest, SharedFactorsOfTheEqualitySystem) {
  NumericTheta first(*model, std::cout);
  NumericTheta second(*model, std::cout);
  NumericTheta fresh(*model, std::cout);
  second.shareEqualSystem(first);
  EXPECT_TRUE(Access::shareEqualSystem(first, second));
  first.fluxNetXch01Vect();
  EXPECT_TRUE(Access::equalSystemFactorised(second));
  FLXError err;
  for (NumericTheta* num : {&second, &fresh}) num->changeTheta(vec({3, 1, 0.25}), err);
  numtest::expectSame(second.fluxNetXch01Vect(), fresh.fluxNetXch01Vect());
  numtest::expectSame(second.fluxNetXch01JMatr(), fresh.fluxNetXch01JMatr());
  // A copy keeps them too.
  const NumericTheta copy(second);
  EXPECT_TRUE(Access::shareEqualSystem(copy, first));
}

// A theta - b is the slack of every kept row at any theta.
TEST_F(NumericThetaTest, RewrittenRowsGiveTheSlackOfTheirInequality) {
  NumericTheta num(*model, std::cout);
  const std::vector<long> freeIdxs = model->fluxIndicesOfFreeFluxes();
  const LaGenMatDouble A = num.thetaInEqCnstrMat(freeIdxs);
  const LaVectorDouble b = num.thetaInEqCnstrVect(freeIdxs);
  const std::vector<int> kept = {0, 2, 3, 7, 8, 17, 18};
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> net(-2.0, 6.0), x01(-0.2, 1.2);
  for (int run = 0; run < 5; ++run) {
    const LaVectorDouble theta = vec({net(gen), net(gen), x01(gen)});
    FLXError err;
    num.changeTheta(theta, err);
    const LaVectorDouble& slack = num.fluxIneqConstrChkVect(err);
    const LaVectorDouble lhs = A * theta - b;
    for (int m = 0; m < 7; ++m)
      EXPECT_NEAR(lhs(m), slack(kept[static_cast<std::size_t>(m)]), 1e-13) << run << " " << m;
  }
}

// Without free fluxes the empty theta comparison decides nothing: the
// constrained values do.
TEST_F(NumericThetaTest, NetworkWithoutFreeFluxes) {
  const std::unique_ptr<MMFdbData> fixed = numtest::buildModel("fixed.flx");
  std::ostringstream trace;
  NumericTheta num(*fixed, trace);
  ASSERT_EQ(num.theta().size(), 0);
  EXPECT_NEAR(num.fluxNetXch01Vect()(1), 1.5, 1e-15);
  FLXError err;
  trace.str("");
  num.changeTheta(LaVectorDouble(), err);
  EXPECT_EQ(trace.str(), "");
  num.changeTheta(vec({2.5}), err, {0});
  EXPECT_EQ(trace.str(), kThetaLine);
  EXPECT_NEAR(num.fluxNetXch01Vect()(1), 2.5, 1e-15);
  EXPECT_EQ(num.fluxNetXch01JMatr().size(1), 0);
  EXPECT_TRUE(!err);
}

// Without constrained independent fluxes the free values decide.
TEST_F(NumericThetaTest, NetworkWithoutConstrainedIndependentFluxes) {
  const std::unique_ptr<MMFdbData> cycle = numtest::buildModel("cycle.flx");
  std::ostringstream trace;
  NumericTheta num(*cycle, trace);
  ASSERT_EQ(Access::indepNotFreeFluxes(num).size(), 0);
  FLXError err;
  trace.str("");
  num.changeTheta(vec({2, 0.5, 0.25}), err);
  EXPECT_EQ(trace.str(), kThetaLine);
  EXPECT_EQ(elems(num.fluxNetXch01Vect()), (std::vector<double>{2, 2, 0.5, 0.25}));
  EXPECT_TRUE(!err);
}

TEST_F(NumericThetaTest, MinValueTakesTheFirstSmallestAndSkipsNaN) {
  NumericTheta num(*model, std::cout);
  EXPECT_EQ(Access::minValue(num, vec({3, -1, -1, 2})), -1.0);
  EXPECT_EQ(Access::minValue(num, vec({4, std::nan(""), 1})), 1.0);
  EXPECT_TRUE(std::isnan(Access::minValue(num, vec({std::nan(""), -5}))));
}

using NumericThetaDeathTest = NumericThetaTest;

TEST_F(NumericThetaDeathTest, FaultsOfTheCallingCodeStop) {
  NumericTheta num(*model, std::cout);
  FLXError err;
  // w's net flux (column 2) is dependent.
  EXPECT_DEATH(num.changeTheta(vec({1}), err, {2}),
               fluxtest::literalRegex("!\"NumericTheta::changeTheta(): non independent flux index "
                                      "was given in idxs. Check i\""));
  EXPECT_DEATH(num.thetaInEqCnstrMat({0, 2}),
               fluxtest::literalRegex("row >= 0 && \"listed flux without a fixing row\""));
  EXPECT_DEATH(Access::minValue(num, LaVectorDouble()), "v.size\\(\\) > 0");
  const std::unique_ptr<MMFdbData> other = numtest::buildModel("branch.flx");
  NumericTheta elsewhere(*other, std::cout);
  EXPECT_DEATH(num.shareEqualSystem(elsewhere), "&other._fdbdata == &_fdbdata");
}

// steepchain.ftbl: f23 = 1e322 f0, at f0 = 0. The fluxes are 0, but the
// column of the inverse for f0's row (the last of 50) lies beyond the range
// of a double: the Jacobian by the free flux ends the run as a singular
// system does, with that column's number, the dump of E and the identity.
TEST_F(NumericThetaDeathTest, AnInverseBeyondTheRangeOfADoubleEndsAsASingularSystem) {
  std::string error;
  const std::unique_ptr<MMFdbData> steep =
      fluxtest::modelOfFtbl(FLUX_TEST_DATA_DIR "/cumnumeric/steepchain.ftbl", error);
  ASSERT_TRUE(steep) << error;
  std::ostringstream trace;
  NumericTheta num(*steep, trace);
  EXPECT_EQ(elems(num.finiteFluxNetXch01Vect()), std::vector<double>(50, 0.0));
  // la_solveFailed writes to standard output: the child sends it to standard
  // error, where the death test reads it.
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        num.fluxNetXch01JMatr();
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      fluxtest::literalRegex("dgetrs in solve: Argument -50 had an illeagel value!\nA:\n"));
}

}  // namespace
