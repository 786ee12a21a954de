// labelsim: builds the numerical model of a network and shows it, with one
// simulated labelling state at the free-flux values of the model file.
//
//   labelsim  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename]
//             [-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]
//
// The front end (frontend/programfrontend.h) echoes the command line and turns
// the model file into FLX text: an FTBL file is checked (a report and exit
// status 1 when the check finds anything but warnings of the semantic
// checks) and converted, its FLX text written to the FLX file; an FLX file
// (-flx) is read as it stands. The model step prints the version line,
// writes the FLX dump "<model file>.rep" and the model dump
// "<model file>.fdb" (exit status 2 after an FLX or model error). Then:
//
//   - the stoichiometric table "fluxStochMatr.txt" in the working directory;
//   - the independent, the free and the constrained independent fluxes;
//   - the net and exchange (in [0,1]) fluxes, the inequality report when the
//     fluxes violate an inequality, the forward and backward fluxes (alpha
//     from -a); fluxes beyond the range of a double end the run as a
//     singular equality system does (exit status 2);
//   - the isotopomer and cumomer fractions of every inner metabolite,
//     simulated stage by stage.
// The free fluxes are never changed: every number refers to the values in
// the model file. Everything but the files goes to standard output; a file
// that cannot be written costs one line on standard error and the run goes
// on. Exit status 0 after a run to the end.
// A standard output that cannot be written is said on standard error and
// ends a run that would end with 0 with status 3 (misc/standardoutputcheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "cumnumeric/numcuminp.h"
#include "flxdata/flxerr.h"
#include "frontend/modelstep.h"
#include "frontend/programfrontend.h"
#include "labelsim/labelsimoptions.h"
#include "labelsim/labelsimreport.h"
#include "misc/exitstatus.h"
#include "misc/outputfile.h"
#include "misc/standardoutputcheck.h"
#include "string_gpp/String_gpp.h"

namespace {

const char* const kProgram = "labelsim";
const char* const kStochiometryTable = "fluxStochMatr.txt";

}  // namespace

namespace {

// The run; main checks its standard output.
int run(int argc, char** argv) {
  FrontEndOptions o;
  ProgramFrontEnd front(kProgram, labelsimTable(o), o, CommandLineEcho::On,
                        ModelStep::VersionLine::First, ModelStep::Dumps::FlxAndModel);
  ProgramFrontEnd::OwnPart own;
  own.outputNames = [] { return std::vector<String>{kStochiometryTable}; };
  if (!front.run(argc, argv, own)) return front.exitStatus();
  const MMFdbData& model = front.model();
  FLXError& err = front.error();

  writeOutputFile(std::cerr, kProgram, kStochiometryTable, stoichiometryTable(model));

  std::cout << fluxList(model, "Independent Flux List:\n", model.fluxIndicesOfIndependentFluxes())
            << fluxList(model, "Independent Free Flux List:\n", model.fluxIndicesOfFreeFluxes())
            << fluxList(model, "Independent But Constrained Flux List:\n",
                        model.fluxIndicesOfIndependentConstrainedFluxes());

  NumericCumInp numerics(model, std::cout);
  numerics.changeAlpha(o.alpha);
  const std::vector<String> names = model.fluxNameVect();
  std::cout << fluxTable(names, "net", "xch01", numerics.finiteFluxNetXch01Vect());

  numerics.fluxIneqConstrChkVect(err);
  if (err) std::cout << err.errorText() << "\n" << numerics.listIneqConstrState();

  std::cout << fluxTable(names, "forw", "back", numerics.fluxForwBackVect());

  // The error record is not looked at again: a violated inequality has been
  // reported, and the labelling state is shown all the same.
  const LaVectorDouble cum =
      numerics.cumFractVect(err, 0, NumericCumInp::dummy_ofstream, NumericCumInp::dummy_ofstream);
  std::cout << "\nIsoFractVect of CumSim\n"
            << model.isoFractVectAsFormattedString(model.cumFractVectToIsoFractVect(cum))
            << "\nCumFractVect of CumSim\n"
            << model.cumFractVectAsFormattedString(cum);
  std::cout.flush();
  return kExitCompleted;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutputCheck::install(kProgram);
  return StandardOutputCheck::finish(run(argc, argv));
}
