#include "cumnumeric/numcummeas.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "fdbdata/fdbdata.h"
#include "fdbdata/scaledgroups.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/det.h"
#include "lapack_addon/scale.h"
#include "lapackpp/blaspp.h"
#include "lapackpp/laslv.h"
#include "misc/check.h"

namespace {

// Resizes m to rows x cols when its shape differs (a resize zeroes it).
void shape(LaGenMatDouble& m, int rows, int cols) {
  if (m.size(0) != rows || m.size(1) != cols) m.resize(rows, cols);
}

// Whether a and b have one shape and equal elements.
bool sameMatrix(const LaGenMatDouble& a, const LaGenMatDouble& b) {
  if (a.size(0) != b.size(0) || a.size(1) != b.size(1)) return false;
  const std::size_t n = static_cast<std::size_t>(a.size(0)) * static_cast<std::size_t>(a.size(1));
  return std::equal(a.addr(), a.addr() + n, b.addr());
}

// The inverse of a square covariance in compressed rows: lu factorises it
// (a singular covariance ends the run there) and solves against the identity.
SparseRows inverseRows(const LaGenMatDouble& cov, LUFactor& lu) {
  const int n = cov.size(0);
  if (n == 0) return SparseRows(LaGenMatDouble(0, 0));
  LaGenMatDouble unit(n, cov.size(1));
  for (int i = 0; i < n && i < cov.size(1); ++i) unit(i, i) = 1.0;
  LaGenMatDouble inv(n, cov.size(1));
  lu.factoriseAndSolve(cov, inv, unit);
  return SparseRows(inv);
}

// y = A X for A in compressed rows (planes ignored) and a dense X.
void addSparseTimesDense(const SparseRows& A, const LaGenMatDouble& X, LaGenMatDouble& Y,
                         int rowOffset) {
  FLUX_CHECK(X.size(0) == A.cols() && Y.size(1) == X.size(1));
  for (int i = 0; i < A.rows(); ++i)
    for (std::size_t k = A.begin(i); k < A.end(i); ++k)
      for (int f = 0; f < X.size(1); ++f)
        Y(rowOffset + i, f) = Y(rowOffset + i, f) + A.val(k) * X(A.col(k), f);
}

// d' K^-1 d with d = sim - meas, through the kept rows of K^-1 (d and x: work
// space of the measurements' length).
double weightedSquare(const LaVectorDouble& sim, const LaVectorDouble& meas,
                      const SparseRows& invCov, double* d, double* x) {
  const int n = sim.size();
  for (int i = 0; i < n; ++i) d[i] = sim(i) - meas(i);
  invCov.multiply(d, x);
  double value = 0.0;
  for (int i = 0; i < n; ++i) value += x[i] * d[i];
  return value;
}

// u = K^-1 r with r = -2 (meas - sim): the residual's derivative by the
// simulated measurements is u'. Taken as 2 (K^-1 d) with d = sim - meas, the
// factor 2 after the weighting: the same bits (a factor 2 is exact, and
// meas - sim is -(sim - meas) exactly), but 2 d itself would overflow for a
// deviation d above about 9e307, which a measurement with a deviation from
// about 1e154 on may have while its weighted derivative 2 d / v is modest.
void weightedDeviation(const LaVectorDouble& sim, const LaVectorDouble& meas,
                       const SparseRows& invCov, double* r, double* u) {
  const int n = meas.size();
  for (int i = 0; i < n; ++i) r[i] = sim(i) - meas(i);
  invCov.multiply(r, u);
  for (int i = 0; i < n; ++i) u[i] = 2.0 * u[i];
}

}  // namespace

NumericCumMeas::NumericCumMeas(const MMFdbData& fdbdata, std::ostream& trace)
    : NumericCumInp(fdbdata, trace),
      _residuum_cumMeas_simCumMeas(0.0),
      _residuum_fluxMeas_simFluxMeas(0.0),
      _detInvCovMatrix(0.0),
      _fixGroupScales(0),
      _cumCovInverseReady(false),
      _fluxCovInverseReady(false) {
  initMeasValues();
}

NumericCumMeas::NumericCumMeas(const NumericCumInp& numCumInp)
    : NumericCumInp(numCumInp),
      _residuum_cumMeas_simCumMeas(0.0),
      _residuum_fluxMeas_simFluxMeas(0.0),
      _detInvCovMatrix(0.0),
      _fixGroupScales(0),
      _cumCovInverseReady(false),
      _fluxCovInverseReady(false) {
  initMeasValues();
}

void NumericCumMeas::initMeasValues() {
  // The setters count the model's data as changes; the chain starts from them
  // as from its first values, so the counters they moved go back to their
  // starting values.
  const NumCount cumMeas = _cumMeas_res_counter;
  const NumCount fluxMeas = _fluxMeas_res_counter;
  const NumCount fixGroupScalesCount = _fixGroupScales_res_counter;
  changeCumMeas(_fdbdata.cumMeasMatrScale(), _fdbdata.cumMeasMatrNonScale(),
                _fdbdata.cumMeasCovMatr(), _fdbdata.cumMeasVect());
  changeFluxMeas(_fdbdata.fluxMeasMatr(), _fdbdata.fluxMeasCovMatr(), _fdbdata.fluxMeasVect());
  fixGroupScales(0);
  _cumMeas_res_counter = cumMeas;
  _fluxMeas_res_counter = fluxMeas;
  _fixGroupScales_res_counter = fixGroupScalesCount;
}

// ---- Measurement data ---------------------------------------------------------

void NumericCumMeas::changeCumMeas(const QNY_Sparse3DMatrix& S, const QNY_SparseMatrix& N,
                                   const LaGenMatDouble& cov, const LaVectorDouble& values) {
  const int dimRowMeasScaled = S.rows();
  const int dimRowMeasNotScaled = N.rows();
  const int dimRowMeasCovMatric = cov.size(0);
  const int dimRowMeasVect = values.size();
  FLUX_CHECK(dimRowMeasScaled == dimRowMeasNotScaled && dimRowMeasScaled == dimRowMeasCovMatric &&
             dimRowMeasScaled == dimRowMeasVect);

  _cumMeasScaled = S;
  _cumMeasNotScaled = N;
  // The covariance is factorised again only when it changed (a new set of
  // measured values keeps it).
  if (!sameMatrix(_cumMeasCovMatr, cov)) {
    _cumMeasCovMatr = cov;
    _cumCovInverseReady = false;
  }
  _cumMeasVect = values;

  _cumScaledRows = SparseRows(S);
  _cumNotScaledRows = SparseRows(N);
  const std::size_t nM = static_cast<std::size_t>(dimRowMeasVect);
  const std::size_t P = S.planes();
  _workCum1.assign(nM, 0.0);
  _workCum2.assign(nM, 0.0);
  _workB.assign(nM * P, 0.0);
  _workWB.assign(nM * P, 0.0);
  shape(_scaleNormalMatr, static_cast<int>(P), static_cast<int>(P));
  shape(_scaleNormalRhs, static_cast<int>(P), 1);

  ++_cumMeas_res_counter;
  trace() << "_cumMeasVect:\n" << _cumMeasVect << "\n";
}

void NumericCumMeas::changeFluxMeas(const LaGenMatDouble& F, const LaGenMatDouble& cov,
                                    const LaVectorDouble& values) {
  const int dimRowFluxMeasMatrix = F.size(0);
  const int dimRowFluxMeasCovMatrix = cov.size(0);
  const int dimRowFluxMeasVect = values.size();
  FLUX_CHECK(dimRowFluxMeasMatrix == dimRowFluxMeasCovMatrix &&
             dimRowFluxMeasMatrix == dimRowFluxMeasVect);

  _fluxMeasMatrix = F;
  if (!sameMatrix(_fluxMeasCovMatrix, cov)) {
    _fluxMeasCovMatrix = cov;
    _fluxCovInverseReady = false;
  }
  _fluxMeasVect = values;

  _fluxMeasRows = SparseRows(F);
  _workFlux1.assign(static_cast<std::size_t>(dimRowFluxMeasVect), 0.0);
  _workFlux2.assign(static_cast<std::size_t>(dimRowFluxMeasVect), 0.0);

  ++_fluxMeas_res_counter;
  trace() << "_fluxMeasVect:\n" << _fluxMeasVect << "\n";
}

const SparseRows& NumericCumMeas::cumInvCov() {
  if (!_cumCovInverseReady) {
    _cumCovInverse = inverseRows(_cumMeasCovMatr, _cumCovLU);
    _cumCovInverseReady = true;
  }
  return _cumCovInverse;
}

const SparseRows& NumericCumMeas::fluxInvCov() {
  if (!_fluxCovInverseReady) {
    _fluxCovInverse = inverseRows(_fluxMeasCovMatrix, _fluxCovLU);
    _fluxCovInverseReady = true;
  }
  return _fluxCovInverse;
}

const LaVectorDouble& NumericCumMeas::currentCumFract() {
  FLXError err;
  return cumFractVect(err, 0, dummy_ofstream, dummy_ofstream);
}

// ---- Group scales ---------------------------------------------------------------

void NumericCumMeas::fixGroupScales(int flag) {
  const int P = _cumMeasScaled.planes();
  if (_groupScales.size() != P) _groupScales.resize(P);
  _groupScales = 1.0;
  _fixGroupScales = flag;
  ++_fixGroupScales_res_counter;
}

void NumericCumMeas::fixGroupScales(LaVectorDouble fixScales) {
  FLUX_CHECK(_cumMeasScaled.planes() == fixScales.size());
  if (_groupScales.size() != fixScales.size()) _groupScales.resize(fixScales.size());
  _groupScales = fixScales;
  _fixGroupScales = 1;
  ++_fixGroupScales_res_counter;
}

const LaVectorDouble& NumericCumMeas::groupScales() {
  const LaVectorDouble& c = currentCumFract();
  NumInput inputs[] = {{_groupScales_inp_cumFractVect_counter, _cumFractVect_res_counter},
                       {_groupScales_inp_cumMeas_counter, _cumMeas_res_counter},
                       {_groupScales_inp_fixGroupScales_counter, _fixGroupScales_res_counter}};
  if (numUpToDate(inputs)) return _groupScales;

  if (_fdbdata.options_alphaSetToOne() != 0 && _fixGroupScales == 1) {
    _groupScales = 1.0;
  } else if (_fixGroupScales == 1) {
    FLUX_CHECK(_cumMeasScaled.planes() == _groupScales.size());
  } else if (_cumMeasScaled.planes() > 0) {
    fitGroupScales(c);
  } else if (_groupScales.size() != 0) {
    // No plane, no scale: scales left from measurement data with planes
    // would stand for groups that no longer exist.
    _groupScales.resize(0);
  }

  numRecomputed(inputs, _groupScales_res_counter);
  return _groupScales;
}

void NumericCumMeas::fitGroupScales(const LaVectorDouble& c) {
  const int nM = _cumMeasVect.size();
  const int P = _cumMeasScaled.planes();
  FLUX_CHECK(_cumScaledRows.cols() == c.size() && _cumNotScaledRows.cols() == c.size());
  if (_groupScales.size() != P) _groupScales.resize(P);
  const std::size_t ld = static_cast<std::size_t>(nM);

  // r = m - N c, B(i, p) = sum_j S(i, j, p) c(j), then W r and W B with W the
  // inverse covariance.
  double* r = _workCum1.data();
  _cumNotScaledRows.multiply(c.addr(), r);
  for (int i = 0; i < nM; ++i) r[i] = _cumMeasVect(i) - r[i];
  _cumScaledRows.colProduct(c.addr(), _workB.data());
  const SparseRows& W = cumInvCov();
  double* Wr = _workCum2.data();
  W.multiply(r, Wr);
  for (int p = 0; p < P; ++p)
    W.multiply(_workB.data() + static_cast<std::size_t>(p) * ld,
               _workWB.data() + static_cast<std::size_t>(p) * ld);

  // (B' W B) s = B' W r, all planes at once, factorised anew. Column p of B
  // is 0 outside the rows with an entry in plane p (one group's rows), and
  // the terms of those zeros (0 times a finite number) change no sum: only
  // the group's rows are summed, in increasing order as all rows were.
  for (int p = 0; p < P; ++p) {
    const double* Bp = _workB.data() + static_cast<std::size_t>(p) * ld;
    const std::vector<int>& rows = _cumScaledRows.rowsInPlane(p);
    for (int q = 0; q < P; ++q) {
      const double* WBq = _workWB.data() + static_cast<std::size_t>(q) * ld;
      double a = 0.0;
      for (int i : rows) a += Bp[i] * WBq[i];
      _scaleNormalMatr(p, q) = a;
    }
    double b = 0.0;
    for (int i : rows) b += Bp[i] * Wr[i];
    _scaleNormalRhs(p, 0) = b;
  }
  // A group whose simulated values are all 0 (an unlabelled substrate) has
  // a zero row and column in B' W B: the solve below fails, and this line
  // says why first.
  std::vector<int> undetermined;
  for (int p = 0; p < P; ++p) {
    const double* Bp = _workB.data() + static_cast<std::size_t>(p) * ld;
    const std::vector<int>& rows = _cumScaledRows.rowsInPlane(p);
    if (std::all_of(rows.begin(), rows.end(), [Bp](int i) { return Bp[i] == 0.0; }))
      undetermined.push_back(p);
  }
  if (!undetermined.empty()) trace() << undeterminedScalesText(undetermined);
  _scaleLU.refactoriseAndSolve(_scaleNormalMatr, _groupScales, _scaleNormalRhs);
}

std::string NumericCumMeas::undeterminedScalesText(const std::vector<int>& planes) const {
  const std::vector<std::string> labels = scaledGroupLabels(_fdbdata);
  std::string names;
  for (int p : planes) {
    const std::string label = static_cast<std::size_t>(p) < labels.size()
                                  ? labels[static_cast<std::size_t>(p)]
                                  : "scale " + std::to_string(p);
    names += (names.empty() ? "'" : ", '") + label + "'";
  }
  if (planes.size() == 1)
    return "The scale of the measurement group " + names +
           " is not determined: every value simulated for the group is 0 at this point.\n";
  return "The scales of the measurement groups " + names +
         " are not determined: every value simulated for these groups is 0 at this point.\n";
}

LaGenMatDouble NumericCumMeas::denseB(const LaVectorDouble& c) const {
  LaGenMatDouble B(_cumScaledRows.rows(), _cumScaledRows.planes());
  if (B.size(0) > 0 && B.size(1) > 0) {
    FLUX_CHECK(_cumScaledRows.cols() == c.size());
    _cumScaledRows.colProduct(c.addr(), B.addr());
  }
  return B;
}

// ---- Simulated measurements and residuals ----------------------------------------

const LaVectorDouble& NumericCumMeas::simCumMeas() {
  const LaVectorDouble& c = currentCumFract();
  const LaVectorDouble& s = groupScales();
  NumInput inputs[] = {{_simCumMeas_inp_cumFractVect_counter, _cumFractVect_res_counter},
                       {_simCumMeas_inp_cumMeas_counter, _cumMeas_res_counter},
                       {_simCumMeas_inp_groupScales_counter, _groupScales_res_counter}};
  if (numUpToDate(inputs)) return _simCumMeas;

  const int nM = _cumMeasVect.size();
  if (_simCumMeas.size() != nM) _simCumMeas.resize(nM);
  if (nM > 0) {
    FLUX_CHECK(_cumScaledRows.cols() == c.size() && _cumNotScaledRows.cols() == c.size());
    FLUX_CHECK(_cumScaledRows.planes() == s.size() || _cumScaledRows.entries() == 0);
    // S(s) c plus N c, each summed as the coordinate lists' products do.
    double* sc = _workCum1.data();
    double* nc = _workCum2.data();
    _cumScaledRows.multiplyScaled(s.addr(), c.addr(), sc);
    _cumNotScaledRows.multiply(c.addr(), nc);
    for (int i = 0; i < nM; ++i) _simCumMeas(i) = sc[i] + nc[i];
  }

  numRecomputed(inputs, _simCumMeas_res_counter);
  return _simCumMeas;
}

const LaVectorDouble& NumericCumMeas::simFluxMeas() {
  const LaVectorDouble& v = fluxForwBackVect();
  NumInput inputs[] = {{_simFluxMeas_inp_fluxForwBackVect_counter, _fluxForwBackVect_res_counter},
                       {_simFluxMeas_inp_fluxMeas_counter, _fluxMeas_res_counter}};
  if (numUpToDate(inputs)) return _simFluxMeas;

  const int nF = _fluxMeasVect.size();
  if (_simFluxMeas.size() != nF) _simFluxMeas.resize(nF);
  if (nF > 0) {
    FLUX_CHECK(_fluxMeasRows.cols() == v.size());
    _fluxMeasRows.multiply(v.addr(), _simFluxMeas.addr());
  }

  numRecomputed(inputs, _simFluxMeas_res_counter);
  return _simFluxMeas;
}

double NumericCumMeas::residuum_cumMeas_simCumMeas() {
  const LaVectorDouble& sim = simCumMeas();
  NumInput inputs[] = {
      {_residuum_cumMeas_simCumMeas_inp_simCumMeas_counter, _simCumMeas_res_counter},
      {_residuum_cumMeas_simCumMeas_inp_cumMeasVect_counter, _cumMeas_res_counter}};
  if (numUpToDate(inputs)) return _residuum_cumMeas_simCumMeas;

  // d' K^-1 d; without measurements 0, and nothing is solved.
  _residuum_cumMeas_simCumMeas = sim.size() > 0 ? weightedSquare(sim, _cumMeasVect, cumInvCov(),
                                                                 _workCum1.data(), _workCum2.data())
                                                : 0.0;

  numRecomputed(inputs, _residuum_cumMeas_simCumMeas_res_counter);
  return _residuum_cumMeas_simCumMeas;
}

double NumericCumMeas::residuum_fluxMeas_simFluxMeas() {
  const LaVectorDouble& sim = simFluxMeas();
  NumInput inputs[] = {
      {_residuum_fluxMeas_simFluxMeas_inp_simFluxMeas_counter, _simFluxMeas_res_counter},
      {_residuum_fluxMeas_simFluxMeas_inp_fluxMeasVect_counter, _fluxMeas_res_counter}};
  if (numUpToDate(inputs)) return _residuum_fluxMeas_simFluxMeas;

  _residuum_fluxMeas_simFluxMeas =
      sim.size() > 0
          ? weightedSquare(sim, _fluxMeasVect, fluxInvCov(), _workFlux1.data(), _workFlux2.data())
          : 0.0;

  numRecomputed(inputs, _residuum_fluxMeas_simFluxMeas_res_counter);
  return _residuum_fluxMeas_simFluxMeas;
}

// ---- Jacobians --------------------------------------------------------------------

const LaGenMatDouble& NumericCumMeas::simCumMeasJMatr() {
  const LaVectorDouble& s = groupScales();
  const LaVectorDouble& c = currentCumFract();
  NumInput inputs[] = {{_simCumMeasJMatr_inp_cumFractVect_counter, _cumFractVect_res_counter},
                       {_simCumMeasJMatr_inp_cumMeas_counter, _cumMeas_res_counter},
                       {_simCumMeasJMatr_inp_groupScales_counter, _groupScales_res_counter}};
  if (numUpToDate(inputs)) return _simCumMeasJMatr;

  // S(s) + N, each position the sum of its entries.
  const int nM = _cumMeasVect.size();
  _simCumMeasJMatr.resize(nM, c.size());
  if (nM > 0) {
    FLUX_CHECK(_cumScaledRows.cols() == c.size() && _cumNotScaledRows.cols() == c.size());
    if (s.size() > 0) {
      FLUX_CHECK(_cumScaledRows.planes() == s.size());
      for (int i = 0; i < nM; ++i)
        for (std::size_t k = _cumScaledRows.begin(i); k < _cumScaledRows.end(i); ++k) {
          double& e = _simCumMeasJMatr(i, _cumScaledRows.col(k));
          e = e + _cumScaledRows.val(k) * s(_cumScaledRows.plane(k));
        }
    }
    for (int i = 0; i < nM; ++i)
      for (std::size_t k = _cumNotScaledRows.begin(i); k < _cumNotScaledRows.end(i); ++k) {
        double& e = _simCumMeasJMatr(i, _cumNotScaledRows.col(k));
        e = e + _cumNotScaledRows.val(k);
      }
  }

  numRecomputed(inputs, _simCumMeasJMatr_res_counter);
  return _simCumMeasJMatr;
}

const LaGenMatDouble& NumericCumMeas::simFluxMeasJMatr() {
  NumInput inputs[] = {{_simFluxMeasJMatr_inp_fluxMeas_counter, _fluxMeas_res_counter}};
  if (numUpToDate(inputs)) return _simFluxMeasJMatr;
  _simFluxMeasJMatr = _fluxMeasMatrix;
  numRecomputed(inputs, _simFluxMeasJMatr_res_counter);
  return _simFluxMeasJMatr;
}

const LaVectorDouble& NumericCumMeas::residuum_cumMeas_simCumMeasJMatr_cum() {
  const LaVectorDouble& c = currentCumFract();
  const LaVectorDouble& s = groupScales();
  NumInput inputs[] = {
      {_residuum_cumMeas_simCumMeasJMatr_cum_inp_groupScales_counter, _groupScales_res_counter},
      {_residuum_cumMeas_simCumMeasJMatr_cum_inp_cumMeas_counter, _cumMeas_res_counter},
      {_residuum_cumMeas_simCumMeasJMatr_cum_inp_cumFractVect_counter, _cumFractVect_res_counter}};
  if (numUpToDate(inputs)) return _residuum_cumMeas_simCumMeasJMatr_cum;

  // 2 d' K^-1 (S(s) + N) as u' (S(s) + N) with u = K^-1 (2 d): one product with
  // the inverse and one pass over the entries, instead of a solve for every
  // cumomer.
  LaVectorDouble& g = _residuum_cumMeas_simCumMeasJMatr_cum;
  const int nC = c.size();
  if (g.size(0) != 1 || g.size(1) != nC) g.resize(1, nC);
  g = 0.0;
  const int nM = _cumMeasVect.size();
  if (nM > 0) {
    double* u = _workCum2.data();
    weightedDeviation(simCumMeas(), _cumMeasVect, cumInvCov(), _workCum1.data(), u);
    if (s.size() > 0) _cumScaledRows.addTransposedScaledProduct(u, s.addr(), g.addr());
    _cumNotScaledRows.addTransposedProduct(u, g.addr());
  }

  numRecomputed(inputs, _residuum_cumMeas_simCumMeasJMatr_cum_res_counter);
  return g;
}

const LaVectorDouble& NumericCumMeas::residuum_fluxMeas_simFluxMeasJMatr() {
  const LaVectorDouble& v = fluxForwBackVect();
  NumInput inputs[] = {
      {_residuum_fluxMeas_simFluxMeasJMatr_inp_fluxMeas_counter, _fluxMeas_res_counter},
      {_residuum_fluxMeas_simFluxMeasJMatr_inp_fluxForwBackVect_counter,
       _fluxForwBackVect_res_counter}};
  if (numUpToDate(inputs)) return _residuum_fluxMeas_simFluxMeasJMatr;

  // 2 d' K^-1 F as u' F with u = K^-1 (2 d).
  LaVectorDouble& g = _residuum_fluxMeas_simFluxMeasJMatr;
  const int twoN = v.size();
  if (g.size(0) != 1 || g.size(1) != twoN) g.resize(1, twoN);
  g = 0.0;
  const int nF = _fluxMeasVect.size();
  if (nF > 0) {
    double* u = _workFlux2.data();
    weightedDeviation(simFluxMeas(), _fluxMeasVect, fluxInvCov(), _workFlux1.data(), u);
    _fluxMeasRows.addTransposedProduct(u, g.addr());
  }

  numRecomputed(inputs, _residuum_fluxMeas_simFluxMeasJMatr_res_counter);
  return g;
}

const LaVectorDouble& NumericCumMeas::residuum_cumMeas_simCumMeasJMatr_groupScales() {
  const LaVectorDouble& c = currentCumFract();
  const LaVectorDouble& s = groupScales();
  NumInput inputs[] = {
      {_residuum_cumMeas_simCumMeasJMatr_groupScales_inp_cumMeas_counter, _cumMeas_res_counter},
      {_residuum_cumMeas_simCumMeasJMatr_groupScales_inp_cumFractVect_counter,
       _cumFractVect_res_counter},
      {_residuum_cumMeas_simCumMeasJMatr_groupScales_inp_groupScales_counter,
       _groupScales_res_counter}};
  LaVectorDouble& g = _residuum_cumMeas_simCumMeasJMatr_groupScales;
  if (!numUpToDate(inputs)) {
    // 2 d' K^-1 B: r = 2 (m - sim) = -2 d against G = -B, the factor 2 taken
    // after the weighting (as in weightedDeviation).
    const int P = s.size();
    if (g.size(0) != 1 || g.size(1) != P) g.resize(1, P);
    g = 0.0;
    const int nM = _cumMeasVect.size();
    if (nM > 0 && P > 0) {
      const LaVectorDouble& sim = simCumMeas();
      double* r = _workCum1.data();
      double* u = _workCum2.data();
      for (int i = 0; i < nM; ++i) r[i] = _cumMeasVect(i) - sim(i);
      cumInvCov().multiply(r, u);
      for (int i = 0; i < nM; ++i) u[i] = 2.0 * u[i];
      const LaGenMatDouble B = denseB(c);
      for (int p = 0; p < P; ++p)
        for (int i = 0; i < nM; ++i) g(0, p) += u[i] * -B(i, p);
    }
    numRecomputed(inputs, _residuum_cumMeas_simCumMeasJMatr_groupScales_res_counter);
  }
  trace() << "\nRedsiduum_cumMeas_J_grsc:\n" << g;
  return g;
}

const LaGenMatDouble& NumericCumMeas::groupScalesJMatr() {
  const LaVectorDouble& c = currentCumFract();
  const LaVectorDouble& s = groupScales();
  const int P = s.size();
  const int nC = c.size();
  const int nM = _cumMeasVect.size();
  _groupScalesJMatr.resize(P, nC);
  if (P == 0) return _groupScalesJMatr;
  FLUX_CHECK(_cumScaledRows.cols() == nC && _cumNotScaledRows.cols() == nC &&
             _cumScaledRows.planes() == P);

  // The normal equations B' W B s = B' W (m - N c), differentiated by c(j):
  // (B' W B) ds/dc = T1 - T2 - T4 - T3 - T5 with
  //   T1(p, j) = sum_i S(i, j, p) (W m)(i),   T2 the same with W N c,
  //   T3 the same with W B s,                 T4 = B' W N,   T5 = B' W S(s).
  const SparseRows& W = cumInvCov();
  const LaGenMatDouble B = denseB(c);
  std::vector<double> Nc(static_cast<std::size_t>(nM)), Bs(static_cast<std::size_t>(nM), 0.0);
  _cumNotScaledRows.multiply(c.addr(), Nc.data());
  for (int i = 0; i < nM; ++i)
    for (int p = 0; p < P; ++p) Bs[static_cast<std::size_t>(i)] += B(i, p) * s(p);
  std::vector<double> Wm(static_cast<std::size_t>(nM)), WNc(Wm), WBs(Wm);
  W.multiply(_cumMeasVect.addr(), Wm.data());
  W.multiply(Nc.data(), WNc.data());
  W.multiply(Bs.data(), WBs.data());

  // B' W (P x nM) from the entries of W.
  LaGenMatDouble BW(P, nM);
  for (int i = 0; i < nM; ++i)
    for (std::size_t k = W.begin(i); k < W.end(i); ++k)
      for (int p = 0; p < P; ++p) BW(p, W.col(k)) += B(i, p) * W.val(k);
  const LaGenMatDouble A = BW * B;

  LaGenMatDouble T1(P, nC), T2(P, nC), T3(P, nC), T4(P, nC), T5(P, nC);
  for (int i = 0; i < nM; ++i)
    for (std::size_t k = _cumScaledRows.begin(i); k < _cumScaledRows.end(i); ++k) {
      const int j = _cumScaledRows.col(k);
      const int q = _cumScaledRows.plane(k);
      const double v = _cumScaledRows.val(k);
      T1(q, j) += v * Wm[static_cast<std::size_t>(i)];
      T2(q, j) += v * WNc[static_cast<std::size_t>(i)];
      T3(q, j) += v * WBs[static_cast<std::size_t>(i)];
      for (int p = 0; p < P; ++p) T5(p, j) += BW(p, i) * (v * s(q));
    }
  for (int i = 0; i < nM; ++i)
    for (std::size_t k = _cumNotScaledRows.begin(i); k < _cumNotScaledRows.end(i); ++k)
      for (int p = 0; p < P; ++p)
        T4(p, _cumNotScaledRows.col(k)) += BW(p, i) * _cumNotScaledRows.val(k);

  LaLinearSolve(A, _groupScalesJMatr, T1 - T2 - T4 - T3 - T5);
  return _groupScalesJMatr;
}

// ---- Statistics -----------------------------------------------------------------

const LaGenMatDouble& NumericCumMeas::systemMatrix() {
  const LaGenMatDouble& J01 = fluxNetXch01JMatr();
  fluxNetXchJMatr();
  const LaGenMatDouble& FB = fluxForwBackJMatr();
  const LaGenMatDouble& CJ = cumFractJMatr_fluxForwBack();
  simCumMeasJMatr();
  simFluxMeasJMatr();
  NumInput inputs[] = {
      {_systemMatrix_inp_fluxNetXch01JMatr_counter, _fluxNetXch01JMatr_res_counter},
      {_systemMatrix_inp_fluxNetXchJMatr_counter, _fluxNetXchJMatr_res_counter},
      {_systemMatrix_inp_fluxForwBackJMatr_counter, _fluxForwBackJMatr_res_counter},
      {_systemMatrix_inp_cumFractJMatr_fluxForwBack_counter,
       _cumFractJMatr_fluxForwBack_res_counter},
      {_systemMatrix_inp_simCumMeasJMatr_counter, _simCumMeasJMatr_res_counter},
      {_systemMatrix_inp_simFluxMeasJMatr_counter, _simFluxMeasJMatr_res_counter}};
  if (numUpToDate(inputs)) return _systemMatrix;

  const int nM = _cumMeasVect.size();
  const int nF = _fluxMeasVect.size();
  const int nT = J01.size(1);
  const int P = _groupScales.size();
  _systemMatrix.resize(nM + nF, nT + P);

  // D = dv/dtheta (2n x nT).
  const LaGenMatDouble& D = fluxForwBackJMatr_theta();
  trace() << "fluxForwBackJMatr:\n" << FB << "\n";

  if (nM > 0) {
    // (S(s) + N) dc/dv, from the entries, then times D.
    const LaVectorDouble& s = _groupScales;
    LaGenMatDouble MC(nM, CJ.size(1));
    for (int i = 0; i < nM; ++i) {
      for (std::size_t k = _cumScaledRows.begin(i); k < _cumScaledRows.end(i); ++k) {
        const double m = _cumScaledRows.val(k) * s(_cumScaledRows.plane(k));
        for (int f = 0; f < CJ.size(1); ++f) MC(i, f) += m * CJ(_cumScaledRows.col(k), f);
      }
      for (std::size_t k = _cumNotScaledRows.begin(i); k < _cumNotScaledRows.end(i); ++k)
        for (int f = 0; f < CJ.size(1); ++f)
          MC(i, f) += _cumNotScaledRows.val(k) * CJ(_cumNotScaledRows.col(k), f);
    }
    const LaGenMatDouble cumTheta = MC * D;
    for (int j = 0; j < nT; ++j)
      for (int i = 0; i < nM; ++i) _systemMatrix(i, j) = cumTheta(i, j);
    if (P > 0) {
      // The derivative by the scales: B.
      const LaGenMatDouble B = denseB(_cumFractVect);
      for (int p = 0; p < P; ++p)
        for (int i = 0; i < nM; ++i) _systemMatrix(i, nT + p) = B(i, p);
    }
  }
  if (nF > 0) {
    LaGenMatDouble fluxTheta(nF, nT);
    addSparseTimesDense(_fluxMeasRows, D, fluxTheta, 0);
    for (int j = 0; j < nT; ++j)
      for (int i = 0; i < nF; ++i) _systemMatrix(nM + i, j) = fluxTheta(i, j);
  }
  trace() << "dF/d(theta groupSCales):\n" << _systemMatrix << "\n";

  numRecomputed(inputs, _systemMatrix_res_counter);
  return _systemMatrix;
}

void NumericCumMeas::addWeightedGramian(const double* G, const double* WG, int rows, int nT,
                                        LaGenMatDouble& H) {
  // G' W G, symmetric: row by row of G and WG (each nT values), the upper
  // triangle of the outer products summed, then mirrored.
  double* h = H.addr();
  const std::size_t n = static_cast<std::size_t>(nT);
  for (int i = 0; i < rows; ++i) {
    const double* g = G + static_cast<std::size_t>(i) * n;
    const double* w = WG + static_cast<std::size_t>(i) * n;
    for (std::size_t u = 0; u < n; ++u) {
      double* hu = h + u * n;  // column u
      const double wu = w[u];
      for (std::size_t t = 0; t <= u; ++t) hu[t] += g[t] * wu;
    }
  }
  for (std::size_t u = 0; u < n; ++u)
    for (std::size_t t = 0; t < u; ++t) h[t * n + u] = h[u * n + t];
}

void NumericCumMeas::weightRows(const SparseRows& W, double factor, const double* G, int nT,
                                double* WG) {
  const std::size_t n = static_cast<std::size_t>(nT);
  std::fill(WG, WG + static_cast<std::size_t>(W.rows()) * n, 0.0);
  for (int i = 0; i < W.rows(); ++i) {
    double* wg = WG + static_cast<std::size_t>(i) * n;
    for (std::size_t k = W.begin(i); k < W.end(i); ++k) {
      const double w = W.val(k) * factor;
      const double* g = G + static_cast<std::size_t>(W.col(k)) * n;
      for (std::size_t t = 0; t < n; ++t) wg[t] += w * g[t];
    }
  }
}

int NumericCumMeas::gaussNewtonExponent() {
  double largest = 0.0;
  for (const SparseRows* W : {&cumInvCov(), &fluxInvCov()})
    for (std::size_t k = 0; k < W->entries(); ++k)
      largest = std::max(largest, std::fabs(W->val(k)));
  if (!(largest > 0.0) || !std::isfinite(largest)) return 0;
  return std::max(0, std::ilogb(largest) - kGaussNewtonWeightRange);
}

const LaGenMatDouble& NumericCumMeas::gaussNewtonMatrix_theta() {
  const double factor = std::ldexp(1.0, -gaussNewtonExponent());
  const LaGenMatDouble& D = fluxForwBackJMatr_theta();
  const int nT = D.size(1);
  const std::size_t n = static_cast<std::size_t>(nT);
  shape(_gaussNewton, nT, nT);
  _gaussNewton = 0.0;
  // The work is done on rows of nT values (one per free flux), contiguous,
  // so that every inner loop runs over the free fluxes.
  if (_cumMeasVect.size() > 0) {
    addCumomerGramian(D, factor);
    if (groupScales().size() > 0 && _fixGroupScales == 0) projectScalesOut(nT, factor);
  }
  if (_fluxMeasVect.size() > 0) addFluxGramian(D, factor);
  double* h = _gaussNewton.addr();
  for (std::size_t e = 0; e < n * n; ++e) h[e] = 2.0 * h[e];
  _gnSmoothing.assign(n, 0.0);
  addSmoothingCurvature(factor);
  return _gaussNewton;
}

void NumericCumMeas::addCumomerGramian(const LaGenMatDouble& D, double factor) {
  const int nT = D.size(1);
  const int nM = _cumMeasVect.size();
  const std::size_t n = static_cast<std::size_t>(nT);
  const LaVectorDouble& s = groupScales();
  const LaGenMatDouble& Jc = cumFractJMatr_theta(D);
  const std::size_t nCum = static_cast<std::size_t>(Jc.size(0));
  // dc/dtheta by rows.
  _gnJ.resize(nCum * n);
  for (std::size_t t = 0; t < n; ++t) {
    const double* jt = Jc.addr() + t * nCum;
    for (std::size_t j = 0; j < nCum; ++j) _gnJ[j * n + t] = jt[j];
  }
  // G = (S(s) + N) dc/dtheta, from the entries; then W G.
  _gnG.assign(static_cast<std::size_t>(nM) * n, 0.0);
  for (int i = 0; i < nM; ++i) {
    double* g = _gnG.data() + static_cast<std::size_t>(i) * n;
    for (std::size_t k = _cumScaledRows.begin(i); k < _cumScaledRows.end(i); ++k) {
      const double m = _cumScaledRows.val(k) * s(_cumScaledRows.plane(k));
      const double* j = _gnJ.data() + static_cast<std::size_t>(_cumScaledRows.col(k)) * n;
      for (std::size_t t = 0; t < n; ++t) g[t] += m * j[t];
    }
    for (std::size_t k = _cumNotScaledRows.begin(i); k < _cumNotScaledRows.end(i); ++k) {
      const double m = _cumNotScaledRows.val(k);
      const double* j = _gnJ.data() + static_cast<std::size_t>(_cumNotScaledRows.col(k)) * n;
      for (std::size_t t = 0; t < n; ++t) g[t] += m * j[t];
    }
  }
  _gnWG.resize(static_cast<std::size_t>(nM) * n);
  weightRows(cumInvCov(), factor, _gnG.data(), nT, _gnWG.data());
  addWeightedGramian(_gnG.data(), _gnWG.data(), nM, nT, _gaussNewton);
}

void NumericCumMeas::projectScalesOut(int nT, double factor) {
  // The fitted scales follow theta: their part of G is projected out.
  // B and W B as the scale fit forms them; E = (W B)' G.
  const int nM = _cumMeasVect.size();
  const int P = groupScales().size();
  const std::size_t n = static_cast<std::size_t>(nT);
  const SparseRows& W = cumInvCov();
  const std::size_t ld = static_cast<std::size_t>(nM);
  _cumScaledRows.colProduct(currentCumFract().addr(), _workB.data());
  // W B with the weights times factor: B scaled before the product and back
  // after it (a power of two, exact both ways).
  const std::size_t entriesB = static_cast<std::size_t>(P) * ld;
  if (factor != 1.0)
    for (std::size_t i = 0; i < entriesB; ++i) _workB[i] *= factor;
  for (int p = 0; p < P; ++p)
    W.multiply(_workB.data() + static_cast<std::size_t>(p) * ld,
               _workWB.data() + static_cast<std::size_t>(p) * ld);
  if (factor != 1.0)
    for (std::size_t i = 0; i < entriesB; ++i) _workB[i] /= factor;
  shape(_gnScaleMatr, P, P);
  shape(_gnE, P, nT);
  shape(_gnCE, P, nT);
  _gnE = 0.0;
  for (int p = 0; p < P; ++p) {
    const double* WBp = _workWB.data() + static_cast<std::size_t>(p) * ld;
    for (int q = 0; q < P; ++q) {
      const double* Bq = _workB.data() + static_cast<std::size_t>(q) * ld;
      double a = 0.0;
      for (int i = 0; i < nM; ++i) a += WBp[i] * Bq[i];
      _gnScaleMatr(p, q) = a;
    }
    // B is 0 outside p's group, W B only where the covariance does not
    // couple a row to that group.
    for (int i = 0; i < nM; ++i) {
      if (WBp[i] == 0.0) continue;
      const double* g = _gnG.data() + static_cast<std::size_t>(i) * n;
      for (std::size_t t = 0; t < n; ++t) _gnE(p, static_cast<int>(t)) += WBp[i] * g[t];
    }
  }
  _gnScaleLU.refactoriseAndSolve(_gnScaleMatr, _gnCE, _gnE);
  for (int u = 0; u < nT; ++u)
    for (int t = 0; t <= u; ++t) {
      double a = 0.0;
      for (int p = 0; p < P; ++p) a += _gnE(p, t) * _gnCE(p, u);
      _gaussNewton(t, u) = _gaussNewton(t, u) - a;
      if (t != u) _gaussNewton(u, t) = _gaussNewton(u, t) - a;
    }
}

void NumericCumMeas::addFluxGramian(const LaGenMatDouble& D, double factor) {
  // F D by rows, then W F D.
  const int nT = D.size(1);
  const int nF = _fluxMeasVect.size();
  const std::size_t n = static_cast<std::size_t>(nT);
  _gnGf.assign(static_cast<std::size_t>(nF) * n, 0.0);
  for (int i = 0; i < nF; ++i) {
    double* g = _gnGf.data() + static_cast<std::size_t>(i) * n;
    for (std::size_t k = _fluxMeasRows.begin(i); k < _fluxMeasRows.end(i); ++k)
      for (std::size_t t = 0; t < n; ++t)
        g[t] += _fluxMeasRows.val(k) * D(_fluxMeasRows.col(k), static_cast<int>(t));
  }
  _gnWGf.resize(static_cast<std::size_t>(nF) * n);
  weightRows(fluxInvCov(), factor, _gnGf.data(), nT, _gnWGf.data());
  addWeightedGramian(_gnGf.data(), _gnWGf.data(), nF, nT, _gaussNewton);
}

void NumericCumMeas::addSmoothingCurvature(double factor) {
  // d2r/dtheta2 of a smoothed flux i: (dr/dforward_i + dr/dbackward_i)
  // m''(net_i) a_i a_i', a_i = dnet_i/dtheta, where that is not negative.
  if (!smooths()) return;
  const LaGenMatDouble& J01 = fluxNetXch01JMatr();
  const int nT = J01.size(1);
  const int n = J01.size(0) / 2;
  const LaGenMatDouble& drdvCum =
      cumFractGradient_fluxForwBack(residuum_cumMeas_simCumMeasJMatr_cum());
  const LaVectorDouble& drdv = residuum_fluxMeas_simFluxMeasJMatr();
  double* h = _gaussNewton.addr();
  const std::size_t nt = static_cast<std::size_t>(nT);
  for (int i = 0; i < n; ++i) {
    const double m2 = smoothingCurvature(i);
    if (m2 == 0.0) continue;
    const double w = drdvCum(0, i) + drdvCum(0, n + i) + drdv(i) + drdv(n + i);
    const double c = w * m2 * factor;
    if (!(c > 0.0)) continue;
    for (int u = 0; u < nT; ++u) {
      const double au = J01(i, u);
      if (au == 0.0) continue;
      for (int t = 0; t < nT; ++t) h[static_cast<std::size_t>(u) * nt + t] += c * J01(i, t) * au;
      _gnSmoothing[static_cast<std::size_t>(u)] += c * au * au;
    }
  }
}

const LaGenMatDouble& NumericCumMeas::invCovMatrix() {
  const LaGenMatDouble& J = systemMatrix();
  NumInput inputs[] = {{_invCovMatrix_inp_systemMatrix, _systemMatrix_res_counter},
                       {_invCovMatrix_inp_cumMeas, _cumMeas_res_counter},
                       {_invCovMatrix_inp_flxMeas, _fluxMeas_res_counter}};
  if (numUpToDate(inputs)) return _invCovMatrix;

  const int nM = _cumMeasVect.size();
  const int nF = _fluxMeasVect.size();
  FLUX_CHECK(J.size(0) == nM + nF);
  // Sigma = diag(K, Kf): Sigma^-1 J is K^-1 times the cumomer rows and Kf^-1
  // times the flux rows.
  LaGenMatDouble sigma(nM + nF, nM + nF);
  for (int j = 0; j < nM; ++j)
    for (int i = 0; i < nM; ++i) sigma(i, j) = _cumMeasCovMatr(i, j);
  for (int j = 0; j < nF; ++j)
    for (int i = 0; i < nF; ++i) sigma(nM + i, nM + j) = _fluxMeasCovMatrix(i, j);
  LaGenMatDouble WJ(nM + nF, J.size(1));
  if (nM > 0) {
    LaGenMatDouble Jc(nM, J.size(1));
    for (int j = 0; j < J.size(1); ++j)
      for (int i = 0; i < nM; ++i) Jc(i, j) = J(i, j);
    addSparseTimesDense(cumInvCov(), Jc, WJ, 0);
  }
  if (nF > 0) {
    LaGenMatDouble Jf(nF, J.size(1));
    for (int j = 0; j < J.size(1); ++j)
      for (int i = 0; i < nF; ++i) Jf(i, j) = J(nM + i, j);
    addSparseTimesDense(fluxInvCov(), Jf, WJ, nM);
  }
  Blas_Mat_Trans_Mat_Mult(J, WJ, _invCovMatrix);

  trace() << "invCov: dF/d(theta groupSCales):\n" << J << "\n";
  trace() << "groupScales:\n" << groupScales() << "\n";
  trace() << "invCov: Sigma:\n" << sigma << "\n";

  numRecomputed(inputs, _invCovMatrix_res_counter);
  return _invCovMatrix;
}

const LaGenMatDouble& NumericCumMeas::covMatrix() {
  const LaGenMatDouble& ic = invCovMatrix();
  NumInput inputs[] = {{_covMatrix_inp_invCovMatrix_counter, _invCovMatrix_res_counter}};
  if (numUpToDate(inputs)) return _covMatrix;
  _covMatrix = inverse(ic);
  numRecomputed(inputs, _covMatrix_res_counter);
  return _covMatrix;
}

double NumericCumMeas::detInvCovMatrix() {
  const LaGenMatDouble& ic = invCovMatrix();
  trace() << "InvCovMatrix():\n" << ic << "\n";
  NumInput inputs[] = {{_detInvCovMatrix_inp_invCovMatrix_counter, _invCovMatrix_res_counter}};
  if (numUpToDate(inputs)) return _detInvCovMatrix;
  _detInvCovMatrix = la_determinante(ic);
  numRecomputed(inputs, _detInvCovMatrix_res_counter);
  return _detInvCovMatrix;
}

const LaGenMatDouble& NumericCumMeas::edWeightCovMatr() {
  const LaGenMatDouble& C = covMatrix();
  NumInput inputs[] = {{_edWeightCovMatr_inp_covMatrix_counter, _covMatrix_res_counter}};
  if (!numUpToDate(inputs)) {
    const std::size_t noOfFreeFluxes = static_cast<std::size_t>(_fdbdata.fluxFreeDim());
    FLUX_CHECK(noOfFreeFluxes == _fdbdata.fluxEdWeightVect().size());
    const std::vector<double>& w = _fdbdata.fluxEdWeightVect();
    const int nT = static_cast<int>(noOfFreeFluxes);
    FLUX_CHECK(C.size(0) >= nT && C.size(1) >= nT);
    const int k =
        static_cast<int>(std::count_if(w.begin(), w.end(), [](double x) { return x != 0.0; }));
    LaGenMatDouble Q(k, nT);
    for (int j = 0, q = 0; j < nT; ++j)
      if (w[static_cast<std::size_t>(j)] != 0.0) Q(q++, j) = w[static_cast<std::size_t>(j)];
    trace() << "\nEdWEight Projection Matrix:\n" << Q << "\n" << std::flush;
    LaGenMatDouble Cff(nT, nT);
    for (int j = 0; j < nT; ++j)
      for (int i = 0; i < nT; ++i) Cff(i, j) = C(i, j);
    Blas_Mat_Mat_Trans_Mult(Q * Cff, Q, _edWeightCovMatr);
    numRecomputed(inputs, _edWeightCovMatr_res_counter);
  }
  trace() << "\nEdWEight Projected Cov Matrix:\n" << _edWeightCovMatr << "\n";
  return _edWeightCovMatr;
}

const LaGenMatDouble& NumericCumMeas::detCovJMatr_CovMatrix() {
  const LaGenMatDouble& ic = invCovMatrix();
  detInvCovMatrix();
  FLUX_CHECK(_detInvCovMatrix);
  NumInput inputs[] = {
      {_detCovJMatr_CovMatrix_inp_invCovMatrix_counter, _invCovMatrix_res_counter},
      {_detCovJMatr_CovMatrix_inp_detInvCovMatrix_counter, _detInvCovMatrix_res_counter}};
  if (numUpToDate(inputs)) return _detCovJMatr_CovMatrix;
  _detCovJMatr_CovMatrix = la_scale(ic, 1.0 / _detInvCovMatrix);
  numRecomputed(inputs, _detCovJMatr_CovMatrix_res_counter);
  return _detCovJMatr_CovMatrix;
}
