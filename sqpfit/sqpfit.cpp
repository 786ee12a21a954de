// sqpfit: fits the free fluxes of a network model to its measurements with
// the SQP solver, under the flux inequalities rewritten over the free fluxes.
//
//   sqpfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//           [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//           [-m monte carlo] [-bootstrap] [-logAllF]
//
// The front end (sqpfit/programfrontend.h) turns the model file into FLX
// text: an FTBL file is checked (a report and exit status 1 when the check
// finds anything but warnings of the semantic checks) and converted, its FLX
// text written to the FLX file; an FLX file (-flx) is read as it stands.
// Then, on standard output:
//   - the solver notice; the model step with the version line after the FLX
//     parse (exit status 2 after an FLX or model error);
//   - a model without free fluxes ends here, with a line on standard error
//     and exit status 2;
//   - the flux inequalities over the free fluxes, A x >= b ("thetaConstrMat:",
//     "thetaConstrVec:"), one "simple: " line per row, and the Jacobian of the
//     net and [0,1] exchange fluxes by the free fluxes ("dflux01_dtheta:");
//   - the objective (CumSimFun) over the free fluxes, writing its improved
//     points to "out.fimprove.donlp2.txt" (every evaluation with -logAllF);
//   - the start point: the free-flux values of the model file, moved onto the
//     inequalities when it lies outside them (one line says by how much). When
//     no point satisfies them, or the objective's own test of the
//     inequalities fails at the start point, a line on standard error and exit
//     status 2;
//   - the fit, with a trace line per callback; the solver's status line
//     ("SQP status: ...") and, when the solver failed, a warning on standard
//     error;
//   - "Optimal position:" and the fitted free fluxes, one per line.
// Exit status 0 after the fit. (-m and -bootstrap are read; the Monte-Carlo
// study after the fit is not built yet.)
#include <iostream>
#include <string>
#include <vector>

#include "CumSimFun/cumsimfun.h"
#include "cumnumeric/numtheta.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/isSimpleRow.h"
#include "logger/loggerhelper.h"
#include "sqpfit/fitproblem.h"
#include "sqpfit/modelstep.h"
#include "sqpfit/programfrontend.h"
#include "sqpfit/sqpfitoptions.h"
#include "sqpsolver/donlp2.h"
#include "sqpsolver/notice.h"
#include "string_gpp/String_gpp.h"

namespace {

const char* const kProgram = "sqpfit";
const char* const kImprovedPointLog = "out.fimprove.donlp2.txt";
const char* const kResiduumScan = "out.residuumscanner.txt";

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

bool hasNoError(FLXError& err) { return !err != 0; }

// x[1..n] as a vector.
LaVectorDouble pointOf(const std::vector<double>& x) {
  LaVectorDouble v(static_cast<int>(x.size()) - 1);
  for (int j = 0; j < v.size(); ++j) v(j) = x[static_cast<std::size_t>(j) + 1];
  return v;
}

// The objective's own test of the flux inequalities at x[1..n], on the
// program's NumericTheta: the rows handed to the solver are those it tests,
// so a start point inside them passes. When it fails, the violation and every
// inequality's slack go to out.
bool objectiveAcceptsStart(NumericTheta& theta, const std::vector<double>& x, std::ostream& out) {
  FLXError err;
  theta.changeTheta(pointOf(x), err);
  if (hasNoError(err)) theta.fluxIneqConstrChkVect(err);
  if (hasNoError(err)) return true;
  out << err.errorText() << "\n" << theta.listIneqConstrState();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  SqpfitOptions o;
  ArgTable table = sqpfitTable(o);
  ProgramFrontEnd front(kProgram, table, o.fe, NO_ECHO);
  int status = 0;
  if (!front.readCommandLine(argc, argv, status)) return status;

  ModelStep step(kProgram, o.fe.FTBLFileName, ModelStep::VERSION_LINE_AFTER_FLX_PARSE,
                 ModelStep::NO_DUMPS);
  const std::vector<String> outputs{kImprovedPointLog, kResiduumScan};
  String text;
  if (!front.readModelText(outputs, text, status)) return status;

  std::cout << sqpSolverNotice() << "\n";
  if (!step.run(text, std::cout)) return 2;
  const MMFdbData& model = step.model();

  const int n = static_cast<int>(model.fluxFreeDim());
  if (n == 0) {
    std::cout.flush();
    std::cerr << kProgram << ": the model has no free fluxes; there is nothing to fit.\n";
    return 2;
  }

  // The flux inequalities over the free fluxes, A x >= b.
  NumericTheta theta(model);
  const std::vector<long> freeFluxes = model.fluxIndicesOfFreeFluxes();
  const LaGenMatDouble& A = theta.thetaInEqCnstrMat(freeFluxes);
  std::cout << "\nthetaConstrMat:\n" << A << "\n";
  const LaVectorDouble& b = theta.thetaInEqCnstrVect(freeFluxes);
  std::cout << "\nthetaConstrVec:\n" << b << "\n";
  printSimpleRows(A, std::cout);
  std::cout << "\ndflux01_dtheta:\n" << theta.fluxNetXch01JMatr() << "\n";

  LoggerHelper improvedPoints(kImprovedPointLog, -1, true, String(""), 0);
  CumSimFun objective(n, model, improvedPoints, o.logall, o.fe.alpha);
  SqpFitProblem problem(objective, A, b, std::cout);

  // The start point: the free-flux values of the model file.
  const LaVectorDouble given = model.getFreeFluxes_of_FluxEqualConstrVect();
  std::vector<double> start(static_cast<std::size_t>(n) + 1, 0.0);
  for (int j = 0; j < n; ++j) start[static_cast<std::size_t>(j) + 1] = given(j);
  if (!problem.setStart(start, std::cout)) {
    std::cout.flush();
    std::cerr << kProgram
              << ": no point satisfies the flux inequalities; there is nothing to fit.\n";
    return 2;
  }
  if (!objectiveAcceptsStart(theta, problem.x, std::cout)) {
    std::cout.flush();
    std::cerr << kProgram
              << ": the flux inequalities fail at the start point although its free fluxes "
                 "satisfy every row that depends on them (the inequalities and their slacks are "
                 "on standard output); there is nothing to fit.\n";
    return 2;
  }

  donlp2(problem);
  std::cout << problem.statusLine() << "\n";
  std::cout.flush();
  if (sqpFailed(problem.status))
    std::cerr << kProgram << ": warning: the SQP solver " << sqpStatusText(problem.status)
              << "; the position printed is not a converged optimum.\n";

  std::cout << "\nOptimal position:\n" << pointOf(problem.x) << "\n";
  std::cout.flush();
  return 0;
}
