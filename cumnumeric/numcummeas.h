#pragma once
// NumericCumMeas: the last layer of the numerics chain NumericTheta ->
// NumericAlpha -> NumericCumInp -> NumericCumMeas. It holds the measurement
// data of a fit and turns the simulated labelling state into simulated
// measurements, weighted residuals, their derivatives and the linearised
// statistics of the free fluxes.
//
// Measurement model, with c the inner cumomer fractions, v the forward and
// backward fluxes, N the unscaled cumomer measurement matrix, S the scaled
// measurement tensor (one plane per scaled measurement group) and s the group
// scales (one per plane):
//
//   simulated cumomer measurements  N c + S(s) c,  S(s)(i, j) = sum_p S(i, j, p) s(p)
//   simulated flux measurements     F v            (a row of F: forward - backward)
//   residuals                       d' K^-1 d      (d = simulated - measured)
//
// The group scales are fitted jointly by weighted least squares for the
// current c, or fixed (to 1 or to given values). With the model option
// ALPHA_SET_TO_ONE (which has nothing to do with the smoothing alpha of
// NumericAlpha) fixed scales are 1.
//
// Results follow the change counters of cumnumeric/numcount.h. The measurement
// setters count the measurement data on; each getter refreshes its inputs and
// recomputes only when one of them moved, so repeated reads at one point cost
// nothing.
//
// Work per evaluation (the objective's value and gradient) stays sparse and
// allocates nothing once the first evaluation has sized the work space: the
// measurement matrices (E. coli: about a hundred measured values against a few
// thousand cumomers) are kept in compressed rows, and each covariance is
// factorised once per change of the measurement data, at its first use, its
// inverse kept in compressed rows too. A singular covariance ends the run then
// with the diagnostic of a failed LU solve. The dense forms (the measurement
// Jacobian, the system matrix, the covariances of the parameters) are made
// only for the statistics.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "cumnumeric/lufactor.h"
#include "cumnumeric/numcount.h"
#include "cumnumeric/numcuminp.h"
#include "cumnumeric/sparserows.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparsematrix.h"

class MMFdbData;
class NumericTestAccess;

class NumericCumMeas : public NumericCumInp {
 public:
  // The chain on the model, tracing to trace, loaded with the model's cumomer
  // and flux measurements (both setters write their trace); the group scales
  // fitted.
  explicit NumericCumMeas(const MMFdbData& fdbdata, std::ostream& trace);
  // A copy of the simulation layers of numCumInp (its trace stream too),
  // loaded with the measurements of its model.
  explicit NumericCumMeas(const NumericCumInp& numCumInp);

  // Replaces the cumomer measurement data: the scaled tensor S, the unscaled
  // matrix N, the covariance K and the measured values. Their row counts must
  // agree, else the run stops. Writes "_cumMeasVect:" and the values.
  void changeCumMeas(const QNY_Sparse3DMatrix& S, const QNY_SparseMatrix& N,
                     const LaGenMatDouble& cov, const LaVectorDouble& values);
  // Replaces the flux measurement data: F (one row per measurement over the
  // forward/backward fluxes), its covariance and the values. Their row counts
  // must agree, else the run stops (without measurements F may be 0 x 0).
  // Writes "_fluxMeasVect:" and the values.
  void changeFluxMeas(const LaGenMatDouble& F, const LaGenMatDouble& cov,
                      const LaVectorDouble& values);

  const QNY_Sparse3DMatrix& cumMeasScaled() const { return _cumMeasScaled; }
  const QNY_SparseMatrix& cumMeasNotScaled() const { return _cumMeasNotScaled; }
  const LaGenMatDouble& cumMeasCovMatrix() const { return _cumMeasCovMatr; }
  const LaVectorDouble& cumMeasVect() const { return _cumMeasVect; }
  const LaGenMatDouble& fluxMeasMatrix() const { return _fluxMeasMatrix; }
  const LaGenMatDouble& fluxMeasCovMatrix() const { return _fluxMeasCovMatrix; }
  const LaVectorDouble& fluxMeasVect() const { return _fluxMeasVect; }

  // The simulated cumomer measurements N c + S(s) c (empty without
  // measurements).
  const LaVectorDouble& simCumMeas();
  // The simulated flux measurements F v (empty without measurements).
  const LaVectorDouble& simFluxMeas();

  // The group scales, one per plane of S: with fixed scales and the option
  // ALPHA_SET_TO_ONE all 1; with fixed scales the fixed values; otherwise the
  // minimiser s of (m - N c - B s)' K^-1 (m - N c - B s), B(i, p) =
  // sum_j S(i, j, p) c(j), all planes at once.
  const LaVectorDouble& groupScales();
  // Sets every scale to 1 and keeps them fixed (flag 1) or fits them from
  // the next read on (flag 0).
  void fixGroupScales(int flag);
  // Fixes the scales to the given values, one per plane of S (else the run
  // stops).
  void fixGroupScales(LaVectorDouble fixScales);

  // d' K^-1 d of the cumomer and of the flux measurements; 0 without
  // measurements.
  double residuum_cumMeas_simCumMeas();
  double residuum_fluxMeas_simFluxMeas();

  // d(simulated cumomer measurements)/dc = S(s) + N, dense (nM x nCum).
  const LaGenMatDouble& simCumMeasJMatr();
  // d(simulated flux measurements)/dv = F (nF x 2n).
  const LaGenMatDouble& simFluxMeasJMatr();
  // d(cumomer residual)/dc = 2 d' K^-1 (S(s) + N), a row (1 x nCum), the
  // scales held fixed (at fitted scales the total derivative as well).
  const LaVectorDouble& residuum_cumMeas_simCumMeasJMatr_cum();
  // d(flux residual)/dv = 2 d' K^-1 F, a row (1 x 2n).
  const LaVectorDouble& residuum_fluxMeas_simFluxMeasJMatr();
  // d(cumomer residual)/ds = 2 d' K^-1 B, a row (1 x P); written to the trace
  // stream at every call.
  const LaVectorDouble& residuum_cumMeas_simCumMeasJMatr_groupScales();
  // ds/dc of the fitted scales (P x nCum), from the derivative of the normal
  // equations; computed at every call.
  const LaGenMatDouble& groupScalesJMatr();

  // The Gauss-Newton matrix of the weighted residual sum of squares r by the
  // free fluxes, nT x nT: 2 G' W G with G = d(simulated measurements)/d(free
  // fluxes) and W the inverse covariance (cumomer and flux blocks). With
  // fitted group scales the scales are projected out, as the residual is
  // minimised over them at every point: 2 (G' W G - E' (B' W B)^-1 E) with
  // E = B' W G over the cumomer rows. The model Hessian of a least-squares
  // fit; the statistics' Fisher matrix (invCovMatrix) restricted to the free
  // fluxes in the same way, times 2. Made from the cumomers' free-flux
  // Jacobian (cumFractJMatr_theta), without the dense 2n-column Jacobian
  // and without trace; computed at every call. Where alpha smooths
  // (NumericAlpha::smooths) the smoothing is a known curvature of the
  // model: its part of the Hessian, (dr/dforward_i + dr/dbackward_i)
  // d2forward_i/dnet_i^2 a_i a_i' per smoothed flux i (a_i =
  // dnet_i/dtheta), is added where it is positive. The matrix is given times
  // 2^-gaussNewtonExponent(), so that it stays finite up to the largest
  // weights a deviation can give.
  const LaGenMatDouble& gaussNewtonMatrix_theta();
  // The diagonal of the smoothing's part of the last gaussNewtonMatrix_theta
  // (0 where nothing smooths), at its power of two: a curvature the model
  // knows exactly, not a product of the Jacobians.
  const std::vector<double>& gaussNewtonSmoothingDiagonal() const { return _gnSmoothing; }
  // The power of two that gaussNewtonMatrix_theta divides its matrix by: 0
  // where the largest weight (an entry of the inverse covariances) is below
  // 2^kGaussNewtonWeightRange, else the excess of its binary exponent, so
  // that the weights it works with stay below that (a deviation of 1e-154
  // gives a weight of 1e308, and 2 J' W J would overflow).
  int gaussNewtonExponent();
  static constexpr int kGaussNewtonWeightRange = 600;

  // d(all simulated measurements: cumomer, then flux)/d(free fluxes, group
  // scales), (nM + nF) x (nT + P). Written to the trace stream when computed.
  const LaGenMatDouble& systemMatrix();
  // J' Sigma^-1 J, J the system matrix, Sigma the block-diagonal covariance of
  // all measurements: the Fisher matrix of the parameters.
  const LaGenMatDouble& invCovMatrix();
  // Its inverse: the covariance of the parameters.
  const LaGenMatDouble& covMatrix();
  // The absolute value of the determinant of invCovMatrix; writes the matrix
  // at every call.
  double detInvCovMatrix();
  // The covariance of the free fluxes with non-zero weight in the model's
  // weight vector, each scaled by its weight (k x k).
  const LaGenMatDouble& edWeightCovMatr();
  // invCovMatrix divided by its determinant (which must not be 0).
  const LaGenMatDouble& detCovJMatr_CovMatrix();

 protected:
  QNY_Sparse3DMatrix _cumMeasScaled;
  QNY_SparseMatrix _cumMeasNotScaled;
  LaGenMatDouble _cumMeasCovMatr;
  LaVectorDouble _cumMeasVect;
  NumCount _cumMeas_res_counter = 1;

  LaGenMatDouble _fluxMeasMatrix;
  LaGenMatDouble _fluxMeasCovMatrix;
  LaVectorDouble _fluxMeasVect;
  NumCount _fluxMeas_res_counter = 1;

  LaVectorDouble _simCumMeas;
  NumCount _simCumMeas_inp_cumFractVect_counter = 0;
  NumCount _simCumMeas_inp_cumMeas_counter = 0;
  // The group scales are an input too: a new fixed scale at an unchanged
  // point changes the simulation.
  NumCount _simCumMeas_inp_groupScales_counter = 0;
  NumCount _simCumMeas_res_counter = 0;

  LaVectorDouble _simFluxMeas;
  NumCount _simFluxMeas_inp_fluxMeas_counter = 0;
  NumCount _simFluxMeas_inp_fluxForwBackVect_counter = 0;
  NumCount _simFluxMeas_res_counter = 0;

  double _residuum_cumMeas_simCumMeas;
  NumCount _residuum_cumMeas_simCumMeas_inp_simCumMeas_counter = 0;
  NumCount _residuum_cumMeas_simCumMeas_inp_cumMeasVect_counter = 0;
  NumCount _residuum_cumMeas_simCumMeas_res_counter = 0;

  LaVectorDouble _residuum_cumMeas_simCumMeasJMatr_cum;
  NumCount _residuum_cumMeas_simCumMeasJMatr_cum_inp_cumFractVect_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_cum_inp_groupScales_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_cum_inp_cumMeas_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_cum_res_counter = 0;

  LaVectorDouble _residuum_cumMeas_simCumMeasJMatr_groupScales;
  NumCount _residuum_cumMeas_simCumMeasJMatr_groupScales_inp_cumMeas_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_groupScales_inp_cumFractVect_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_groupScales_inp_groupScales_counter = 0;
  NumCount _residuum_cumMeas_simCumMeasJMatr_groupScales_res_counter = 0;

  double _residuum_fluxMeas_simFluxMeas;
  NumCount _residuum_fluxMeas_simFluxMeas_inp_simFluxMeas_counter = 0;
  NumCount _residuum_fluxMeas_simFluxMeas_inp_fluxMeasVect_counter = 0;
  NumCount _residuum_fluxMeas_simFluxMeas_res_counter = 0;

  LaVectorDouble _residuum_fluxMeas_simFluxMeasJMatr;
  NumCount _residuum_fluxMeas_simFluxMeasJMatr_inp_fluxMeas_counter = 0;
  NumCount _residuum_fluxMeas_simFluxMeasJMatr_inp_fluxForwBackVect_counter = 0;
  NumCount _residuum_fluxMeas_simFluxMeasJMatr_res_counter = 0;

  LaGenMatDouble _simCumMeasJMatr;
  NumCount _simCumMeasJMatr_inp_cumFractVect_counter = 0;
  NumCount _simCumMeasJMatr_inp_cumMeas_counter = 0;
  NumCount _simCumMeasJMatr_inp_groupScales_counter = 0;
  NumCount _simCumMeasJMatr_res_counter = 0;

  LaGenMatDouble _simFluxMeasJMatr;
  NumCount _simFluxMeasJMatr_inp_fluxMeas_counter = 0;
  NumCount _simFluxMeasJMatr_res_counter = 0;

  LaGenMatDouble _invCovMatrix;
  NumCount _invCovMatrix_inp_systemMatrix = 0;
  NumCount _invCovMatrix_inp_cumMeas = 0;
  NumCount _invCovMatrix_inp_flxMeas = 0;
  NumCount _invCovMatrix_res_counter = 0;

  LaGenMatDouble _covMatrix;
  NumCount _covMatrix_inp_invCovMatrix_counter = 0;
  NumCount _covMatrix_res_counter = 0;

  double _detInvCovMatrix;
  NumCount _detInvCovMatrix_inp_invCovMatrix_counter = 0;
  NumCount _detInvCovMatrix_res_counter = 0;

  int _fixGroupScales;
  NumCount _fixGroupScales_res_counter = 0;

  LaVectorDouble _groupScales;
  NumCount _groupScales_inp_cumFractVect_counter = 0;
  NumCount _groupScales_inp_cumMeas_counter = 0;
  NumCount _groupScales_inp_fixGroupScales_counter = 0;
  NumCount _groupScales_res_counter = 0;

  LaGenMatDouble _groupScalesJMatr;

  LaGenMatDouble _detCovJMatr_CovMatrix;
  NumCount _detCovJMatr_CovMatrix_inp_invCovMatrix_counter = 0;
  NumCount _detCovJMatr_CovMatrix_inp_detInvCovMatrix_counter = 0;
  NumCount _detCovJMatr_CovMatrix_res_counter = 0;

  LaGenMatDouble _edWeightCovMatr;
  NumCount _edWeightCovMatr_inp_covMatrix_counter = 0;
  NumCount _edWeightCovMatr_res_counter = 0;

  LaGenMatDouble _systemMatrix;
  NumCount _systemMatrix_inp_fluxNetXch01JMatr_counter = 0;
  NumCount _systemMatrix_inp_fluxNetXchJMatr_counter = 0;
  NumCount _systemMatrix_inp_fluxForwBackJMatr_counter = 0;
  NumCount _systemMatrix_inp_cumFractJMatr_fluxForwBack_counter = 0;
  NumCount _systemMatrix_inp_simCumMeasJMatr_counter = 0;
  NumCount _systemMatrix_inp_simFluxMeasJMatr_counter = 0;
  NumCount _systemMatrix_res_counter = 0;

 private:
  friend class NumericTestAccess;

  // The model's measurements through both setters, then the fitted scales;
  // the counters stay at their starting values.
  void initMeasValues();

  // The cumomer fractions, values only (flags 0), with an error object of
  // its own.
  const LaVectorDouble& currentCumFract();
  // The inverse of the cumomer (flux) covariance in compressed rows, made
  // from the covariance's LU factors at the first use after a change.
  const SparseRows& cumInvCov();
  const SparseRows& fluxInvCov();
  // The weighted least-squares fit of the scales for the cumomer fractions c.
  // A group whose simulated values are all 0 leaves its scale undetermined:
  // the line of undeterminedScalesText goes to the trace stream, then the
  // singular solve ends the run with its diagnostic.
  void fitGroupScales(const LaVectorDouble& c);
  // "The scale of the measurement group '<label>' is not determined: every
  // value simulated for the group is 0 at this point.\n" for the plane
  // (scaledGroupLabels of the model), or the same for several:
  // "The scales of the measurement groups '<a>', '<b>' are not determined:
  // every value simulated for these groups is 0 at this point.\n".
  std::string undeterminedScalesText(const std::vector<int>& planes) const;
  // B(i, p) = sum_j S(i, j, p) c(j) as a dense nM x P matrix.
  LaGenMatDouble denseB(const LaVectorDouble& c) const;

  // The measurement matrices in compressed rows: S, N and F.
  SparseRows _cumScaledRows;
  SparseRows _cumNotScaledRows;
  SparseRows _fluxMeasRows;

  // The factors of the covariances and their inverses, made once per change.
  LUFactor _cumCovLU;
  SparseRows _cumCovInverse;
  bool _cumCovInverseReady;
  LUFactor _fluxCovLU;
  SparseRows _fluxCovInverse;
  bool _fluxCovInverseReady;

  // Work space of the evaluations, sized by the setters: over the cumomer
  // measurements (nM), the scale fit (nM x P, P x P) and the flux
  // measurements (nF).
  std::vector<double> _workCum1;
  std::vector<double> _workCum2;
  std::vector<double> _workB;
  std::vector<double> _workWB;
  LaGenMatDouble _scaleNormalMatr;
  LaGenMatDouble _scaleNormalRhs;
  LUFactor _scaleLU;
  std::vector<double> _workFlux1;
  std::vector<double> _workFlux2;
  // Work space of gaussNewtonMatrix_theta, sized at its first call: rows of
  // nT values (one per free flux).
  LaGenMatDouble _gaussNewton;
  std::vector<double> _gnSmoothing;  // see gaussNewtonSmoothingDiagonal
  std::vector<double> _gnJ;    // dc/dtheta
  std::vector<double> _gnG;    // d(simulated cumomer measurements)/dtheta
  std::vector<double> _gnWG;   // W times it
  std::vector<double> _gnGf;   // d(simulated flux measurements)/dtheta
  std::vector<double> _gnWGf;  // W times it
  LaGenMatDouble _gnScaleMatr;
  LaGenMatDouble _gnE;
  LaGenMatDouble _gnCE;
  LUFactor _gnScaleLU;
  // H += G' WG for rows x nT matrices G and WG by rows.
  static void addWeightedGramian(const double* G, const double* WG, int rows, int nT,
                                 LaGenMatDouble& H);
  // WG = factor W G for G by rows (W.cols() x nT); factor a power of two.
  static void weightRows(const SparseRows& W, double factor, const double* G, int nT, double* WG);
  // The parts of gaussNewtonMatrix_theta, before its factor 2: G' W G of
  // the cumomer measurements (G, W G by rows into _gnG, _gnWG); the fitted
  // group scales projected out of it, E' (B' W B)^-1 E with E = B' W G; F' W F
  // of the flux measurements (F = their rows times D).
  // factor: 2^-gaussNewtonExponent(), applied to the weights.
  void addCumomerGramian(const LaGenMatDouble& D, double factor);
  void projectScalesOut(int nT, double factor);
  void addFluxGramian(const LaGenMatDouble& D, double factor);
  // The Gauss-Newton matrix plus the curvature of the smoothing where it is
  // positive (gaussNewtonMatrix_theta).
  void addSmoothingCurvature(double factor);
};
