// linstat: linearised statistics of the free fluxes of a network model at
// the values written in the model file (nothing is fitted).
//
//   linstat  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//            [-olog Output-Log-Filename] [-odebug Output-Debug-Filename]
//            [-r Ref-Flx-filename] [-s stopFlag] [-a alpha]
//
// The chain from the free fluxes to the simulated measurements is
// linearised: the system matrix S (measurements by free fluxes and the scale
// factors of the scaled measurement groups) is weighted by the measurement
// deviations, and its singular values give the rank and, direction by
// direction, the parameters the measurements determine worst. A system of
// full rank (or any system with -s 0) goes on to the covariance matrix of the
// parameters and the deviations of every net and exchange flux.
//
// With -r the group scales are not fitted but taken from the reference FLX
// file (the name without ".flx"), fitted there at its own free fluxes; a
// reference without scaled groups changes nothing. The reference file is an
// input of the run as the model file is, and its model (whose build writes
// the MATLAB files of the equality system) is built before the model file's
// road, once every output name of the run is judged.
//
// Everything but the files goes to standard output, the numerics' own trace
// among it. Files: the FLX file of the FTBL road, the dumps "<model>.rep" and
// "<model>.fdb", "linstat.rep", "out.estimate.txt" and
// "out.linstat_for_visualization.m" (linstat/linstatfiles.h). Exit status: 0
// after the usage text and after a run to the end ("NO ERROR"); 1 after an
// option error, a failed FTBL check, or an output name that names an input
// file or another output's file (frontend/programfrontend.h); 2 after an
// error in the FLX text or the model (of the model or of the reference), a
// measurement that cannot be weighted (fdbdata/measweights.h), a reference
// whose scaled groups do not match the model's, a model without parameters,
// a weighted system matrix or a Fisher matrix that is not finite, or a
// rank-deficient system unless -s is 0. With -s 0 the deviations of a
// singular system that are not a number are named on standard error.
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cumnumeric/numcummeas.h"
#include "fdbdata/fdbdata.h"
#include "fdbdata/measweights.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "frontend/modelstep.h"
#include "frontend/programfrontend.h"
#include "frontend/standardoutput.h"
#include "lapack_addon/diag.h"
#include "lapack_addon/svd.h"
#include "lapack_addon/transpose.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "linstat/fluxjacobian.h"
#include "linstat/linstatfiles.h"
#include "linstat/linstatoptions.h"
#include "linstat/linstatreport.h"
#include "logger/loggeradmin.h"
#include "logger/loggerhelper.h"
#include "misc/exitstatus.h"
#include "misc/standardoutputcheck.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"

namespace {

const char* const kProgram = "linstat";

// The names of all measurements: cumomer measurements, then flux
// measurements.
std::vector<String> measurementNames(const MMFdbData& model) {
  std::vector<String> names = model.cumMeasNameVect();
  names.insert(names.end(), model.fluxMeasNameVect().begin(), model.fluxMeasNameVect().end());
  return names;
}

// A * B; a matrix without rows (no measurements of a kind, whose matrix may
// be 0 x 0) gives the empty 0 x B.size(1) product.
LaGenMatDouble product(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  if (A.size(0) == 0) return LaGenMatDouble(0, B.size(1));
  return A * B;
}

// Writes M to the log as log << M does, one row per write: the log holds the
// same text (each line starts the same way in one write or in many) without
// the text of the whole matrix in memory at once, which the logger would
// hold in several copies (E is 2N x 2N).
void logByRows(LoggerHelper& log, const LaGenMatDouble& M) {
  const int cols = M.size(1);
  LaGenMatDouble row(1, cols);
  for (int i = 0; i < M.size(0); ++i) {
    for (int j = 0; j < cols; ++j) row(0, j) = M(i, j);
    log << row;
  }
}

// The reference model of -r: its FLX file, read before the output names of
// the run are judged (its build writes the MATLAB files of its option).
struct Reference {
  String fileName;           // the -r value with ".flx" appended; empty without -r
  String text;               // the file's text without white space
  std::string readersLines;  // what the reader printed (a file it cannot open)
};

// Reads the reference file of -r.
Reference readReference(const LinstatOptions& o) {
  Reference ref;
  if (o.RefFlxFileName.length() == 0) return ref;
  ref.fileName = o.RefFlxFileName + ".flx";
  ref.readersLines = standardOutputOf([&ref] { ref.text = FLXReader(ref.fileName).read(); });
  return ref;
}

// The scale factors of the reference model's scaled groups, fitted at its
// own free fluxes. False after an error in the reference (printed; exit
// status 2).
bool referenceScales(const LinstatOptions& o, const Reference& reference, LaVectorDouble& scales) {
  const String& ref = o.RefFlxFileName;
  // The comparison of the name with the empty text: the code of its first
  // character (a signed byte, as the text class orders characters).
  std::cout << static_cast<int>(static_cast<signed char>(ref[0])) << "RefFLX: |" << ref
            << ".flx|\n";
  std::cout << reference.readersLines;
  // Built as the model is (an error printed, a MATLAB file that cannot be
  // written said), without version line and dumps.
  ModelStep step(kProgram, ref, ModelStep::VersionLine::None, ModelStep::Dumps::None);
  if (!step.run(reference.text, std::cout)) return false;
  const MMFdbData& model = step.model();
  NumericCumMeas chain(model, std::cout);
  chain.changeAlpha(o.alpha);
  if (chain.cumMeasScaled().planes() > 0) {
    // The fit of the scales inverts the cumomer covariance.
    const std::string unweightable = unweightableMeasurements("Reference model: ", model, true);
    if (!unweightable.empty()) {
      std::cout << unweightable;
      return false;
    }
  }
  scales.resize(chain.cumMeasScaled().planes());
  scales = chain.groupScales();
  return true;
}

// The report of the covariances and deviations after the advice, the last
// lines of the log and "linstat.rep". False when the Fisher matrix is not
// finite (said on standard output; exit status 2).
bool covarianceReport(const MMFdbData& model, NumericCumMeas& chain, LinstatFiles& files) {
  LoggerHelper& log = files.log();
  const int n = static_cast<int>(model.fluxFreeDim());
  const std::vector<String> freeNames = model.getFreeFluxNames();
  const std::vector<String>& fluxNames = model.fluxNameVect();

  const LaGenMatDouble F = chain.invCovMatrix();
  std::cout << "\nInverse Covarianz Matrix:\n" << F << "\n";
  // Its determinant comes from its singular values: it has to be finite.
  const std::vector<String> parameters = parameterNames(freeNames, F.size(0));
  const std::string nonFinite =
      nonFiniteReport("Fisher matrix", F, "parameter", parameters, "parameter", parameters);
  if (!nonFinite.empty()) {
    std::cout << "\n" << nonFinite;
    return false;
  }
  const double det = chain.detInvCovMatrix();
  std::cout << "\nDeterminante Inverse Covarianz Matrix:\n" << det << "\n";
  log << "Inverse covariance matrix:\n" << F << "\n";
  log << "Determinante of inverse covariance matrix:\n"
      << det << "\n"
      << "\n";

  const LaGenMatDouble C = chain.covMatrix();
  const int p = C.size(0);
  std::cout << "\nCovarianz Matrix:\n" << C << "\n";
  std::cout << "\nDiagonal-Elemente der Covarianzmatrix:\n";
  for (int i = 0; i < p; ++i) std::cout << C(i, i) << "\n";

  files.writeMatlab(vectorSection("%a\n", chain.theta()));

  std::cout << "\nSQRT(Diagonal-Elemente der Covarianzmatrix):\n";
  std::string names = "%ParaNamen\n";
  std::vector<double> parameterDev(p);
  for (int i = 0; i < p; ++i) {
    parameterDev[i] = std::sqrt(C(i, i));
    std::cout << parameters[i] << "\t" << parameterDev[i] << "\n";
    if (i < n) names += textBeforeNul(matlabFluxName(freeNames[i])) + "\n";
  }
  files.writeMatlab(names + "\n");

  // E = J C11 J', C11 the block of the free fluxes.
  const LaGenMatDouble J = chain.fluxNetXch01JMatr();
  LaGenMatDouble C11(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) C11(i, j) = C(i, j);
  const LaGenMatDouble E = (J * C11) * la_transpose(J);
  std::cout << "Covariance Matrix of Fluxes (net,xch[01]):\n" << E << "\n";
  log << "Covarinace matrix of Fluxes (net, xch[0,1]):\n";
  logByRows(log, E);
  log << "\n";

  const int N = static_cast<int>(fluxNames.size());
  const LaVectorDouble netXch01 = chain.fluxNetXch01Vect();
  const LaVectorDouble forwBack = chain.fluxForwBackVect();
  FLUX_CHECK(E.size(0) == 2 * N && netXch01.size() == 2 * N && forwBack.size() == 2 * N);
  log << "Fluxes:\nFlux\tnet\txch[0,1]\n";
  for (int i = 0; i < N; ++i)
    log << fluxNames[i] << "\t" << netXch01(i) << "\t" << netXch01(N + i) << "\n";
  log << "\n";
  log << "Fluxes:\nFlux\tforward\tbackward\n";
  for (int i = 0; i < N; ++i)
    log << fluxNames[i] << "\t" << forwBack(i) << "\t" << forwBack(N + i) << "\n";
  log << "\n";

  std::vector<double> netDev(N), xchDev(N);
  for (int i = 0; i < N; ++i) {
    netDev[i] = std::sqrt(E(i, i));
    xchDev[i] = std::sqrt(E(N + i, N + i));
  }
  std::cout << "Flux deviations:\n\tFlux\tnet\txch\n";
  log << "Flux deviations:\nFluxes\tnet\txch[0,1]\n";
  for (int i = 0; i < N; ++i) {
    std::ostringstream line;
    line << fluxNames[i] << "\t" << netDev[i] << "\t" << xchDev[i] << "\n";
    std::cout << line.str();
    log << line.str();
  }
  log << "\n";
  log << "Covariance Matrix of Fluxes (net,xch[01]):\n";
  logByRows(log, E);
  log << "\n";
  log << "Fluxes:\nFlux\t\tnet +- deviations\t\txch[0,1] +- deviations\n";
  for (int i = 0; i < N; ++i)
    log << fluxNames[i] << "\t\t" << netXch01(i) << "+-" << netDev[i] << "\t\t" << netXch01(N + i)
        << "+-" << xchDev[i] << "\n";
  log << "\n";

  std::ostringstream rep;
  rep << "detInvCovMatr\n" << det << "\n";
  files.writeRep(rep.str());

  // With -s 0 a singular system goes on; its deviations that are not a
  // number are named.
  std::cerr << nanDeviationReport(kProgram, parameters, parameterDev, fluxNames, netDev, xchDev);
  std::cerr.flush();
  return true;
}

// The group scales of the chain: those of the reference (refScales, when
// given), or 1 when the model's options say so, or else fitted; printed.
// False when the reference has another number of scaled groups than the
// model (said on standard output; exit status 2).
bool useGroupScales(NumericCumMeas& chain, const MMFdbData& model,
                    const LaVectorDouble& refScales) {
  const int planes = chain.cumMeasScaled().planes();
  if (refScales.size() > 0) {
    if (refScales.size() != planes) {
      std::cout << "The reference model has " << refScales.size()
                << " scaled measurement groups, the model " << planes
                << ": the reference group scales cannot be used.\n";
      return false;
    }
    chain.fixGroupScales(0);
    chain.fixGroupScales(refScales);
    std::cout << "\nFixed Group Scales to:\n" << refScales << "\n";
  } else if (model.options_alphaSetToOne() == 1) {
    chain.fixGroupScales(1);
    std::cout << "\nFixed Group Scales to 1.0\n";
  }
  const LaVectorDouble used = chain.groupScales();
  std::cout << "\nUsed GroupScales:\n" << used << "\n";
  return true;
}

// The Jacobian of the measurements (cumomer measurements, then flux
// measurements) by the n free fluxes, through the chain of Jacobians, each
// printed; the counts of free fluxes and measurements go to the log.
LaGenMatDouble measurementJacobian(NumericCumMeas& chain, int n, LoggerHelper& log) {
  // The chain's own matrices, printed where they stand (dXch_dXch01 and
  // dFlux_dXch are 2N x 2N, dcum_dFlux cumomers x 2N: no copies).
  const LaGenMatDouble& J01 = chain.fluxNetXch01JMatr();
  std::cout << "dXch01_dTheta:\n" << J01 << "\n";
  std::cout << "dXch_dXch01:\n" << chain.fluxNetXchJMatr() << "\n";
  std::cout << "dFlux_dXch:\n" << chain.fluxForwBackJMatr() << "\n";
  const LaGenMatDouble& CJ = chain.cumFractJMatr_fluxForwBack();
  std::cout << "dcum_dFlux:\n" << CJ << "\n";
  const LaGenMatDouble& MJ = chain.simCumMeasJMatr();
  std::cout << "dMeas_dcum:\n" << MJ << "\n";
  // (dFlux_dXch dXch_dXch01) dXch01_dTheta from the four entries per flux of
  // the first factor and the diagonal of the second.
  const LaGenMatDouble W =
      forwBackByFreeFluxes(chain.fluxForwBackJNet(), chain.fluxNetXchJDiag(), J01);
  const LaGenMatDouble dMeasCum = product(MJ, product(CJ, W));
  std::cout << "dMeasCum_dTheta:\n" << dMeasCum << "\n";
  const LaGenMatDouble dMeasFlx = product(chain.simFluxMeasJMatr(), W);
  std::cout << "dMeasFlx_dTheta:\n" << dMeasFlx << "\n";

  const int mc = chain.cumMeasVect().size();
  const int mf = chain.fluxMeasVect().size();
  log << "noOfFreeFluxes: " << n << "\n"
      << "noOfCumMeas: " << mc << "\n"
      << "noOfFluxMeas: " << mf << "\n"
      << "\n";

  LaGenMatDouble dMeas(mc + mf, n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < mc; ++i) dMeas(i, j) = dMeasCum(i, j);
    for (int i = 0; i < mf; ++i) dMeas(mc + i, j) = dMeasFlx(i, j);
  }
  std::cout << "dMeas_dTheta:\n" << dMeas << "\n";
  return dMeas;
}

// Everything after the model step; the exit status.
int statistics(const LinstatOptions& o, const MMFdbData& model, const LaVectorDouble& refScales,
               LinstatFiles& files) {
  LoggerHelper& log = files.log();
  log << "Relevant information given by estimated statistics.\n"
      << "---------------------------------------------------\n\n";

  std::cout << "cumInput: \n"
            << model.cumInputFractVect() << "\n"
            << "as isoInput: \n"
            << model.cumInputFractVectToIsoInputFractVect(model.cumInputFractVect()) << "\n";

  NumericCumMeas chain(model, std::cout);
  chain.changeAlpha(o.alpha);

  // Every measurement needs a deviation: the fit of the group scales and the
  // Fisher matrix invert the measurement covariances.
  const std::string unweightable = unweightableMeasurements("", model);
  if (!unweightable.empty()) {
    std::cout << unweightable;
    return kExitModelError;
  }
  const LaVectorDouble variances =
      measurementVariances(chain.cumMeasCovMatrix(), chain.fluxMeasCovMatrix());
  const int n = static_cast<int>(model.fluxFreeDim());
  const int planes = chain.cumMeasScaled().planes();
  if (n + planes == 0) {
    std::cout << "The model has no free flux and no scaled measurement group: there is no "
                 "parameter to analyse.\n";
    return kExitModelError;
  }

  if (!useGroupScales(chain, model, refScales)) return kExitModelError;

  const LaGenMatDouble dMeas = measurementJacobian(chain, n, log);

  // The system matrix, weighted by the measurement deviations.
  const LaGenMatDouble S = chain.systemMatrix();
  const LaGenMatDouble Sw = weightedSystemMatrix(S, variances);
  std::cout << "sqrtInvSigma_DSystemMatrixDTheta:\n" << Sw;
  files.writeMatlab(systemMatrixSection(S, n));

  const std::string nonFinite =
      nonFiniteReport("weighted system matrix", Sw, "measurement", measurementNames(model),
                      "parameter", parameterNames(model.getFreeFluxNames(), S.size(1)));
  if (!nonFinite.empty()) {
    std::cout << "\n" << nonFinite;
    return kExitModelError;
  }
  LaGenMatDouble U, V;
  const LaVectorDouble s = la_svd(Sw, U, V, 0);
  const int rank = systemRank(s);
  std::cout << "\nrank(dMeas_(dtheta)):" << rank << "\n";

  std::cout << "\nCumMeasCovMatrDiag:\n" << la_diag(chain.cumMeasCovMatrix()) << "\n";
  files.writeMatlab(
      vectorSection("%S\n", la_diag(chain.cumMeasCovMatrix()), la_diag(chain.fluxMeasCovMatrix())));
  files.writeMatlab(vectorSection("%y\n", model.cumMeasVect(), model.fluxMeasVect()));
  files.writeMatlab(measurementNamesSection(model.cumMeasNameVect(), model.fluxMeasNameVect()));

  std::cout << "\nsvd(dWeigtedSystemMatrix_(dtheta)):\n" << s << "\n";
  log << "svd_D (reciprocal length of principal axis):\n" << s << "\n";
  std::cout << "\nsvd_V (dcumMeas_(dtheta)):\n" << V << "\n";
  log << "svd_V (direction of the principal axis):\n" << V << "\n";
  std::cout << "\ndim(dcumMeas_(dtheta)):" << dMeas.size(0) << "x" << dMeas.size(1) << "\n";

  std::vector<int> picked;
  const std::string advice = identifiabilityAdvice(V, rank, model.getFreeFluxNames(), picked);
  std::cout << advice;
  log << advice;

  const int p = S.size(1);
  if (rank < p) {
    std::cout << rankProblemText();
    log << rankProblemText();
    if (o.stopFlag != 0) return kExitModelError;
  }
  std::cout.flush();

  return covarianceReport(model, chain, files) ? kExitCompleted : kExitModelError;
}

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  // A write of the log that failed is said however the run ends: a run that
  // the numerics end (std::exit) does not close its files.
  LoggerAdmin::reportFailedWritesAtExit(kProgram);
  LinstatOptions o;
  ProgramFrontEnd front(kProgram, linstatTable(o), o, CommandLineEcho::On,
                        ModelStep::VersionLine::First, ModelStep::Dumps::FlxAndModel);
  LaVectorDouble refScales;
  LinstatFiles files(kProgram);
  ProgramFrontEnd::OwnPart own;
  // The reference model is built before the model file is read, after every
  // name of the run is judged; its file is an input of the run.
  Reference reference;
  own.readEarlyModel = [&o, &reference] { reference = readReference(o); };
  own.earlyModelFile = [&reference] { return reference.fileName; };
  own.earlyModelMatlabOption = [&reference] {
    return FLXData::matlabOptionOf(reference.text) != 0;
  };
  own.buildEarlyModel = [&o, &reference, &refScales] {
    return referenceScales(o, reference, refScales) ? kExitCompleted : kExitModelError;
  };
  own.outputNames = [] { return LinstatFiles::names(); };
  // The result files are opened together with the dumps.
  own.beforeParse = [&files] { files.open(); };
  if (!front.run(argc, argv, own)) return front.exitStatus();
  const int status = statistics(o, front.model(), refScales, files);
  std::cout.flush();
  if (status != kExitCompleted) return status;

  FLXError& err = front.error();
  if (err) {
    std::cout << err.errorText() << "\n";
    return kExitModelError;
  }
  std::cout << "NO ERROR\n";
  std::cout.flush();
  return kExitCompleted;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
