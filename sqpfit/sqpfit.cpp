// sqpfit: fits the free fluxes of a network model to its measurements with
// the SQP solver, under the flux inequalities rewritten over the free fluxes.
//
//   sqpfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//           [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//           [-m monte carlo] [-bootstrap] [-logAllF]
//
// The front end (frontend/programfrontend.h) turns the model file into FLX
// text: an FTBL file is checked (a report and exit status 1 when the check
// finds anything but warnings of the semantic checks) and converted, its FLX
// text written to the FLX file; an FLX file (-flx) is read as it stands.
// Then, on standard output:
//   - the solver notice; the model step with the version line after the FLX
//     parse (exit status 2 after an FLX or model error);
//   - a measurement that cannot be weighted (fdbdata/measweights.h) ends the
//     run here, with a line per such measurement on standard error and exit
//     status 2;
//   - a model without free fluxes ends here, with a line on standard error
//     and exit status 2;
//   - the flux inequalities over the free fluxes, A x >= b ("thetaConstrMat:",
//     "thetaConstrVec:"), one "simple: " line per row, and the Jacobian of the
//     net and [0,1] exchange fluxes by the free fluxes ("dflux01_dtheta:");
//   - the objective (CumSimFun) over the free fluxes, writing its improved
//     points to "out.fimprove.donlp2.txt" (every evaluation with -logAllF);
//   - the start point: the free-flux values of the model file, moved onto the
//     inequalities when it lies outside them (one line says by how much). When
//     no point satisfies them (also a row whose factors all cancel, 0 >= b
//     with b above 0, fdbdata/cancelledrows.h), or the objective's own test
//     of the inequalities fails at the start point, a line on standard error
//     and exit status 2;
//   - the fit, with a trace line per callback; the solver's status line
//     ("SQP status: ...") and, when the solver failed, a warning on standard
//     error;
//   - "Optimal position:" and the fitted free fluxes, one per line.
// With -m and a run count above 0, the Monte-Carlo runs follow (-bootstrap:
// around the measured values instead of those simulated at the optimum; see
// monteCarloRuns below): their trace, a status line per fit, the result file
// "<model file>.mc_sto" (or ".bs_sto") with a line per run and the
// histograms. A negative -m ends the run with a line on standard error and
// exit status 1 before the model file is read; a result file that cannot be
// written ends it with exit status 3.
// Exit status 0 after the fit (and the runs).
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "CumSimFun/cumsimfun.h"
#include "cumnumeric/numcummeas.h"
#include "cumnumeric/numtheta.h"
#include "fdbdata/cancelledrows.h"
#include "flxdata/flxerr.h"
#include "frontend/fixedrows.h"
#include "frontend/modelstep.h"
#include "frontend/programfrontend.h"
#include "lapack_addon/isSimpleRow.h"
#include "logger/loggeradmin.h"
#include "logger/loggerhelper.h"
#include "misc/check.h"
#include "misc/exitstatus.h"
#include "misc/standardoutputcheck.h"
#include "qnyutil/sparsematrix.h"
#include "random/rand.h"
#include "sqpfit/fitproblem.h"
#include "sqpfit/montecarlo.h"
#include "sqpfit/montecarlofile.h"
#include "sqpfit/sqpfitoptions.h"
#include "sqpsolver/donlp2.h"
#include "sqpsolver/notice.h"
#include "string_gpp/String_gpp.h"

namespace {

const char* const kProgram = "sqpfit";
const char* const kImprovedPointLog = "out.fimprove.donlp2.txt";

// The "simple: " line of every row: whether it has exactly one non-zero entry,
// with its column and value.
void printSimpleRows(const LaGenMatDouble& A, std::ostream& out) {
  for (long i = 0; i < A.size(0); ++i) {
    long idx = 0;
    double val = 0.0;
    const bool simple = isSimpleRow(A, i, idx, val);
    out << "simple: " << (simple ? 1 : 0) << " flxIdx: " << idx << " val: " << val << "\n";
  }
}

// x[1..n] as a vector.
LaVectorDouble pointOf(const std::vector<double>& x) {
  LaVectorDouble v(static_cast<int>(x.size()) - 1);
  for (int j = 0; j < v.size(); ++j) v(j) = x[static_cast<std::size_t>(j) + 1];
  return v;
}

// Runs the solver from the start point in problem.x; then its status line on
// standard output and, when it failed, a warning on standard error.
void solve(SqpFitProblem& problem) {
  donlp2(problem);
  std::cout << problem.statusLine() << "\n";
  std::cout.flush();
  if (sqpFailed(problem.status))
    std::cerr << kProgram << ": warning: the SQP solver " << sqpStatusText(problem.status)
              << "; the position printed is not a converged optimum.\n";
}

// v followed by w.
LaVectorDouble joined(const LaVectorDouble& v, const LaVectorDouble& w) {
  LaVectorDouble r(v.size() + w.size());
  for (int i = 0; i < v.size(); ++i) r(i) = v(i);
  for (int i = 0; i < w.size(); ++i) r(v.size() + i) = w(i);
  return r;
}

// The Monte-Carlo (or, with -bootstrap, bootstrap) runs after the fit, from
// its optimum: every run perturbs the reference measurements G (simulated at
// the optimum, or the measured ones) with normal noise of the measurements'
// own deviations, fits them from a uniform start point in [0, 1) (moved onto
// the inequalities when it lies outside) and writes its line to the result
// file; at the end the histograms of the free fluxes. The exit status: 0, or
// 3 when the result file cannot be written.
int monteCarloRuns(const SqpfitOptions& o, const MMFdbData& model, CumSimFun& objective,
                   SqpFitProblem& problem, const std::vector<double>& optimum) {
  const bool bootstrap = o.bootstrap != 0;
  init_rand();

  // The reference chain at the optimum.
  NumericCumMeas reference(model, std::cout);
  reference.changeAlpha(o.alpha);
  FLXError err;
  reference.changeTheta(pointOf(optimum), err);
  const LaVectorDouble G = bootstrap ? joined(model.cumMeasVect(), model.fluxMeasVect())
                                     : joined(reference.simCumMeas(), reference.simFluxMeas());
  const int M = reference.cumMeasVect().size() + reference.fluxMeasVect().size();
  FLUX_CHECK(G.size() == M);
  std::vector<double> variances = model.cumMeasCovMatr().diagonal();
  const std::vector<double> fluxVariances = model.fluxMeasCovMatr().diagonal();
  variances.insert(variances.end(), fluxVariances.begin(), fluxVariances.end());
  FLUX_CHECK(static_cast<int>(variances.size()) == M);
  LaVectorDouble v(M);
  for (int i = 0; i < M; ++i) v(i) = variances[static_cast<std::size_t>(i)];

  MonteCarloFile file(kProgram, std::cerr);
  std::cout.flush();
  if (!file.open(MonteCarloFile::fileName(o.FTBLFileName, bootstrap), M, o.montecarlo,
                 model.getFreeFluxNames(), bootstrap))
    return kExitCannotWrite;

  std::vector<std::vector<double>> results;
  LaVectorDouble y(M);
  std::vector<double> start(static_cast<std::size_t>(problem.n) + 1, 0.0);
  for (int run = 0; run < o.montecarlo; ++run) {
    perturbMeasurements(G, v, y);
    std::cout << "MeasVariation:\n" << LaVectorDouble(y - G) << "\n";
    std::cout << "MeasVect:\n" << y << "\n";
    objective.changeMeasVect(y);
    const MeasurementDistance d = measurementDistance(G, v, y);
    objective.resetBestMin();

    uniformStart(start);
    std::cout << "Monte: Start with :\n";
    for (std::size_t j = 1; j < start.size(); ++j) std::cout << start[j] << "\n";
    if (!problem.setStart(start, std::cout)) {
      // The inequalities held a point for the fit; a move that fails now is
      // a numerical accident: the run goes on from the uniform point.
      std::cout.flush();
      std::cerr << kProgram << ": warning: the start point of run " << run + 1
                << " could not be moved onto the flux inequalities.\n";
    }
    solve(problem);
    results.emplace_back(problem.x.begin() + 1, problem.x.end());
    file.runLine(d.dist, d.chi2, problem.x);
  }
  file.histograms(results);
  const bool written = file.close();
  std::cout << "\n";
  std::cout.flush();
  return written ? kExitCompleted : kExitCannotWrite;
}

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  // A log write that failed is said however the run ends; the end of a run
  // to its end says them below, in its own order.
  LoggerAdmin::reportFailedWritesAtExit(kProgram);
  SqpfitOptions o;
  ProgramFrontEnd front(kProgram, sqpfitTable(o), o, CommandLineEcho::Off,
                        ModelStep::VersionLine::AfterFlxParse, ModelStep::Dumps::None);
  ProgramFrontEnd::OwnPart own;
  own.outputNames = [&o] {
    std::vector<String> names{kImprovedPointLog, CumSimFun::scanFileName()};
    if (o.montecarlo > 0)
      names.push_back(MonteCarloFile::fileName(o.FTBLFileName, o.bootstrap != 0).c_str());
    return names;
  };
  own.beforeParse = [] { std::cout << sqpSolverNotice() << "\n"; };
  own.fit = true;
  if (!front.run(argc, argv, own)) return front.exitStatus();
  const MMFdbData& model = front.model();

  const int n = static_cast<int>(model.fluxFreeDim());
  if (n == 0) {
    std::cout.flush();
    std::cerr << kProgram << ": the model has no free fluxes; there is nothing to fit.\n";
    return kExitModelError;
  }

  // The flux inequalities over the free fluxes, A x >= b.
  NumericTheta theta(model, std::cout);
  const std::vector<long> freeFluxes = model.fluxIndicesOfFreeFluxes();
  const LaGenMatDouble& A = theta.thetaInEqCnstrMat(freeFluxes);
  std::cout << "\nthetaConstrMat:\n" << A << "\n";
  const LaVectorDouble& b = theta.thetaInEqCnstrVect(freeFluxes);
  std::cout << "\nthetaConstrVec:\n" << b << "\n";
  printSimpleRows(A, std::cout);
  std::cout << "\ndflux01_dtheta:\n" << theta.fluxNetXch01JMatr() << "\n";

  LoggerHelper improvedPoints(kImprovedPointLog, -1, true, String(""), 0);
  CumSimFun objective(n, model, improvedPoints, o.logall, o.alpha, std::cout);
  // E is factorised once, for the inequalities above and the objective.
  objective.newCumNum().shareEqualSystem(theta);
  SqpFitProblem problem(objective, A, b, std::cout);
  problem.useObjectiveStructure(objective, NetFluxKinks(objective.newCumNum()));

  // The start point: the free-flux values of the model file.
  const LaVectorDouble given = model.getFreeFluxes_of_FluxEqualConstrVect();
  std::vector<double> start(static_cast<std::size_t>(n) + 1, 0.0);
  for (int j = 0; j < n; ++j) start[static_cast<std::size_t>(j) + 1] = given(j);
  // A failing row whose factors all cancel is not among the rows over the
  // free fluxes, but no point satisfies it either.
  if (aCancelledInequalityFails(model) || !problem.setStart(start, std::cout)) {
    std::cout.flush();
    std::cerr << kProgram
              << ": no point satisfies the flux inequalities; there is nothing to fit.\n";
    return kExitModelError;
  }
  // The rows the free fluxes cannot change: objectiveAcceptsStart tests the
  // inequalities as the objective does, on the program's NumericTheta, and
  // the start point satisfies the rows handed to the solver.
  if (!objectiveAcceptsStart(theta, problem.x, std::cout)) {
    std::cout.flush();
    reportFixedRowsFail(std::cerr, kProgram);
    return kExitModelError;
  }

  solve(problem);
  std::cout << "\nOptimal position:\n" << pointOf(problem.x) << "\n";
  std::cout.flush();
  int result = kExitCompleted;
  if (o.montecarlo > 0) {
    const std::vector<double> optimum = problem.x;
    result = monteCarloRuns(o, model, objective, problem, optimum);
  }
  // The logs are flushed at every write; one that failed (a full disk) is
  // said, and the fit stands.
  LoggerAdmin::reportFailedWrites(std::cerr, kProgram, kImprovedPointLog);
  LoggerAdmin::reportFailedWrites(std::cerr, kProgram, CumSimFun::scanFileName());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
