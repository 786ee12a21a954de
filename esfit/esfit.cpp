// esfit: fits the free fluxes of a network model to its measurements with a
// (mu + lambda) evolution strategy.
//
//   esfit  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//          [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//          [-np number parents] [-nc number childs] [-ng number generations]
//          [-vr variation radius] [-dontAdaptVR] [-logAllF]
//
// The front end (frontend/programfrontend.h, no command-line echo) turns the
// model file into FLX text: an FTBL file is checked (a report and exit status
// 1 when the check finds anything but warnings of the semantic checks) and
// converted, its FLX text written to the FLX file; an FLX file (-flx) is read
// as it stands. The model step writes the model dump "<model file>.fdb" (exit
// status 2 after an FLX or model error). Then:
//
//   - the objective CumSimFun over the n free fluxes, with the improved-point
//     log "out.fimprove.evo.txt" (every evaluation with -logAllF) and the
//     residual scan file "out.residuumscanner.txt";
//   - the flux inequalities over the free fluxes, M x >= b: a row of one free
//     flux bounds that flux (moved inwards by 1e-14), the other rows are
//     tested by the constraint function of every model;
//   - the start population of -np parents (default n): the free-flux values
//     of the model file, and around them individuals drawn by the bounded
//     update with a spread of sqrt(10·radius) per flux (the MT19937 generator
//     seeded with the time);
//   - the value of the first individual, then -ng generations of the
//     strategy with -nc children per parent from the radius -vr, adapted
//     every 10 generations unless -dontAdaptVR (random() seeded with the
//     time);
//   - "Best model: " and the best free-flux vector.
//
// A negative -np, -nc, -ng or -vr, or more children per generation than an int
// holds, is refused on standard error with exit status 1; a measurement that
// cannot be weighted (fdbdata/measweights.h), after the model step, with a
// line per such measurement on standard error and exit status 2; a model
// without free fluxes is said on standard output with exit status 2; flux
// inequalities that fail whatever the free fluxes (a row over constrained
// fluxes only, frontend/fixedrows.h) are refused before the start population
// with sqpfit's line on standard error and exit status 2. A run in which no
// evaluation met a point inside the flux inequalities prints its best model
// and ends with a line on standard error and exit status 2; one in which
// the objective was no finite number at any point inside them prints its
// best model and ends with a warning on standard error and exit status 0, as
// sqpfit's failed solver does. The trace goes to standard output. Exit
// status 0 after a run to the end with a feasible point.
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "CumSimFun/cumsimfun.h"
#include "Evolution/evolution.h"
#include "coool/model.h"
#include "esfit/esfitoptions.h"
#include "esfit/freefluxbounds.h"
#include "esfit/notsimpleconstraints.h"
#include "esfit/startpopulation.h"
#include "fdbdata/cancelledrows.h"
#include "frontend/fixedrows.h"
#include "frontend/modelstep.h"
#include "frontend/programfrontend.h"
#include "logger/loggeradmin.h"
#include "logger/loggerhelper.h"
#include "misc/exitstatus.h"
#include "misc/standardoutputcheck.h"
#include "random/rand.h"
#include "sqpsolver/feasiblestart.h"
#include "string_gpp/String_gpp.h"

namespace {

const char* const kProgram = "esfit";
const char* const kImprovedPointLog = "out.fimprove.evo.txt";

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  // A log write that failed is said however the run ends; the end of a run
  // to its end says them below, in its own order.
  LoggerAdmin::reportFailedWritesAtExit(kProgram);
  EsfitOptions o;
  ProgramFrontEnd front(kProgram, esfitTable(o), o, CommandLineEcho::Off,
                        ModelStep::VersionLine::None, ModelStep::Dumps::Model);
  ProgramFrontEnd::OwnPart own;
  own.outputNames = [] {
    return std::vector<String>{kImprovedPointLog, CumSimFun::scanFileName()};
  };
  own.fit = true;
  if (!front.run(argc, argv, own)) return front.exitStatus();
  const MMFdbData& model = front.model();

  const int n = static_cast<int>(model.fluxFreeDim());
  if (n == 0) {
    std::cout << kProgram << ": the model has no free fluxes: there is nothing to fit.\n";
    return kExitModelError;
  }
  const std::string populationRefusal = o.populationRefusal(kProgram, n);
  if (!populationRefusal.empty()) {
    std::cerr << populationRefusal;
    return kExitOptionError;
  }
  const int noOfParents = o.parents(n);

  LoggerHelper log(kImprovedPointLog, -1, true, "", 0);
  CumSimFun fun(n, model, log, o.logall, o.alpha, std::cout);

  const std::vector<long> freeFluxes = model.fluxIndicesOfFreeFluxes();
  const LaGenMatDouble M = fun.newCumNum().thetaInEqCnstrMat(freeFluxes);
  const LaVectorDouble b = fun.newCumNum().thetaInEqCnstrVect(freeFluxes);
  std::cout << "\nthetaConstrMat:\n" << M << "\n";
  const FreeFluxBounds bounds = freeFluxBounds(M, b, n, std::cout);
  setNotSimpleConstraints(M, b, bounds.notSimpleConstrRows, std::cout);

  // Rows over constrained fluxes only are not among M x >= b: when one of
  // them fails, so does every point. The start moved onto M x >= b tells.
  const LaVectorDouble given = model.getFreeFluxes_of_FluxEqualConstrVect();
  std::vector<double> start(static_cast<std::size_t>(n) + 1, 0.0);
  for (int j = 0; j < n; ++j) start[static_cast<std::size_t>(j) + 1] = given(j);
  LaVectorDouble rhs;
  const FeasibleStart inside = moveOntoRows(M, b, start, rhs);
  // A failing row whose factors all cancel is not among M x >= b and fails
  // every point, as rows that contradict each other do: the run penalises
  // every evaluation.
  if (inside.status == SqpStatus::Converged && !aCancelledInequalityFails(model) &&
      !objectiveAcceptsStart(fun.newCumNum(), inside.x, std::cout)) {
    std::cout.flush();
    reportFixedRowsFail(std::cerr, kProgram);
    return kExitModelError;
  }

  init_rand();
  const std::vector<Model<double>> marr =
      startPopulation(bounds.maxp, bounds.minp, conFcn, given, noOfParents, o.variation, std::cout);
  const double startValue = fun.performance(marr[0]);
  std::cout << startValue << "\n";

  Evolution myS(&fun, marr.data(), o.noOfGenerations, noOfParents, o.noOfChilds, o.variation,
                1 - o.dontAdaptVR, std::cout);
  const Model<double> best = myS.optimizer(1e-8);
  std::cout << "Best model: " << best;
  std::cout.flush();
  // The logs are flushed at every write; one that failed (a full disk) is
  // said, and the run stands.
  LoggerAdmin::reportFailedWrites(std::cerr, kProgram, kImprovedPointLog);
  LoggerAdmin::reportFailedWrites(std::cerr, kProgram, CumSimFun::scanFileName());
  if (fun.feasibleEvaluations() == 0) {
    std::cerr << kProgram
              << ": no point of the run satisfied the flux inequalities (every evaluation gave "
                 "the penalty); the best model printed is not a fit.\n";
    return kExitModelError;
  }
  // Points inside the inequalities were met, but the objective was no finite
  // number at any of them (a measured value near the end of the range of the
  // numbers does it): the ranking had no number to go by. As sqpfit's failed
  // status, a warning; the run stands.
  if (fun.finiteEvaluations() == 0)
    std::cerr << kProgram
              << ": warning: the evolution strategy failed, the objective is not a finite number "
                 "at any point inside the flux inequalities; the best model printed is not a "
                 "fit.\n";
  return kExitCompleted;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
