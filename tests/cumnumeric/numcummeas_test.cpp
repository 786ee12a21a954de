// NumericCumMeas: the measurement data loaded from the model and replaced by
// the setters (with their guards and traces); the simulated measurements
// against the sparse products of the model's own matrices; the flux
// measurement as a net flux; the group scales (fit against a weighted
// regression computed here, the fixed and ALPHA_SET_TO_ONE rules); residuals
// with full covariances; the counters (two reads compute once, covariances
// factorised once per change); empty measurement sets; the Jacobians, the
// system matrix and the residual gradients against finite differences; the
// Fisher and covariance matrices, determinants and weighted covariance against
// values computed by hand; the E. coli model where it lies.
#include "cumnumeric/numcummeas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lapack_addon/solve.h"
#include "lapackpp/lavli.h"
#include "tests/cumnumeric/numeric_test_access.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/ftblmodel.h"

namespace {

using Access = NumericTestAccess;
using numtest::vec;

std::string replaced(std::string text, const std::string& what, const std::string& by) {
  const std::size_t p = text.find(what);
  EXPECT_NE(p, std::string::npos) << what;
  return p == std::string::npos ? text : text.replace(p, what.size(), by);
}

LaGenMatDouble diagonal(const std::vector<double>& d) {
  LaGenMatDouble m(static_cast<int>(d.size()), static_cast<int>(d.size()));
  for (std::size_t i = 0; i < d.size(); ++i) m(static_cast<int>(i), static_cast<int>(i)) = d[i];
  return m;
}

LaGenMatDouble matrix(int rows, int cols, const std::vector<double>& byRows) {
  LaGenMatDouble m(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m(i, j) = byRows[static_cast<std::size_t>(i * cols + j)];
  return m;
}

// max |x - y| / max(1, max |y|).
double relDiff(const LaGenMatDouble& x, const LaGenMatDouble& y) {
  EXPECT_EQ(x.size(0), y.size(0));
  EXPECT_EQ(x.size(1), y.size(1));
  double d = 0.0, m = 1.0;
  for (int i = 0; i < y.size(0); ++i)
    for (int j = 0; j < y.size(1); ++j) {
      d = std::max(d, std::fabs(x(i, j) - y(i, j)));
      m = std::max(m, std::fabs(y(i, j)));
    }
  return d / m;
}

// The measured cumomer and flux values of meas.flx, in row order: A's a1, B's
// b1, b2, b12 (group gb, plane 0), C's c1, c0 (group gc, plane 1).
const std::vector<double> kCumValues = {0.5, 0.45, 0.35, 0.2, 0.5, 0.6};
const std::vector<double> kCumDeviations = {0.02, 0.02, 0.03, 0.01, 0.05, 0.04};
// Inner cumomers: A at 0, B at 4, C at 8; mask "1x" has the value 2, "x1" 1.
constexpr int kB = 4, kC = 8;
// Fluxes: upt 0, v 1, w 2, g 3, out 4, side 5; g runs backwards (net -1), v
// forwards (net 0.5).
constexpr int kFluxes = 6, kG = 3, kV = 1;
constexpr double kNetG = -1.0, kNetV = 0.5;

class NumericCumMeasTest : public numtest::NumericTest {
 protected:
  // The model of an FLX text, kept for the test's life; the chain on it
  // traces to the test's trace stream.
  const MMFdbData& model(const std::string& flxText) {
    _models.push_back(numtest::buildModelFromText(flxText));
    return *_models.back();
  }
  std::unique_ptr<NumericCumMeas> chain(const MMFdbData& m) {
    return std::unique_ptr<NumericCumMeas>(new NumericCumMeas(m, trace));
  }
  std::string measText() { return numtest::fixtureText("meas.flx"); }

  std::ostringstream trace;

 private:
  std::vector<std::unique_ptr<MMFdbData>> _models;
};

// Central differences of f (a vector) by every free flux, step h per flux.
LaGenMatDouble thetaDifferences(NumericCumMeas& num,
                                const std::function<LaVectorDouble(NumericCumMeas&)>& f, double h) {
  const LaVectorDouble theta0 = num.theta();
  const int nT = theta0.size();
  LaGenMatDouble D;
  for (int j = 0; j < nT; ++j) {
    LaVectorDouble tp = theta0, tm = theta0;
    tp(j) += h;
    tm(j) -= h;
    FLXError err;
    num.changeTheta(tp, err);
    const LaVectorDouble fp = f(num);
    num.changeTheta(tm, err);
    const LaVectorDouble fm = f(num);
    EXPECT_TRUE(!err);
    if (j == 0) D.resize(fp.size(), nT);
    for (int i = 0; i < fp.size(); ++i) D(i, j) = (fp(i) - fm(i)) / (2.0 * h);
  }
  FLXError err;
  num.changeTheta(theta0, err);
  return D;
}

// All simulated measurements: cumomer, then flux.
LaVectorDouble allSimulated(NumericCumMeas& num) {
  const LaVectorDouble c = num.simCumMeas();
  const LaVectorDouble f = num.simFluxMeas();
  LaVectorDouble y(c.size() + f.size());
  for (int i = 0; i < c.size(); ++i) y(i) = c(i);
  for (int i = 0; i < f.size(); ++i) y(c.size() + i) = f(i);
  return y;
}

TEST_F(NumericCumMeasTest, ConstructionLoadsTheMeasurementsOfTheModel) {
  const MMFdbData& m = model(measText());
  NumericCumMeas num(m, trace);
  // Both setters' traces, after the chain's own.
  const std::string text = trace.str();
  EXPECT_NE(text.find("_cumMeasVect:\n0.5  \n0.45  \n0.35  \n0.2  \n0.5  \n0.6  \n\n"
                      "_fluxMeasVect:\n-0.75  \n0.6  \n\n"),
            std::string::npos)
      << text;

  numtest::expectSame(num.cumMeasVect(), vec(kCumValues));
  std::vector<double> variances;
  for (double d : kCumDeviations) variances.push_back(d * d);
  numtest::expectSame(num.cumMeasCovMatrix(), diagonal(variances));
  EXPECT_EQ(num.cumMeasScaled().planes(), 2);
  EXPECT_EQ(num.cumMeasScaled().rows(), 6);
  EXPECT_EQ(num.cumMeasNotScaled().rows(), 6);
  EXPECT_EQ(num.cumMeasNotScaled().cols(), 12);
  // A flux measurement is a net flux: forward minus backward.
  LaGenMatDouble F(2, 2 * kFluxes);
  F(0, kG) = 1.0;
  F(0, kFluxes + kG) = -1.0;
  F(1, kV) = 1.0;
  F(1, kFluxes + kV) = -1.0;
  numtest::expectSame(num.fluxMeasMatrix(), F);
  numtest::expectSame(num.fluxMeasCovMatrix(), diagonal({0.1 * 0.1, 0.2 * 0.2}));
  numtest::expectSame(num.fluxMeasVect(), vec({-0.75, 0.6}));

  // The scales are fitted; every counter of the layer starts at 0, the
  // measurement data at 1.
  EXPECT_EQ(Access::fixGroupScalesFlag(num), 0);
  const auto lower = Access::counters(static_cast<const NumericCumInp&>(num));
  for (const auto& c : Access::counters(num)) {
    if (lower.count(c.first)) continue;
    const bool data = c.first == "_cumMeas_res_counter" || c.first == "_fluxMeas_res_counter";
    EXPECT_EQ(c.second, data ? 1u : 0u) << c.first;
  }
}

// The simulated values are the products of the model's own sparse matrices
// (to the last bit); a simulated flux measurement is the net flux, with and
// without smoothing.
TEST_F(NumericCumMeasTest, SimulatedMeasurementsAreTheModelsProducts) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  for (double alpha : {0.0, 0.3}) {
    num->changeAlpha(alpha);
    const LaVectorDouble sim = num->simCumMeas();
    FLXError err;
    const LaVectorDouble c = num->cumFractVect(err, 0);
    const LaVectorDouble s = num->groupScales();
    ASSERT_EQ(s.size(), 2);
    const LaVectorDouble expected =
        m.cumMeasMatrScale().product(s, c) + m.cumMeasMatrNonScale().product(c);
    numtest::expectSame(sim, expected, "alpha " + std::to_string(alpha));

    const LaVectorDouble v = num->fluxForwBackVect();
    const LaVectorDouble f = num->simFluxMeas();
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f(0), v(kG) - v(kFluxes + kG));
    EXPECT_EQ(f(1), v(kV) - v(kFluxes + kV));
    // g runs backwards: its net flux, not its forward flux.
    EXPECT_NEAR(f(0), kNetG, 1e-14);
    EXPECT_NEAR(f(1), kNetV, 1e-14);
    EXPECT_NEAR(num->fluxNetXchVect()(kG), kNetG, 1e-14);
  }
}

// One measurement of the backward-running g: the residual and its Jacobian
// see the net flux, 2 (sim - meas) / variance at g's forward column and the
// negative at its backward column.
TEST_F(NumericCumMeasTest, AFluxMeasurementIsTheNetFlux) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  LaGenMatDouble F(1, 2 * kFluxes);
  F(0, kG) = 1.0;
  F(0, kFluxes + kG) = -1.0;
  trace.str("");
  num->changeFluxMeas(F, diagonal({0.01}), vec({-0.75}));
  EXPECT_EQ(trace.str(), "_fluxMeasVect:\n-0.75  \n\n");
  EXPECT_NEAR(num->residuum_fluxMeas_simFluxMeas(), 0.25 * 0.25 / 0.01, 1e-10);
  const LaVectorDouble& g = num->residuum_fluxMeas_simFluxMeasJMatr();
  ASSERT_EQ(g.size(0), 1);
  ASSERT_EQ(g.size(1), 2 * kFluxes);
  for (int j = 0; j < 2 * kFluxes; ++j) {
    const double expected = j == kG ? -50.0 : j == kFluxes + kG ? 50.0 : 0.0;
    EXPECT_NEAR(g(0, j), expected, 1e-10) << j;
  }
  // At the measured value both are 0.
  num->changeFluxMeas(F, diagonal({0.01}), vec({num->simFluxMeas()(0)}));
  EXPECT_EQ(num->residuum_fluxMeas_simFluxMeas(), 0.0);
  for (int j = 0; j < 2 * kFluxes; ++j)
    EXPECT_EQ(num->residuum_fluxMeas_simFluxMeasJMatr()(0, j), 0.0) << j;
}

// A measured value near the end of the range with a deviation near the
// largest accepted (1.3e154): sim - meas is about 1e308, so 2 (sim - meas)
// overflows, but the derivatives 2 (sim - meas) / v are modest: by the net
// flux of g +-2 d / v, by the scale of a group fitted to such a value 0 (the
// fit's normal equations).
TEST_F(NumericCumMeasTest, DerivativesOfADeviationNearTheEndOfTheRangeAreFinite) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  const double v = 1.3e154 * 1.3e154;
  LaGenMatDouble F(1, 2 * kFluxes);
  F(0, kG) = 1.0;
  F(0, kFluxes + kG) = -1.0;
  num->changeFluxMeas(F, diagonal({v}), vec({-1e308}));
  const double d = num->simFluxMeas()(0) + 1e308;
  const LaVectorDouble& g = num->residuum_fluxMeas_simFluxMeasJMatr();
  EXPECT_NEAR(g(0, kG), 2.0 * (d / v), 1e-15);
  EXPECT_NEAR(g(0, kFluxes + kG), -2.0 * (d / v), 1e-15);
  EXPECT_GT(g(0, kG), 1.0);

  // Row 1 of the scaled group gb measured at 1e308 with that deviation.
  LaGenMatDouble K = num->cumMeasCovMatrix();
  K(1, 1) = v;
  std::vector<double> values = kCumValues;
  values[1] = 1e308;
  num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(), K, vec(values));
  const LaVectorDouble& gs = num->residuum_cumMeas_simCumMeasJMatr_groupScales();
  ASSERT_EQ(gs.size(1), 2);
  for (int p = 0; p < 2; ++p) EXPECT_NEAR(gs(0, p), 0.0, 1e-9) << p;
}

// The weighted least-squares scale of each group, by hand: with a diagonal
// covariance the groups separate, s = sum(b r / k) / sum(b b / k), b the
// unscaled simulated values of the group's rows and r their measured values.
TEST_F(NumericCumMeasTest, ScaleFitIsTheWeightedRegression) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  FLXError err;
  const LaVectorDouble c = num->cumFractVect(err, 0);
  // gb: #1, #2, #12 of B; gc: #1 and $0x = 1 - #1 of C.
  const std::vector<std::vector<double>> b = {{c(kB + 2), c(kB + 1), c(kB + 3)},
                                              {c(kC + 2), c(kC + 0) - c(kC + 2)}};
  const std::vector<std::vector<int>> rows = {{1, 2, 3}, {4, 5}};
  const LaVectorDouble s = num->groupScales();
  ASSERT_EQ(s.size(), 2);
  for (std::size_t p = 0; p < 2; ++p) {
    double num_ = 0.0, den = 0.0;
    for (std::size_t k = 0; k < rows[p].size(); ++k) {
      const std::size_t r = static_cast<std::size_t>(rows[p][k]);
      const double var = kCumDeviations[r] * kCumDeviations[r];
      num_ += b[p][k] * kCumValues[r] / var;
      den += b[p][k] * b[p][k] / var;
    }
    EXPECT_NEAR(s(static_cast<int>(p)), num_ / den, 1e-12) << p;
  }

  // Two planes fitted jointly under a full covariance: three measurements,
  // the first two in plane 0, the third in plane 1, one unscaled part in the
  // third row; by hand: W = K^-1 by cofactors, then the 2 x 2 normal
  // equations by Cramer's rule.
  const int nC = c.size();
  QNY_Sparse3DMatrix S(3, static_cast<QNY_Word>(nC), 2);
  S.addValue_At(1.0, 0, kB + 2, 0);
  S.addValue_At(2.0, 1, kB + 1, 0);
  S.addValue_At(1.0, 2, kC + 2, 1);
  QNY_SparseMatrix N(3, static_cast<QNY_Word>(nC));
  N.addValue_At(0.5, 2, kB + 3);
  const LaGenMatDouble K = matrix(3, 3, {0.04, 0.01, 0.005, 0.01, 0.09, 0.02, 0.005, 0.02, 0.0625});
  const std::vector<double> mv = {0.4, 0.9, 0.7};
  num->changeCumMeas(S, N, K, vec(mv));
  const double B[3][2] = {{c(kB + 2), 0.0}, {2.0 * c(kB + 1), 0.0}, {0.0, c(kC + 2)}};
  const double r[3] = {mv[0], mv[1], mv[2] - 0.5 * c(kB + 3)};
  double W[3][3];
  const double det = K(0, 0) * (K(1, 1) * K(2, 2) - K(1, 2) * K(2, 1)) -
                     K(0, 1) * (K(1, 0) * K(2, 2) - K(1, 2) * K(2, 0)) +
                     K(0, 2) * (K(1, 0) * K(2, 1) - K(1, 1) * K(2, 0));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      W[i][j] = (K(i1, j1) * K(i2, j2) - K(i1, j2) * K(i2, j1)) / det;
    }
  double A[2][2] = {{0, 0}, {0, 0}}, y[2] = {0, 0};
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) {
        y[p] += B[i][p] * W[i][k] * r[k];
        for (int q = 0; q < 2; ++q) A[p][q] += B[i][p] * W[i][k] * B[k][q];
      }
  const double dA = A[0][0] * A[1][1] - A[0][1] * A[1][0];
  const LaVectorDouble joint = num->groupScales();
  EXPECT_NEAR(joint(0), (y[0] * A[1][1] - A[0][1] * y[1]) / dA, 1e-11);
  EXPECT_NEAR(joint(1), (A[0][0] * y[1] - A[1][0] * y[0]) / dA, 1e-11);
}

// d' K^-1 d with full 2 x 2 covariances, cumomer and flux side, by hand; and
// the cumomer residual's gradient 2 d' K^-1 N.
TEST_F(NumericCumMeasTest, ResidualsWithFullCovariances) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  FLXError err;
  const LaVectorDouble c = num->cumFractVect(err, 0);
  const int nC = c.size();
  QNY_SparseMatrix N(2, static_cast<QNY_Word>(nC));
  N.addValue_At(1.0, 0, kB + 2);
  N.addValue_At(1.0, 1, kC + 2);
  N.addValue_At(-0.5, 1, kB + 3);
  const double k11 = 0.04, k12 = 0.015, k22 = 0.09;
  const LaGenMatDouble K = matrix(2, 2, {k11, k12, k12, k22});
  num->changeCumMeas(QNY_Sparse3DMatrix(2, static_cast<QNY_Word>(nC), 0), N, K, vec({0.3, 0.2}));
  EXPECT_EQ(num->groupScales().size(), 0);
  const double d1 = c(kB + 2) - 0.3, d2 = c(kC + 2) - 0.5 * c(kB + 3) - 0.2;
  const double det = k11 * k22 - k12 * k12;
  EXPECT_NEAR(num->residuum_cumMeas_simCumMeas(),
              (d1 * d1 * k22 - 2.0 * d1 * d2 * k12 + d2 * d2 * k11) / det, 1e-12);
  // 2 K^-1 d, then through N.
  const double u1 = 2.0 * (k22 * d1 - k12 * d2) / det, u2 = 2.0 * (k11 * d2 - k12 * d1) / det;
  const LaVectorDouble& g = num->residuum_cumMeas_simCumMeasJMatr_cum();
  ASSERT_EQ(g.size(1), nC);
  for (int j = 0; j < nC; ++j) {
    const double expected = j == kB + 2 ? u1 : j == kC + 2 ? u2 : j == kB + 3 ? -0.5 * u2 : 0.0;
    EXPECT_NEAR(g(0, j), expected, 1e-10 * std::max(1.0, std::fabs(expected))) << j;
  }

  const LaGenMatDouble Kf = matrix(2, 2, {0.01, -0.004, -0.004, 0.04});
  num->changeFluxMeas(num->fluxMeasMatrix(), Kf, vec({-1.2, 1.6}));
  const double e1 = kNetG + 1.2, e2 = kNetV - 1.6;
  const double detf = 0.01 * 0.04 - 0.004 * 0.004;
  EXPECT_NEAR(num->residuum_fluxMeas_simFluxMeas(),
              (e1 * e1 * 0.04 + 2.0 * e1 * e2 * 0.004 + e2 * e2 * 0.01) / detf, 1e-12);
}

// Two reads compute once; a covariance is factorised once per change, and a
// new set of values under the same covariance keeps its inverse (with the
// results of a chain that never saw the old values).
TEST_F(NumericCumMeasTest, TwoReadsComputeOnceAndCovariancesFactoriseOnce) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  auto counters = [&num] { return Access::counters(*num); };
  num->residuum_cumMeas_simCumMeas();
  num->residuum_fluxMeas_simFluxMeas();
  num->residuum_cumMeas_simCumMeasJMatr_cum();
  num->residuum_fluxMeas_simFluxMeasJMatr();
  const auto first = counters();
  EXPECT_EQ(first.at("_residuum_cumMeas_simCumMeas_res_counter"), 1u);
  EXPECT_EQ(first.at("_simCumMeas_res_counter"), 1u);
  EXPECT_EQ(first.at("_groupScales_res_counter"), 1u);
  EXPECT_EQ(first.at("_cumFractVect_res_counter"), 1u);
  EXPECT_TRUE(Access::cumCovInverseReady(*num));
  EXPECT_TRUE(Access::fluxCovInverseReady(*num));
  {
    trace.str("");
    const double r1 = num->residuum_cumMeas_simCumMeas();
    const double r2 = num->residuum_cumMeas_simCumMeas();
    EXPECT_EQ(r1, r2);
    num->residuum_fluxMeas_simFluxMeas();
    num->residuum_cumMeas_simCumMeasJMatr_cum();
    num->residuum_fluxMeas_simFluxMeasJMatr();
    num->simCumMeas();
    num->groupScales();
    FLXError err;
    num->changeTheta(LaVectorDouble(num->theta()), err);
    num->residuum_cumMeas_simCumMeas();
    EXPECT_EQ(trace.str(), "");
  }
  EXPECT_EQ(counters(), first);

  // New values, the same covariances: nothing factorised again.
  const LaVectorDouble newValues = vec({0.52, 0.44, 0.36, 0.21, 0.49, 0.61});
  num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(), num->cumMeasCovMatrix(),
                     newValues);
  num->changeFluxMeas(num->fluxMeasMatrix(), num->fluxMeasCovMatrix(), vec({-1.0, 1.3}));
  EXPECT_TRUE(Access::cumCovInverseReady(*num));
  EXPECT_TRUE(Access::fluxCovInverseReady(*num));
  auto fresh = chain(m);
  fresh->changeCumMeas(m.cumMeasMatrScale(), m.cumMeasMatrNonScale(), m.cumMeasCovMatr(),
                       newValues);
  fresh->changeFluxMeas(m.fluxMeasMatr(), m.fluxMeasCovMatr(), vec({-1.0, 1.3}));
  EXPECT_EQ(num->residuum_cumMeas_simCumMeas(), fresh->residuum_cumMeas_simCumMeas());
  EXPECT_EQ(num->residuum_fluxMeas_simFluxMeas(), fresh->residuum_fluxMeas_simFluxMeas());
  numtest::expectSame(num->groupScales(), fresh->groupScales());
  numtest::expectSame(num->residuum_cumMeas_simCumMeasJMatr_cum(),
                      fresh->residuum_cumMeas_simCumMeasJMatr_cum());
  EXPECT_EQ(counters().at("_residuum_cumMeas_simCumMeas_res_counter"), 2u);
  EXPECT_EQ(counters().at("_cumFractVect_res_counter"), 1u);

  // A new covariance: its inverse is made again at the next use.
  LaGenMatDouble K = num->cumMeasCovMatrix();
  K(0, 0) *= 4.0;
  num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(), K, newValues);
  EXPECT_FALSE(Access::cumCovInverseReady(*num));
  EXPECT_TRUE(Access::fluxCovInverseReady(*num));
  const double before = fresh->residuum_cumMeas_simCumMeas();
  EXPECT_NE(num->residuum_cumMeas_simCumMeas(), before);
  EXPECT_TRUE(Access::cumCovInverseReady(*num));
}

// A new fixed scale at an unchanged point: the simulated measurements of its
// group and the residual follow, nothing below is computed again.
TEST_F(NumericCumMeasTest, AChangedFixedScaleChangesSimulationAndResidual) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  num->fixGroupScales(vec({1.0, 1.0}));
  const LaVectorDouble unit = num->simCumMeas();
  const double unitResidual = num->residuum_cumMeas_simCumMeas();
  const NumCount cumCount = Access::counters(*num).at("_cumFractVect_res_counter");

  num->fixGroupScales(vec({2.0, 0.5}));
  EXPECT_EQ(Access::fixGroupScalesFlag(*num), 1);
  const LaVectorDouble& sim = num->simCumMeas();
  const std::vector<double> factor = {1.0, 2.0, 2.0, 2.0, 0.5, 0.5};
  double expected = 0.0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(sim(i), factor[static_cast<std::size_t>(i)] * unit(i), 1e-15) << i;
    const double d = sim(i) - kCumValues[static_cast<std::size_t>(i)];
    expected +=
        d * d /
        (kCumDeviations[static_cast<std::size_t>(i)] * kCumDeviations[static_cast<std::size_t>(i)]);
  }
  const double residual = num->residuum_cumMeas_simCumMeas();
  EXPECT_NE(residual, unitResidual);
  EXPECT_NEAR(residual, expected, 1e-10 * expected);
  EXPECT_EQ(Access::counters(*num).at("_cumFractVect_res_counter"), cumCount);
}

// Fixed with ALPHA_SET_TO_ONE: every scale 1, whatever was fixed; fixed
// without it: the values; not fixed: fitted, with or without the option. The
// option is not the smoothing alpha.
TEST_F(NumericCumMeasTest, GroupScaleRules) {
  const MMFdbData& plain = model(measText());
  const MMFdbData& option =
      model(replaced(measText(), "OPTIONS := { };", "OPTIONS := { ALPHA_SET_TO_ONE = 1 ; };"));
  ASSERT_EQ(option.options_alphaSetToOne(), 1);
  auto fitted = chain(plain);
  const LaVectorDouble fit = fitted->groupScales();
  ASSERT_GT(std::fabs(fit(0) - 1.0), 0.01);

  struct Case {
    std::string name;
    bool withOption;
    std::function<void(NumericCumMeas&)> action;
    std::vector<double> expected;  // empty: the fitted scales
    int flag;
  };
  const std::vector<Case> cases = {
      {"fitted", false, [](NumericCumMeas&) {}, {}, 0},
      {"fitted with the option", true, [](NumericCumMeas&) {}, {}, 0},
      {"fixed at 1", false, [](NumericCumMeas& n) { n.fixGroupScales(1); }, {1.0, 1.0}, 1},
      {"fixed at 1 with the option",
       true,
       [](NumericCumMeas& n) { n.fixGroupScales(1); },
       {1.0, 1.0},
       1},
      {"fixed values",
       false,
       [](NumericCumMeas& n) {
         n.fixGroupScales(vec({2.0, 3.0}));
       },
       {2.0, 3.0},
       1},
      {"fixed values with the option",
       true,
       [](NumericCumMeas& n) {
         n.fixGroupScales(vec({2.0, 3.0}));
       },
       {1.0, 1.0},
       1},
      {"fixed, then fitted again",
       false,
       [](NumericCumMeas& n) {
         n.fixGroupScales(vec({2.0, 3.0}));
         n.groupScales();
         n.fixGroupScales(0);
       },
       {},
       0},
  };
  for (const Case& c : cases) {
    auto num = chain(c.withOption ? option : plain);
    c.action(*num);
    EXPECT_EQ(Access::fixGroupScalesFlag(*num), c.flag) << c.name;
    const LaVectorDouble s = num->groupScales();
    if (c.expected.empty())
      EXPECT_LT(relDiff(s, fit), 1e-15) << c.name;
    else
      numtest::expectSame(s, vec(c.expected), c.name);
    EXPECT_EQ(num->alpha(), 0.0) << c.name;
  }
}

TEST_F(NumericCumMeasTest, EmptyMeasurementSets) {
  // No measurement at all.
  const MMFdbData& m = model(numtest::fixtureText("branch.flx"));
  auto num = chain(m);
  const int nC = m.cumFractVect().size();
  const int twoN = 2 * static_cast<int>(m.fluxNameVect().size());
  EXPECT_EQ(num->simCumMeas().size(), 0);
  EXPECT_EQ(num->simFluxMeas().size(), 0);
  EXPECT_EQ(num->residuum_cumMeas_simCumMeas(), 0.0);
  EXPECT_EQ(num->residuum_fluxMeas_simFluxMeas(), 0.0);
  EXPECT_EQ(num->groupScales().size(), 0);
  numtest::expectSame(num->residuum_cumMeas_simCumMeasJMatr_cum(), LaGenMatDouble(1, nC));
  numtest::expectSame(num->residuum_fluxMeas_simFluxMeasJMatr(), LaGenMatDouble(1, twoN));
  EXPECT_EQ(num->residuum_cumMeas_simCumMeasJMatr_groupScales().size(1), 0);
  EXPECT_EQ(num->simCumMeasJMatr().size(0), 0);
  EXPECT_EQ(num->simCumMeasJMatr().size(1), nC);
  EXPECT_EQ(num->groupScalesJMatr().size(0), 0);
  EXPECT_EQ(num->groupScalesJMatr().size(1), nC);
  EXPECT_EQ(num->systemMatrix().size(0), 0);
  EXPECT_EQ(num->systemMatrix().size(1), m.fluxFreeDim());
  // Nothing was factorised.
  EXPECT_FALSE(Access::cumCovInverseReady(*num));
  EXPECT_FALSE(Access::fluxCovInverseReady(*num));
  // A 0 x 0 flux measurement matrix is accepted.
  num->changeFluxMeas(LaGenMatDouble(0, 0), LaGenMatDouble(0, 0), LaVectorDouble(0));
  EXPECT_EQ(num->simFluxMeas().size(), 0);
  EXPECT_EQ(num->residuum_fluxMeas_simFluxMeas(), 0.0);
  EXPECT_EQ(num->simFluxMeasJMatr().size(0), 0);
}

// Without flux measurements the system has the cumomer rows and the Fisher
// matrix weighs them by K alone; without cumomer measurements it has the flux
// rows and the free-flux columns; without scaled groups the scales are empty
// and the simulation is N c.
TEST_F(NumericCumMeasTest, SystemWithOneKindOfMeasurement) {
  const MMFdbData& noFlux = model(replaced(
      measText(), "FLUXMEASUREMENT := { mg := g = -0.75 +- 0.1 ; mv := v = 0.6 +- 0.2 ; };",
      "FLUXMEASUREMENT := { };"));
  auto a = chain(noFlux);
  const LaGenMatDouble J = a->systemMatrix();
  ASSERT_EQ(J.size(0), 6);
  ASSERT_EQ(J.size(1), 3 + 2);
  LaGenMatDouble byHand(5, 5);
  for (int p = 0; p < 5; ++p)
    for (int q = 0; q < 5; ++q)
      for (int i = 0; i < 6; ++i)
        byHand(p, q) += J(i, p) * J(i, q) /
                        (kCumDeviations[static_cast<std::size_t>(i)] *
                         kCumDeviations[static_cast<std::size_t>(i)]);
  EXPECT_LT(relDiff(a->invCovMatrix(), byHand), 1e-13);

  std::string text = measText();
  const std::size_t from = text.find("    A := {");
  text.erase(from, text.find("  };\n  OPTIONS") - from);
  const MMFdbData& noCum = model(text);
  auto b = chain(noCum);
  EXPECT_EQ(b->cumMeasVect().size(), 0);
  EXPECT_EQ(b->systemMatrix().size(0), 2);
  EXPECT_EQ(b->systemMatrix().size(1), 3);
  EXPECT_EQ(b->residuum_cumMeas_simCumMeas(), 0.0);
  EXPECT_FALSE(Access::cumCovInverseReady(*b));

  // Only single measurements: N alone.
  const MMFdbData& unscaled = model(numtest::fixtureText("meas_small.flx"));
  auto u = chain(unscaled);
  EXPECT_EQ(u->groupScales().size(), 0);
  FLXError err;
  numtest::expectSame(u->simCumMeas(),
                      unscaled.cumMeasMatrNonScale().product(u->cumFractVect(err, 0)));
  numtest::expectSame(u->simCumMeasJMatr(), unscaled.cumMeasMatrNonScale());
  EXPECT_EQ(u->groupScalesJMatr().size(0), 0);
  EXPECT_EQ(u->systemMatrix().size(1), 2);
}

// Columns of the system matrix against central differences: by the free
// fluxes with the scales held at their fitted values, and by the scales.
TEST_F(NumericCumMeasTest, SystemMatrixAgainstFiniteDifferences) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  num->changeAlpha(0.05);
  const LaVectorDouble s0 = num->groupScales();
  num->fixGroupScales(s0);
  const LaGenMatDouble J = num->systemMatrix();
  const int nT = num->theta().size();
  ASSERT_EQ(J.size(0), 8);
  ASSERT_EQ(J.size(1), nT + 2);

  const LaGenMatDouble Dt = thetaDifferences(*num, allSimulated, 1e-6);
  LaGenMatDouble Jt(8, nT);
  for (int j = 0; j < nT; ++j)
    for (int i = 0; i < 8; ++i) Jt(i, j) = J(i, j);
  EXPECT_LT(relDiff(Jt, Dt), 1e-7);

  for (int p = 0; p < 2; ++p) {
    LaVectorDouble sp = s0, sm = s0;
    sp(p) += 1e-4;
    sm(p) -= 1e-4;
    num->fixGroupScales(sp);
    const LaVectorDouble yp = allSimulated(*num);
    num->fixGroupScales(sm);
    const LaVectorDouble ym = allSimulated(*num);
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(J(i, nT + p), (yp(i) - ym(i)) / 2e-4, 1e-10) << i << " " << p;
  }
  // The flux rows have no scale columns; the unscaled row a1 neither.
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(J(0, nT + p), 0.0);
    EXPECT_EQ(J(6, nT + p), 0.0);
    EXPECT_EQ(J(7, nT + p), 0.0);
  }
}

// The residual gradients: through the chain (dc/dv dv/dtheta) against central
// differences of the residual with fitted scales; dR/ds about 0 at fitted
// scales and the difference quotient at other ones; ds/dc of the fitted
// scales through the chain against differences of the fitted scales.
TEST_F(NumericCumMeasTest, ResidualGradientsAgainstFiniteDifferences) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  num->changeAlpha(0.05);
  const LaGenMatDouble D = num->fluxForwBackJMatr_theta();
  const LaGenMatDouble E = num->cumFractJMatr_fluxForwBack() * D;
  const LaGenMatDouble grad = LaGenMatDouble(num->residuum_fluxMeas_simFluxMeasJMatr()) * D +
                              LaGenMatDouble(num->residuum_cumMeas_simCumMeasJMatr_cum()) * E;
  const LaGenMatDouble scalesJ = num->groupScalesJMatr() * E;
  const LaGenMatDouble Dr = thetaDifferences(
      *num,
      [](NumericCumMeas& n) {
        return vec({n.residuum_cumMeas_simCumMeas() + n.residuum_fluxMeas_simFluxMeas()});
      },
      1e-6);
  LaGenMatDouble gradT(Dr.size(1), 1), DrT(Dr.size(1), 1);
  for (int j = 0; j < Dr.size(1); ++j) {
    gradT(j, 0) = grad(0, j);
    DrT(j, 0) = Dr(0, j);
  }
  EXPECT_LT(relDiff(gradT, DrT), 1e-6);
  const LaGenMatDouble Ds = thetaDifferences(
      *num, [](NumericCumMeas& n) { return n.groupScales(); }, 1e-6);
  EXPECT_LT(relDiff(scalesJ, Ds), 1e-6);

  // dR/ds at the fitted scales: 0 up to rounding, against the size of its
  // terms (2 |d|' K^-1 |B|).
  const LaVectorDouble s0 = num->groupScales();
  const LaVectorDouble& gs = num->residuum_cumMeas_simCumMeasJMatr_groupScales();
  ASSERT_EQ(gs.size(1), 2);
  for (int p = 0; p < 2; ++p) EXPECT_NEAR(gs(0, p), 0.0, 1e-9) << p;
  // At other scales: the difference quotient.
  LaVectorDouble s1 = s0;
  s1(0) *= 1.1;
  s1(1) *= 0.9;
  num->fixGroupScales(s1);
  const LaVectorDouble g1 = num->residuum_cumMeas_simCumMeasJMatr_groupScales();
  for (int p = 0; p < 2; ++p) {
    LaVectorDouble sp = s1, sm = s1;
    sp(p) += 1e-5;
    sm(p) -= 1e-5;
    num->fixGroupScales(sp);
    const double rp = num->residuum_cumMeas_simCumMeas();
    num->fixGroupScales(sm);
    const double rm = num->residuum_cumMeas_simCumMeas();
    const double fd = (rp - rm) / 2e-5;
    EXPECT_NEAR(g1(0, p), fd, 1e-6 * std::max(1.0, std::fabs(fd))) << p;
    EXPECT_GT(std::fabs(fd), 1.0) << p;
  }
}

// The Fisher matrix J' Sigma^-1 J, its inverse and determinant, the
// determinant-scaled matrix and the weighted free-flux covariance, by hand for
// two and three parameters; cov * invCov = I also for five.
TEST_F(NumericCumMeasTest, FisherAndCovarianceMatricesByHand) {
  const std::string small = numtest::fixtureText("meas_small.flx");
  const std::vector<std::string> texts = {
      small, replaced(small, "gb := { #1 = 0.3 +- 0.02 ; }",
                      "gb := { b1 := #1 = 0.3 +- 0.02 ; b2 := #2 = 0.2 +- 0.02 ; }")};
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const MMFdbData& m = model(texts[t]);
    auto num = chain(m);
    const LaGenMatDouble J = num->systemMatrix();
    const int p = J.size(1);
    ASSERT_EQ(p, static_cast<int>(2 + t));
    std::vector<double> var;
    for (int i = 0; i < num->cumMeasVect().size(); ++i)
      var.push_back(num->cumMeasCovMatrix()(i, i));
    var.push_back(0.01);
    ASSERT_EQ(J.size(0), static_cast<int>(var.size()));
    LaGenMatDouble F(p, p);
    for (int a = 0; a < p; ++a)
      for (int b = 0; b < p; ++b)
        for (int i = 0; i < J.size(0); ++i)
          F(a, b) += J(i, a) * J(i, b) / var[static_cast<std::size_t>(i)];
    const LaGenMatDouble& invCov = num->invCovMatrix();
    EXPECT_LT(relDiff(invCov, F), 1e-13) << t;

    const double det = p == 2 ? F(0, 0) * F(1, 1) - F(0, 1) * F(1, 0)
                              : F(0, 0) * F(1, 1) * F(2, 2) + F(0, 1) * F(1, 2) * F(2, 0) +
                                    F(0, 2) * F(1, 0) * F(2, 1) - F(0, 2) * F(1, 1) * F(2, 0) -
                                    F(0, 0) * F(1, 2) * F(2, 1) - F(0, 1) * F(1, 0) * F(2, 2);
    EXPECT_NEAR(num->detInvCovMatrix(), std::fabs(det), 1e-9 * std::fabs(det)) << t;
    const LaGenMatDouble scaled = num->detCovJMatr_CovMatrix();
    for (int a = 0; a < p; ++a)
      for (int b = 0; b < p; ++b)
        EXPECT_NEAR(scaled(a, b), F(a, b) / num->detInvCovMatrix(),
                    1e-12 * std::fabs(F(a, b) / det))
            << t;

    const LaGenMatDouble& cov = num->covMatrix();
    LaGenMatDouble unit(p, p);
    for (int a = 0; a < p; ++a) unit(a, a) = 1.0;
    EXPECT_LT(relDiff(cov * num->invCovMatrix(), unit), 1e-10) << t;
    if (p == 2) {
      // The inverse of a 2 x 2 matrix.
      EXPECT_LT(
          relDiff(cov,
                  matrix(2, 2, {F(1, 1) / det, -F(0, 1) / det, -F(1, 0) / det, F(0, 0) / det})),
          1e-10);
    }
    // The weights of the free fluxes u (1) and xv (2): w_a w_b C(a, b).
    ASSERT_EQ(m.fluxEdWeightVect(), std::vector<double>({1.0, 2.0}));
    const LaGenMatDouble& ed = num->edWeightCovMatr();
    ASSERT_EQ(ed.size(0), 2);
    const double w[2] = {1.0, 2.0};
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b)
        EXPECT_NEAR(ed(a, b), w[a] * w[b] * cov(a, b), 1e-12 * std::fabs(cov(a, b))) << t;
  }
  // A weight of 0 drops its free flux.
  const MMFdbData& dropped = model(replaced(small, "(2)", "(0)"));
  auto d = chain(dropped);
  const LaGenMatDouble& ed = d->edWeightCovMatr();
  ASSERT_EQ(ed.size(0), 1);
  ASSERT_EQ(ed.size(1), 1);
  EXPECT_EQ(ed(0, 0), d->covMatrix()(0, 0));

  const MMFdbData& full = model(measText());
  auto f = chain(full);
  LaGenMatDouble unit(5, 5);
  for (int a = 0; a < 5; ++a) unit(a, a) = 1.0;
  EXPECT_LT(relDiff(f->covMatrix() * f->invCovMatrix(), unit), 1e-9);
}

// The Gauss-Newton matrix of the residual: twice the Fisher matrix of the
// free fluxes with the fitted scales projected out (its Schur complement in
// the Fisher matrix of free fluxes and scales), or twice its free-flux block
// where the scales are fixed. No trace.
// Also under a covariance that couples measurements of both groups (each
// with the next, correlation 0.3).
// With smoothing, the Gauss-Newton matrix holds the smoothing's own
// curvature where it is positive: it exceeds twice the Fisher matrix by a
// positive semidefinite part, which is not 0 where a smoothed flux's
// curvature and the residual's slope agree in sign.
TEST_F(NumericCumMeasTest, WithSmoothingTheGaussNewtonMatrixAddsTheSmoothingsCurvature) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  num->fixGroupScales(1);
  double largest = 0.0;
  for (double alpha : {0.05, 0.5, 5.0}) {
    SCOPED_TRACE(alpha);
    num->changeAlpha(alpha);
    const LaGenMatDouble F = num->invCovMatrix();
    const LaGenMatDouble H = num->gaussNewtonMatrix_theta();
    const int nT = H.size(0);
    double scale = 0.0;
    for (int a = 0; a < nT; ++a) scale = std::max(scale, std::fabs(H(a, a)));
    // D = H - 2 F over the free fluxes: symmetric, no direction below 0.
    LaGenMatDouble D(nT, nT);
    for (int a = 0; a < nT; ++a)
      for (int b = 0; b < nT; ++b) {
        D(a, b) = H(a, b) - 2.0 * F(a, b);
        largest = std::max(largest, std::fabs(D(a, b)) / scale);
      }
    for (int a = 0; a < nT; ++a)
      for (int b = 0; b < nT; ++b) EXPECT_NEAR(D(a, b), D(b, a), 1e-12 * scale);
    for (int v = 0; v < 20; ++v) {
      std::vector<double> x(static_cast<std::size_t>(nT));
      for (int a = 0; a < nT; ++a) x[a] = std::sin(1.0 + 3.7 * v + 1.3 * a);
      double q = 0.0;
      for (int a = 0; a < nT; ++a)
        for (int b = 0; b < nT; ++b) q += x[a] * D(a, b) * x[b];
      EXPECT_GE(q, -1e-12 * scale);
    }
  }
  EXPECT_GT(largest, 1e-9);
}

// An alpha below the resolution of the fluxes (at most 1e-10 of their size, 2
// here) adds no curvature: at g's net flux 0, where a smoothing's curvature
// is about 1/alpha, and near it, the Gauss-Newton matrix is that of alpha 0.
TEST_F(NumericCumMeasTest, BelowTheResolutionOfTheFluxesTheGaussNewtonMatrixIsThatOfAlpha0) {
  const MMFdbData& m = model(measText());
  auto plain = chain(m);
  auto num = chain(m);
  for (double v : {1.5, 1.5 + 1e-12}) {  // g = v - upt + 0.5
    FLXError err;
    plain->changeTheta(vec({2.0, v, 0.5}), err);
    num->changeTheta(vec({2.0, v, 0.5}), err);
    ASSERT_TRUE(!err);
    EXPECT_LE(std::fabs(plain->fluxNetXchVect()(kG)), 2e-12);
    const LaGenMatDouble H0 = plain->gaussNewtonMatrix_theta();
    for (double alpha : {1e-320, 1e-14, 2e-10}) {
      num->changeAlpha(alpha);
      numtest::expectSame(num->gaussNewtonMatrix_theta(), H0,
                          "alpha " + std::to_string(alpha) + ", v " + std::to_string(v));
    }
  }
}

TEST_F(NumericCumMeasTest, GaussNewtonMatrixIsTwiceTheFisherMatrixOfTheFreeFluxes) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  for (int c = 0; c < 3; ++c) {
    const bool fixed = c == 1;
    SCOPED_TRACE(c == 0 ? "fitted scales" : c == 1 ? "fixed scales" : "coupled measurements");
    num->fixGroupScales(fixed ? 1 : 0);
    if (c == 2) {
      LaGenMatDouble K = num->cumMeasCovMatrix();
      for (int i = 0; i + 1 < K.size(0); ++i)
        K(i, i + 1) = K(i + 1, i) = 0.3 * std::sqrt(K(i, i) * K(i + 1, i + 1));
      num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(), K, num->cumMeasVect());
    }
    const LaGenMatDouble F = num->invCovMatrix();
    const int nT = num->theta().size();
    const int P = F.size(0) - nT;
    ASSERT_EQ(P, 2);
    LaGenMatDouble want(nT, nT);
    for (int a = 0; a < nT; ++a)
      for (int b = 0; b < nT; ++b) want(a, b) = 2.0 * F(a, b);
    if (!fixed) {
      // F_ts F_ss^-1 F_st by the inverse of the 2 x 2 scale block.
      const double s00 = F(nT, nT), s01 = F(nT, nT + 1), s11 = F(nT + 1, nT + 1);
      const double det = s00 * s11 - s01 * s01;
      const double inv[2][2] = {{s11 / det, -s01 / det}, {-s01 / det, s00 / det}};
      for (int a = 0; a < nT; ++a)
        for (int b = 0; b < nT; ++b)
          for (int p = 0; p < 2; ++p)
            for (int q = 0; q < 2; ++q)
              want(a, b) = want(a, b) - 2.0 * F(a, nT + p) * inv[p][q] * F(nT + q, b);
    }
    trace.str("");
    EXPECT_LT(relDiff(num->gaussNewtonMatrix_theta(), want), 1e-10);
    EXPECT_EQ(trace.str(), "");
  }
}

// Every variance times 2^-1000 (the weights times 2^1000, near the largest
// double: 2 J' W J would overflow): the matrix is given times
// 2^-gaussNewtonExponent(), finite, and is the unscaled one times the
// weights' factor over that power of two, with fitted scales and with
// smoothing; at the weights as they are the exponent is 0.
TEST_F(NumericCumMeasTest, AtWeightsNearTheLargestDoubleTheGaussNewtonMatrixIsGivenAtAPowerOfTwo) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  num->changeAlpha(0.05);
  EXPECT_EQ(num->gaussNewtonExponent(), 0);
  const LaGenMatDouble H = num->gaussNewtonMatrix_theta();
  LaGenMatDouble K = num->cumMeasCovMatrix();
  LaGenMatDouble Kf = num->fluxMeasCovMatrix();
  for (LaGenMatDouble* cov : {&K, &Kf})
    for (int i = 0; i < cov->size(0); ++i)
      for (int j = 0; j < cov->size(1); ++j) (*cov)(i, j) = std::ldexp((*cov)(i, j), -1000);
  num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(), K, num->cumMeasVect());
  num->changeFluxMeas(num->fluxMeasMatrix(), Kf, num->fluxMeasVect());
  const int e = num->gaussNewtonExponent();
  EXPECT_GT(e, 0);
  const LaGenMatDouble scaled = num->gaussNewtonMatrix_theta();
  ASSERT_EQ(scaled.size(0), H.size(0));
  for (int a = 0; a < H.size(0); ++a)
    for (int b = 0; b < H.size(1); ++b) {
      ASSERT_TRUE(std::isfinite(scaled(a, b)));
      EXPECT_NEAR(std::ldexp(scaled(a, b), e - 1000), H(a, b), 1e-12 * std::fabs(H(a, a)));
    }
}

// Trace: the system matrix, the Fisher matrix and the weight projection when
// computed; the Fisher matrix before its determinant, the scale gradient and
// the projected covariance at every call.
TEST_F(NumericCumMeasTest, TraceWhenComputedAndAtEveryCall) {
  const MMFdbData& m = model(numtest::fixtureText("meas_small.flx"));
  auto num = chain(m);
  trace.str("");
  // The determinant's singular values are written by the matrix library, on
  // standard output.
  testing::internal::CaptureStdout();
  for (int k = 0; k < 2; ++k) {
    num->systemMatrix();
    num->invCovMatrix();
    num->detInvCovMatrix();
    num->edWeightCovMatr();
    num->residuum_cumMeas_simCumMeasJMatr_groupScales();
  }
  const std::string determinant = testing::internal::GetCapturedStdout();
  const std::string text = trace.str();
  EXPECT_EQ(numtest::count(text, "fluxForwBackJMatr:\n"), 1);
  EXPECT_EQ(numtest::count(text, "dF/d(theta groupSCales):\n"), 2);  // also under invCov
  EXPECT_EQ(numtest::count(text, "invCov: dF/d(theta groupSCales):\n"), 1);
  EXPECT_EQ(numtest::count(text, "groupScales:\n"), 1);
  EXPECT_EQ(
      numtest::count(text, "invCov: Sigma:\n0.0004  0  0  \n0  0.0004  0  \n0  0  0.01  \n\n"), 1);
  EXPECT_EQ(numtest::count(text, "InvCovMatrix():\n"), 2);
  EXPECT_EQ(numtest::count(determinant, "Det:\n"), 1);
  EXPECT_EQ(numtest::count(text, "\nEdWEight Projection Matrix:\n1  0  \n0  2  \n\n"), 1);
  EXPECT_EQ(numtest::count(text, "\nEdWEight Projected Cov Matrix:\n"), 2);
  EXPECT_EQ(numtest::count(text, "\nRedsiduum_cumMeas_J_grsc:\n"), 2);
  // The system matrix follows its heading.
  const std::size_t at = text.find("fluxForwBackJMatr:\n");
  std::ostringstream expected;
  expected << "fluxForwBackJMatr:\n" << num->fluxForwBackJMatr() << "\n";
  expected << "dF/d(theta groupSCales):\n" << num->systemMatrix() << "\n";
  EXPECT_EQ(text.substr(at, expected.str().size()), expected.str());
}

TEST_F(NumericCumMeasTest, CopyOfTheSimulationLayers) {
  const MMFdbData& m = model(measText());
  NumericCumInp inp(m, trace);
  FLXError err;
  LaVectorDouble theta = inp.theta();
  theta(0) *= 1.1;
  auto ref = chain(m);
  inp.changeTheta(theta, err);
  ref->changeTheta(theta, err);
  NumericCumMeas copy(inp);
  numtest::expectSame(copy.cumMeasVect(), ref->cumMeasVect());
  numtest::expectSame(copy.simCumMeas(), ref->simCumMeas());
  EXPECT_EQ(copy.residuum_fluxMeas_simFluxMeas(), ref->residuum_fluxMeas_simFluxMeas());
  EXPECT_EQ(Access::counters(copy).at("_cumMeas_res_counter"), 1u);
}

// Every copy traces to the stream of its source, also one that makes the next
// layer from a lower one, until it is given a stream of its own.
TEST_F(NumericCumMeasTest, CopiesTraceToTheStreamOfTheirSource) {
  const MMFdbData& m = model(measText());
  std::ostringstream other;
  NumericTheta theta(m, trace);
  const NumericAlpha alpha(theta, 0.1);
  FLXError err;
  const NumericCumInp inp(alpha, m.cumInputFractVect(), err);
  trace.str("");
  const NumericCumMeas meas(inp);
  EXPECT_EQ(trace.str().rfind("_cumMeasVect:\n", 0), 0u);
  NumericCumMeas copy(meas);
  const std::vector<const NumericTheta*> layers = {&theta, &alpha, &inp, &meas, &copy};
  for (const NumericTheta* layer : layers) EXPECT_EQ(&layer->trace(), &trace);

  const std::string line = "NumericTheta::_theta_res_counter increased\n";
  LaVectorDouble t = copy.theta();
  t(0) *= 1.1;
  trace.str("");
  copy.changeTheta(t, err);
  EXPECT_EQ(trace.str(), line);
  copy.changeTrace(other);
  t(0) *= 1.1;
  copy.changeTheta(t, err);
  EXPECT_EQ(other.str(), line);
  EXPECT_EQ(trace.str(), line);
  EXPECT_EQ(&meas.trace(), &trace);
  EXPECT_TRUE(!err);
}

TEST_F(NumericCumMeasTest, GuardsStopTheRun) {
  const MMFdbData& m = model(measText());
  auto num = chain(m);
  LaVectorDouble shorter(5);
  EXPECT_DEATH(num->changeCumMeas(num->cumMeasScaled(), num->cumMeasNotScaled(),
                                  num->cumMeasCovMatrix(), shorter),
               fluxtest::literalRegex("dimRowMeasScaled == dimRowMeasNotScaled && "
                                      "dimRowMeasScaled == dimRowMeasCovMatric && "
                                      "dimRowMeasScaled == dimRowMeasVect"));
  EXPECT_DEATH(num->changeFluxMeas(num->fluxMeasMatrix(), diagonal({0.01}), vec({1.0, 2.0})),
               fluxtest::literalRegex("dimRowFluxMeasMatrix == dimRowFluxMeasCovMatrix && "
                                      "dimRowFluxMeasMatrix == dimRowFluxMeasVect"));
  EXPECT_DEATH(
      num->changeFluxMeas(LaGenMatDouble(1, 2 * kFluxes), diagonal({0.01, 0.04}), vec({1.0, 2.0})),
      "dimRowFluxMeasMatrix == dimRowFluxMeasCovMatrix");
  EXPECT_DEATH(num->fixGroupScales(vec({1.0})),
               fluxtest::literalRegex("_cumMeasScaled.planes() == fixScales.size()"));
  // The plane count changed while the scales are fixed.
  EXPECT_DEATH(
      {
        num->fixGroupScales(vec({1.0, 2.0}));
        QNY_Sparse3DMatrix S = num->cumMeasScaled();
        S.resize(S.rows(), S.cols(), 3);
        num->changeCumMeas(S, num->cumMeasNotScaled(), num->cumMeasCovMatrix(), num->cumMeasVect());
        num->groupScales();
      },
      fluxtest::literalRegex("_cumMeasScaled.planes() == _groupScales.size()"));
}

// A cumomer measurement without deviation leaves its covariance singular: the
// run ends with the failed solve's diagnostic at the first residual.
TEST_F(NumericCumMeasTest, SingularCovarianceEndsTheRun) {
  const MMFdbData& m =
      model(replaced(numtest::fixtureText("meas_small.flx"), "#1 = 0.4 +- 0.02", "#1 = 0.4"));
  auto num = chain(m);
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        num->residuum_cumMeas_simCumMeas();
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "dgetrs in solve: Argument -1 had an illeagel value!");
}

// On the E. coli model: the sizes, the sparse residual gradient against the
// dense formula (solve K X = S(s) + N, then 2 d' X), the measurement Jacobian
// against the model's own sparse matrices.
TEST_F(NumericCumMeasTest, EColiModel) {
  if (!fluxtest::fileExists(fluxtest::ecoliFtbl()))
    GTEST_SKIP() << fluxtest::ecoliAbsent(fluxtest::ecoliFtbl());
  std::string error;
  auto m = fluxtest::modelOfFtbl(fluxtest::ecoliFtbl(), error);
  ASSERT_TRUE(m != nullptr) << error;
  auto num = chain(*m);
  num->changeAlpha(0.001);
  const int nM = num->cumMeasVect().size();
  const int nC = m->cumFractVect().size();
  EXPECT_GT(nM, 50);
  EXPECT_GT(nC, 20 * nM);
  const LaVectorDouble s = num->groupScales();
  EXPECT_EQ(s.size(), num->cumMeasScaled().planes());

  const LaGenMatDouble& M = num->simCumMeasJMatr();
  LaGenMatDouble dense = num->cumMeasNotScaled();
  if (s.size() > 0) dense = LaGenMatDouble(num->cumMeasScaled().product(s)) + dense;
  numtest::expectSame(M, dense);

  LaGenMatDouble X(nM, nC), lu;
  LaVectorLongInt piv;
  la_solve(num->cumMeasCovMatrix(), X, M, lu, piv, 0);
  LaGenMatDouble d(1, nM);
  for (int i = 0; i < nM; ++i) d(0, i) = 2.0 * (num->simCumMeas()(i) - num->cumMeasVect()(i));
  EXPECT_LT(relDiff(num->residuum_cumMeas_simCumMeasJMatr_cum(), d * X), 1e-12);
  EXPECT_EQ(num->systemMatrix().size(0), nM + num->fluxMeasVect().size());
  EXPECT_EQ(num->systemMatrix().size(1), m->fluxFreeDim() + s.size());
}

}  // namespace
