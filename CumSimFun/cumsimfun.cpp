/*
 * Evaluates a point of free fluxes for the fit and reports on it. realPerformance copies the free
 * fluxes into _theta and sets them on the NumericCumMeas chain. It answers an infeasible or
 * non-finite point with a penalty. Otherwise it returns the chain's cumomer residual plus its flux
 * residual. It stores the simulated-minus-measured deviations that the report tables read later,
 * tracks _maxres and bestVal, and writes point records and improvement reports. getGradient,
 * gaussNewton and gradientOnKinkSides also go through takeTheta and then changeTheta, so every
 * chain query sees the current point.
 */
#include "CumSimFun/cumsimfun.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "fdbdata/fdbdata.h"
#include "fdbdata/scaledgroups.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/finite.h"
#include "lapackpp/laslv.h"
#include "logger/loggerhelper.h"
#include "misc/check.h"
#include "misc/largevalue.h"
#include "misc/squareovervariance.h"
#include "string_gpp/stdstring.h"

namespace {

// The scan file, opened once in the constructor through _scan and emptied at the start of each
// evaluation.
const char* const kScanFile = "out.residuumscanner.txt";
// Separator closing the log's heading and each improvement report in the log.
const char* const kRule = "---------------------------------------------------\n\n";

// x appended as a fresh standard stream writes a double (six significant
// digits, the shorter of fixed and scientific notation: printf's "%.6g"),
// which is how the logging handles format every number.
void appendNumber(std::string& s, double x) {
  // 32 bytes hold any "%.6g" double; the longest form, such as "-1.79769e+308", has 13 characters.
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.*g", 6, x);
  // snprintf returns the number of characters written, so exactly the formatted text is appended,
  // without the terminating NUL.
  s.append(buf, static_cast<std::size_t>(n));
}

}  // namespace

// Accepts every point: the vector is not read and 1 is returned.
int constraintFunktion(Vector<double>&) { return 1; }

const char* CumSimFun::scanFileName() { return kScanFile; }

CumSimFun::CumSimFun(int nparam, const MMFdbData& model, LoggerHelper& log, long logall,
                     double alpha, std::ostream& trace)
    : ObjectiveFunction(nparam),
      parser(&model),
      bestVal(kUnboundedValue),
      lastModel(nparam),
      _newCumNum(model, trace),
      _gradient(),
      _freeFluxName(),
      _maxres(-1.0),
      _logImproovedPoint(&log),
      _logall(0),
      _trace(&trace),
      _noOfFluxes(static_cast<int>(model.fluxNameVect().size())),
      _noOfFreeFluxes(static_cast<int>(model.fluxFreeDim())) {
  // The alpha handed to the constructor is passed on to the chain before any evaluation.
  _newCumNum.changeAlpha(alpha);
  _freeFluxName = model.getFreeFluxNames();
  // The free-flux names must match fluxFreeDim one to one, because _theta(j), _freeFluxName[j] and
  // _freeFluxLabel[j] are read with the same index.
  FLUX_CHECK(_freeFluxName.size() == static_cast<std::size_t>(_noOfFreeFluxes));
  // Plain-text copies in the same order, used for the scan file's lines.
  for (const String& name : _freeFluxName) _freeFluxLabel.push_back(textBeforeNul(name));
  log << "Relevant information given by optimization routine.\n" << kRule;
  // Set only after the heading is written; until then _logall holds 0.
  _logall = logall;

  // The texts and variances of the reports, once.
  for (const String& name : model.cumMeasNameVect()) {
    const std::string s = textBeforeNul(name);
    // Splits at the first colon, for example "Glc:xyz" into group "Glc" and constraint "xyz".
    // Without a colon the whole text is the group and the constraint is empty.
    const std::size_t colon = s.find(':');
    _cumGroup.push_back(s.substr(0, colon));
    _cumConstraint.push_back(colon == std::string::npos ? std::string() : s.substr(colon + 1));
  }
  for (const String& name : model.fluxMeasNameVect()) {
    const std::string s = textBeforeNul(name);
    // Text before the first '=', for example "v1=3" gives "v1"; without '=' the whole name.
    _fluxShortName.push_back(s.substr(0, s.find('=')));
    _fluxName.push_back(s);
  }
  for (const String& name : model.fluxNameVect()) _fluxNames.push_back(textBeforeNul(name));
  // A scale belongs to each group of more than one measurement, in group
  // order; it is labelled with the group's metabolite and name.
  _scaleLabel = scaledGroupLabels(model);
  // Only the variances on the diagonals are kept; the reports take the deviation as their square
  // root and the weight from error and variance.
  _cumVariance = model.cumMeasCovMatr().diagonal();
  _fluxVariance = model.fluxMeasCovMatr().diagonal();

  // Sized once to the free-flux count; takeTheta and computeGradient rely on these shapes.
  _theta.resize(_noOfFreeFluxes);
  _gradCum.resize(1, _noOfFreeFluxes);
  _grad.resize(1, _noOfFreeFluxes);
  // Opened (and emptied) once; an evaluation empties it in place.
  _scan.reset(new LoggerHelper(kScanFile, -1, true, String(""), 0,
                               LoggerAdmin::OpenFailure::StopAtFirstUse));
}

CumSimFun::~CumSimFun() = default;

const char* CumSimFun::className() const { return "CumSimFun"; }

void CumSimFun::takeTheta(const Model<double>& m) {
  // Only the first fluxFreeDim entries are copied; any further model entries are ignored here.
  const int noOfFreeFluxes = _noOfFreeFluxes;
  FLUX_CHECK(m.modSize() >= noOfFreeFluxes);
  for (int j = 0; j < noOfFreeFluxes; ++j) _theta(j) = m[j];
}

double CumSimFun::realPerformance(const Model<long>& m) {
  // The integer model is converted and evaluated like a real-valued one.
  const Model<double> md = m;
  *_trace << "Model-Size: " << md.modSize() << "\n";
  return realPerformance(md);
}

double CumSimFun::realPerformance(const Model<double>& m) {
  *_trace << "\nrealPerformance  ---------------------------------------------" << std::endl;
  // Every evaluation starts the scan file anew.
  LoggerHelper& scan = *_scan;
  // Emptied before any test, so after an evaluation that is infeasible or does not improve, the
  // file stays empty.
  scan.startFileAnew();

  takeTheta(m);
  *_trace << "\nrealPerformance::Free Fluxes:\n" << _theta << "\n";

  FLXError err;
  int badRow = 0, badCol = 0;
  // Checked before changeTheta, so the chain never receives a NaN or an infinity; the reported row
  // and column are not used.
  if (la_isFinite(_theta, badRow, badCol)) {
    _newCumNum.changeTheta(_theta, err);
    _newCumNum.fluxIneqConstrChkVect(err);
  } else {
    // A NaN or an infinity satisfies no inequality, whatever the slacks say.
    err.prependErrorText("CumSimFun::realPerformance(): a free flux is not a finite number.");
  }
  // An FLXError that converts to true carries an error from changeTheta, from the inequality check
  // or from the finiteness test.
  const bool feasible = !err;
  if (!feasible) {
    *_trace << "\nRealPerformance: testFluxConstrains failed, returning MAXDOUBLE as value"
            << err.errorText() << "\n";
    // _maxres is twice the largest feasible value so far. After values 2 and 5 the penalty is 10.
    // While _maxres is not positive (no feasible point yet, or all values 0), kUnboundedValue is
    // used.
    const double penalty = _maxres > 0 ? _maxres : kUnboundedValue;
    *_trace << "\nResiduum: " << penalty << " for infeasible point\n";
    return penalty;
  }
  ++_feasibleEvaluations;

  const double r =
      _newCumNum.residuum_cumMeas_simCumMeas() + _newCumNum.residuum_fluxMeas_simFluxMeas();
  // A NaN or infinite r still counts as feasible but not as finite.
  if (std::isfinite(r)) ++_finiteEvaluations;
  const LaVectorDouble& simCum = _newCumNum.simCumMeas();
  const LaVectorDouble& cumMeas = _newCumNum.cumMeasVect();
  // Resized only when the measurement count changes, so the vectors are reused across evaluations.
  if (_cumDev.size() != simCum.size()) _cumDev.resize(simCum.size());
  for (int i = 0; i < simCum.size(); ++i) _cumDev(i) = simCum(i) - cumMeas(i);
  const LaVectorDouble& simFlux = _newCumNum.simFluxMeas();
  const LaVectorDouble& fluxMeas = _newCumNum.fluxMeasVect();
  if (_fluxDev.size() != simFlux.size()) _fluxDev.resize(simFlux.size());
  for (int i = 0; i < simFlux.size(); ++i) _fluxDev(i) = simFlux(i) - fluxMeas(i);

  // For example r = 3 raises _maxres to 6 unless it is already higher. A NaN r never raises it,
  // since the comparison is false.
  if (2 * r > _maxres) _maxres = 2 * r;
  // r <= bestVal also holds for a tie, so an equal value is recorded and reported again.
  if (_logall != 0 || r <= bestVal) writePointRecord(r);
  if (r <= bestVal) {
    // bestVal is updated before the report, which prints bestVal rather than r.
    bestVal = r;
    writeImprovementReport(scan);
  }
  return r;
}

void CumSimFun::writePointRecord(double r) {
  const int n = _noOfFluxes;
  // Both vectors hold 2n entries: the first n are the net or forward values, entries n..2n-1 the
  // exchange or backward values of the same flux.
  const LaVectorDouble& x01 = _newCumNum.fluxNetXch01Vect();
  const LaVectorDouble& v = _newCumNum.fluxForwBackVect();
  // _logText is reused; it is written out before writeImprovementReport clears it for its own
  // text.
  std::string& t = _logText;
  t.clear();
  t += "Residuum: ";
  appendNumber(t, r);
  t += "\n";
  // All free-flux values on one line under the residual, tab separated.
  for (int j = 0; j < _noOfFreeFluxes; ++j) {
    t += "\t";
    appendNumber(t, _theta(j));
  }
  t += "\tFluxes\tnet\txch[0,1]\n";
  for (int i = 0; i < n; ++i) {
    t += "\t";
    t += _fluxNames[static_cast<std::size_t>(i)];
    t += "\t";
    appendNumber(t, x01(i));
    t += "\t";
    appendNumber(t, x01(n + i));
    t += "\n";
  }
  t += "\n\tFluxes\tforward\tbackward\n";
  for (int i = 0; i < n; ++i) {
    t += "\t";
    t += _fluxNames[static_cast<std::size_t>(i)];
    t += "\t";
    appendNumber(t, v(i));
    t += "\t";
    appendNumber(t, v(n + i));
    t += "\n";
  }
  t += "\n";
  *_logImproovedPoint << t;
}

void CumSimFun::writeImprovementReport(LoggerHelper& scan) {
  std::string& log = _logText;
  std::string& sc = _scanText;
  log.clear();
  sc.clear();

  *_trace << "Residuum:\t" << bestVal << "\twith following values\n";
  sc += "Residuum:\t";
  appendNumber(sc, bestVal);
  sc += "\twith following values\n";
  for (int j = 0; j < _noOfFreeFluxes; ++j) {
    *_trace << _freeFluxName[j] << ":\t" << _theta(j) << "\n";
    sc += _freeFluxLabel[static_cast<std::size_t>(j)];
    sc += ":\t";
    appendNumber(sc, _theta(j));
    sc += "\n";
  }

  // The cumomer table goes to both texts; the flux and scale tables go only to the log.
  appendCumomerTable(log, sc);
  appendFluxTable(log);
  appendScaleTable(log);
  log += kRule;

  // The scan text is handed over in one piece, after the file was emptied at the start of this
  // evaluation.
  scan << sc;
  *_logImproovedPoint << log;
}

void CumSimFun::appendCumomerTable(std::string& log, std::string& sc) {
  *_trace << "cumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n";
  log += "\tcumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n";
  sc += "cumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n";
  // Measured values are taken from the model (parser), not from the chain, which changeMeasVect
  // may have changed.
  const LaVectorDouble& cumValue = parser->cumMeasVect();
  // The report shows the model's measured values on purpose, also after
  // changeMeasVect (which keeps their number, so the rows still match); the
  // error is the deviation from the values in use.
  FLUX_CHECK(_cumDev.size() == cumValue.size() && _cumDev.size() == int(_cumVariance.size()));
  for (int i = 0; i < _cumDev.size(); ++i) {
    const double value = cumValue(i);
    const double error = _cumDev(i);
    const double variance = _cumVariance[static_cast<std::size_t>(i)];
    const double deviation = std::sqrt(variance);
    const double weight = squareOverVariance(error, variance);
    const std::string& g = _cumGroup[static_cast<std::size_t>(i)];
    const std::string& k = _cumConstraint[static_cast<std::size_t>(i)];
    *_trace << g << "\t\t" << value << "\t" << error << "\t" << deviation << "\t" << weight << "\t"
            << k << "\n";
    // The rest of the row after the group and the value, the same in the log
    // and the scan file.
    const std::size_t from = sc.size();
    sc += g;
    sc += "\t";
    appendNumber(sc, value);
    const std::size_t rest = sc.size();
    sc += "\t";
    appendNumber(sc, error);
    sc += "\t";
    appendNumber(sc, deviation);
    sc += "\t";
    appendNumber(sc, weight);
    sc += "\t";
    sc += k;
    sc += "\n";
    log += "\t";
    log += g;
    log += "\t";
    log.append(sc, from + g.size(), rest - from - g.size());
    log.append(sc, rest, std::string::npos);
  }
  log += "\n";
  sc += "\n";
}

void CumSimFun::appendFluxTable(std::string& log) {
  *_trace << "fluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n";
  log += "\tfluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n";
  const LaVectorDouble& fluxValue = parser->fluxMeasVect();
  FLUX_CHECK(_fluxDev.size() == fluxValue.size() && _fluxDev.size() == int(_fluxVariance.size()));
  for (int i = 0; i < _fluxDev.size(); ++i) {
    const double value = fluxValue(i);
    const double error = _fluxDev(i);
    const double variance = _fluxVariance[static_cast<std::size_t>(i)];
    const double deviation = std::sqrt(variance);
    const double weight = squareOverVariance(error, variance);
    *_trace << _fluxShortName[static_cast<std::size_t>(i)] << "\t\t" << value << "\t" << error
            << "\t" << deviation << "\t" << weight << "\n";
    log += "\t";
    // The log shows the whole measurement name, while the trace shows only its text before '='.
    log += _fluxName[static_cast<std::size_t>(i)];
    log += "\t";
    appendNumber(log, value);
    log += "\t";
    appendNumber(log, error);
    log += "\t";
    appendNumber(log, deviation);
    log += "\t";
    appendNumber(log, weight);
    log += "\n";
  }
  log += "\n";
}

void CumSimFun::appendScaleTable(std::string& log) {
  const LaVectorDouble& s = _newCumNum.groupScales();
  *_trace << "Group Scales:"
          << "\t"
          << "Value:"
          << "\n";
  log += "\tGroup Scales of Meas:\tValue\n";
  for (int i = 0; i < s.size(); ++i) {
    // When there are more scales than labels, a fallback label is made, for example "scale 2" for
    // index 2.
    const std::string label = static_cast<std::size_t>(i) < _scaleLabel.size()
                                  ? _scaleLabel[static_cast<std::size_t>(i)]
                                  : "scale " + std::to_string(i);
    *_trace << label << "\t" << s(i) << "\n";
    log += "\t";
    log += label;
    log += "\t\t\t";
    appendNumber(log, s(i));
    log += "\n";
  }
  log += "\n";
}

Vector<double>* CumSimFun::getGradient(const Model<double>& m) {
  takeTheta(m);
  // The result lives in _gradient and is overwritten by the next gradient call; the returned
  // pointer stays the same.
  computeGradient();
  *_trace << "\nGetGradient: drescum_cum_dth:\n" << _gradCum << "\n";
  *_trace << "\nGetGradient:\n" << _grad << "\n";
  return &_gradient;
}

const LaGenMatDouble& CumSimFun::gaussNewton(const Model<double>& m) {
  takeTheta(m);
  FLXError err;  // not read: no feasibility test
  _newCumNum.changeTheta(_theta, err);
  // A reference into the chain's own matrix, valid until the chain recomputes it.
  return _newCumNum.gaussNewtonMatrix_theta();
}

const Vector<double>& CumSimFun::gradientOnKinkSides(const Model<double>& m,
                                                     const std::vector<int>& fluxes,
                                                     const std::vector<int>& sides) {
  FLUX_CHECK(fluxes.size() == sides.size());
  takeTheta(m);
  // Kink sides are set before the gradient and reset to 0 afterwards, so later evaluations are
  // unaffected.
  for (std::size_t k = 0; k < fluxes.size(); ++k) _newCumNum.setKinkSide(fluxes[k], sides[k]);
  computeGradient();
  for (int flux : fluxes) _newCumNum.setKinkSide(flux, 0);
  return _gradient;
}

void CumSimFun::computeGradient() {
  FLXError err;  // not read: the gradient makes no feasibility test
  _newCumNum.changeTheta(_theta, err);

  // grad = (dres_flux/dv) D + (dres_cum/dc) E with D = dv/dtheta and E =
  // dc/dtheta = (dc/dv) D. The cumomer part is formed as ((dres_cum/dc)
  // (dc/dv)) D: the row (dres_cum/dc) (dc/dv) by the adjoint of the stage
  // systems (one transposed solve per stage instead of the Jacobian's 2n
  // solves), then a row times D.
  const LaGenMatDouble& D = _newCumNum.fluxForwBackJMatr_theta();
  const LaVectorDouble& drdv = _newCumNum.residuum_fluxMeas_simFluxMeasJMatr();
  const LaVectorDouble& drdc = _newCumNum.residuum_cumMeas_simCumMeasJMatr_cum();
  // A 1 x nFB row: the cumomer residual's derivative by the forward and backward fluxes, obtained
  // from drdc.
  const LaGenMatDouble& drdvCum = _newCumNum.cumFractGradient_fluxForwBack(drdc);
  // Both rows times D, column by column; a free flux moves few forward and
  // backward fluxes, so most entries of D are 0 and are skipped.
  const int nFB = D.size(0);
  const int nT = D.size(1);
  FLUX_CHECK(drdvCum.size(0) == 1 && drdvCum.size(1) == nFB && drdv.size() == nFB);
  // The shapes are restored only if they differ, so repeated calls do not reallocate.
  if (_gradCum.size(0) != 1 || _gradCum.size(1) != nT) _gradCum.resize(1, nT);
  if (_grad.size(0) != 1 || _grad.size(1) != nT) _grad.resize(1, nT);
  _gradient.chaSize(nT);
  for (int t = 0; t < nT; ++t) {
    double cum = 0.0;
    double flux = 0.0;
    for (int l = 0; l < nFB; ++l) {
      const double d = D(l, t);
      if (d == 0.0) continue;
      cum += d * drdvCum(0, l);
      flux += d * drdv(l);
    }
    _gradCum(0, t) = cum;
    // For example, column t with only D(2,t) = 0.5, drdvCum(0,2) = 4 and drdv(2) = 2 gives cum =
    // 2, flux = 1 and gradient 3.
    _grad(0, t) = flux + cum;
    _gradient[t] = _grad(0, t);
  }
}

Vector<double>* CumSimFun::getGradient(const Model<long>& m) {
  // The base class's answer for integer models.
  return ObjectiveFunction::getGradient(m);
}

void CumSimFun::changeMeasVect(LaVectorDouble w) {
  const int noOfCumMeas = _newCumNum.cumMeasVect().size();
  const int noOfFluxMeas = _newCumNum.fluxMeasVect().size();
  // For example, 3 cumomer and 2 flux measurements need w of size 5; w(3) and w(4) become the flux
  // values.
  FLUX_CHECK(w.size() == noOfCumMeas + noOfFluxMeas);
  LaVectorDouble cumValues(noOfCumMeas);
  for (int i = 0; i < noOfCumMeas; ++i) cumValues(i) = w(i);
  LaVectorDouble fluxValues(noOfFluxMeas);
  for (int i = 0; i < noOfFluxMeas; ++i) fluxValues(i) = w(noOfCumMeas + i);
  // The setters take copies of the chain's own matrices, so that nothing is
  // assigned from itself.
  const QNY_Sparse3DMatrix S = _newCumNum.cumMeasScaled();
  const QNY_SparseMatrix N = _newCumNum.cumMeasNotScaled();
  const LaGenMatDouble cumCov = _newCumNum.cumMeasCovMatrix();
  _newCumNum.changeCumMeas(S, N, cumCov, cumValues);
  const LaGenMatDouble F = _newCumNum.fluxMeasMatrix();
  const LaGenMatDouble fluxCov = _newCumNum.fluxMeasCovMatrix();
  _newCumNum.changeFluxMeas(F, fluxCov, fluxValues);
}

void CumSimFun::resetBestMin() {
  // _maxres is kept, so penalties for infeasible points stay at their former level.
  bestVal = kUnboundedValue;
  *_trace << "Residuum:\tbest filter reset";
}

LaGenMatDouble CumSimFun::inverse(const LaGenMatDouble& A) {
  LaGenMatDouble X(A.size(0), A.size(1));
  LaGenMatDouble I(A.size(0), A.size(1));
  // Identity on the common diagonal; for a non-square A only min(rows, cols) ones are set.
  for (int i = 0; i < A.size(0) && i < A.size(1); ++i) I(i, i) = 1.0;
  *_trace << "inverse\n";
  // An empty A skips the solve and returns an empty X.
  if (X.size(0) > 0 && X.size(1) > 0) LaLinearSolve(A, X, I);
  return X;
}
