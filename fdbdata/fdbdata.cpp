// MMFdbData: construction, the fix-point parse, the project and
// options steps, the version text and the set conversions.
#include "fdbdata/fdbdata.h"

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxopt.h"
#include "flxdata/flxproj.h"
#include "flxdata/flxread.h"

// The one definition that this static member needs. It is constructed empty.
std::vector<long> MMFdbData::__zeroVectorLong__;

// Pairs the member's name as text (#name) with a pointer to that member of the flag record. A name
// that is not a member of the record fails to compile.
#define FDB_FLAG(name) \
  { #name, &MMFdbData::_allreadyParsed::name }

// The array size is fixed at kNoOfFlags (83), and noOfParsedFlags counts over this table. A flag
// left out never counts toward the fix point, and a flag listed twice counts twice.
const MMFdbData::FlagEntry MMFdbData::kFlagTable[MMFdbData::kNoOfFlags] = {
    FDB_FLAG(metaPoolSizeVect),
    FDB_FLAG(metaNoOfAtomsVect),
    FDB_FLAG(metaNameVect),
    FDB_FLAG(metaInputPoolSizeVect),
    FDB_FLAG(metaInputNoOfAtomsVect),
    FDB_FLAG(metaInputNameVect),
    FDB_FLAG(metaOutputPoolSizeVect),
    FDB_FLAG(metaOutputNoOfAtomsVect),
    FDB_FLAG(metaOutputNameVect),
    FDB_FLAG(atomFractVect),
    FDB_FLAG(atomInputFractVect),
    FDB_FLAG(atomOutputFractVect),
    FDB_FLAG(isoFractVect),
    FDB_FLAG(isoInputFractVect),
    FDB_FLAG(isoOutputFractVect),
    FDB_FLAG(fluxNetVect),
    FDB_FLAG(fluxXchVect),
    FDB_FLAG(fluxNameVect),
    FDB_FLAG(fluxForwVect),
    FDB_FLAG(fluxBackwVect),
    FDB_FLAG(inputFluxes),
    FDB_FLAG(outputFluxes),
    FDB_FLAG(intraFluxes),
    FDB_FLAG(fluxEdWeightVect),
    FDB_FLAG(fluxNetLowVect),
    FDB_FLAG(fluxNetHighVect),
    FDB_FLAG(fluxNetStepVect),
    FDB_FLAG(fluxXchLowVect),
    FDB_FLAG(fluxXchHighVect),
    FDB_FLAG(fluxXchStepVect),
    FDB_FLAG(fluxEqualConstrMatr),
    FDB_FLAG(fluxEqualConstrVect),
    FDB_FLAG(fluxEqualConstrNameVect),
    FDB_FLAG(redundant_Stochiometries),
    FDB_FLAG(fluxFreeDim),
    FDB_FLAG(fluxStochiometrieMatr),
    FDB_FLAG(projectData),
    FDB_FLAG(inputMetaNameVect),
    FDB_FLAG(outputMetaNameVect),
    FDB_FLAG(noOfStochiometries),
    FDB_FLAG(indicesOfNetFreeFluxesAsSet),
    FDB_FLAG(indicesOfNetConstraintFluxesAsSet),
    FDB_FLAG(indicesOfXchFreeFluxesAsSet),
    FDB_FLAG(indicesOfXchConstraintFluxesAsSet),
    FDB_FLAG(fluxInequalConstrMatr),
    FDB_FLAG(fluxInequalConstrVect),
    FDB_FLAG(fluxInequalConstrNameVect),
    FDB_FLAG(atomTrans3DMatr),
    FDB_FLAG(atomInputTrans3DMatr),
    FDB_FLAG(atomOutputTrans3DMatr),
    FDB_FLAG(isoTrans3DMatr),
    FDB_FLAG(isoInputTrans3DMatr),
    FDB_FLAG(isoOutputTrans3DMatr),
    FDB_FLAG(isoTrans4DMatr),
    FDB_FLAG(poolMeasMatr),
    FDB_FLAG(atomMeasMatr),
    FDB_FLAG(isoMeasMatr),
    FDB_FLAG(fluxMeasMatr),
    FDB_FLAG(poolMeasVect),
    FDB_FLAG(atomMeasVect),
    FDB_FLAG(isoMeasVect),
    FDB_FLAG(fluxMeasVect),
    FDB_FLAG(poolMeasNameVect),
    FDB_FLAG(atomMeasNameVect),
    FDB_FLAG(isoMeasNameVect),
    FDB_FLAG(fluxMeasNameVect),
    FDB_FLAG(poolMeasCovMatr),
    FDB_FLAG(atomMeasCovMatr),
    FDB_FLAG(isoMeasCovMatr),
    FDB_FLAG(fluxMeasCovMatr),
    FDB_FLAG(cumFractVect),
    FDB_FLAG(cumInputFractVect),
    FDB_FLAG(cumOutputFractVect),
    FDB_FLAG(cumMeasNameVect),
    FDB_FLAG(cumMeasGroupNameVect),
    FDB_FLAG(cumMeasGroupSizeVect),
    FDB_FLAG(cumMeasVect),
    FDB_FLAG(cumMeasMatrScale),
    FDB_FLAG(cumMeasMatrNonScale),
    FDB_FLAG(cumMeasCovMatr),
    FDB_FLAG(cumToIsoBasesVect),
    FDB_FLAG(isoToCumBasesVect),
    FDB_FLAG(options),
};

#undef FDB_FLAG

// Pairs the same way for steps: the step's name as text beside a pointer to the member function,
// called as (this->*step)(flx, err).
#define FDB_STEP(name) \
  { #name, &MMFdbData::name }

// The order of one pass. The metabolite lists come first; steps that need items
// of later steps find their prerequisites missing in the first pass and run in
// the second. parse_redundant_Stochiometries is not part of a pass.
const MMFdbData::StepEntry MMFdbData::kPassOrder[MMFdbData::kNoOfPassSteps] = {
    FDB_STEP(parse_metaNameVect),                       //  1
    FDB_STEP(parse_metaInputNameVect),                  //  2
    FDB_STEP(parse_metaOutputNameVect),                 //  3
    FDB_STEP(parse_metaNoOfAtomsVect),                  //  4
    FDB_STEP(parse_metaInputNoOfAtomsVect),             //  5
    FDB_STEP(parse_metaOutputNoOfAtomsVect),            //  6
    FDB_STEP(parse_metaPoolSizeVect),                   //  7
    FDB_STEP(parse_metaInputPoolSizeVect),              //  8
    FDB_STEP(parse_metaOutputPoolSizeVect),             //  9
    FDB_STEP(parse_atomFractVect),                      // 10
    FDB_STEP(parse_atomInputFractVect),                 // 11
    FDB_STEP(parse_atomOutputFractVect),                // 12
    FDB_STEP(parse_isoFractVect),                       // 13
    FDB_STEP(parse_isoInputFractVect),                  // 14
    FDB_STEP(parse_isoOutputFractVect),                 // 15
    FDB_STEP(parse_fluxNetVect),                        // 16
    FDB_STEP(parse_fluxXchVect),                        // 17
    FDB_STEP(parse_fluxNameVect),                       // 18
    FDB_STEP(parse_fluxForwVect),                       // 19
    FDB_STEP(parse_fluxBackwVect),                      // 20
    FDB_STEP(parse_fluxNetLowVect),                     // 21
    FDB_STEP(parse_fluxNetHighVect),                    // 22
    FDB_STEP(parse_fluxNetStepVect),                    // 23
    FDB_STEP(parse_fluxXchLowVect),                     // 24
    FDB_STEP(parse_fluxXchHighVect),                    // 25
    FDB_STEP(parse_fluxXchStepVect),                    // 26
    FDB_STEP(parse_fluxEqualConstrMatr),                // 27
    FDB_STEP(parse_fluxEqualConstrVect),                // 28
    FDB_STEP(parse_fluxEqualConstrNameVect),            // 29
    FDB_STEP(parse_fluxStochiometrieMatr),              // 30
    FDB_STEP(parse_fluxFreeDim),                        // 31
    FDB_STEP(parse_projectData),                        // 32
    FDB_STEP(parse_inputMetaNameVect),                  // 33
    FDB_STEP(parse_outputMetaNameVect),                 // 34
    FDB_STEP(parse_noOfStochiometries),                 // 35
    FDB_STEP(parse_indicesOfNetFreeFluxesAsSet),        // 36
    FDB_STEP(parse_indicesOfNetConstraintFluxesAsSet),  // 37
    FDB_STEP(parse_indicesOfXchFreeFluxesAsSet),        // 38
    FDB_STEP(parse_indicesOfXchConstraintFluxesAsSet),  // 39
    FDB_STEP(parse_fluxInequalConstrMatr),              // 40
    FDB_STEP(parse_fluxInequalConstrVect),              // 41
    FDB_STEP(parse_fluxInequalConstrNameVect),          // 42
    FDB_STEP(parse_inputFluxes),                        // 43
    FDB_STEP(parse_outputFluxes),                       // 44
    FDB_STEP(parse_intraFluxes),                        // 45
    FDB_STEP(parse_fluxEdWeightVect),                   // 46
    FDB_STEP(parse_atomTrans3DMatr),                    // 47
    FDB_STEP(parse_atomInputTrans3DMatr),               // 48
    FDB_STEP(parse_atomOutputTrans3DMatr),              // 49
    FDB_STEP(parse_poolMeasMatr),                       // 50
    FDB_STEP(parse_poolMeasVect),                       // 51
    FDB_STEP(parse_poolMeasNameVect),                   // 52
    FDB_STEP(parse_poolMeasCovMatr),                    // 53
    FDB_STEP(parse_atomMeasMatr),                       // 54
    FDB_STEP(parse_atomMeasVect),                       // 55
    FDB_STEP(parse_atomMeasNameVect),                   // 56
    FDB_STEP(parse_atomMeasCovMatr),                    // 57
    FDB_STEP(parse_isoTrans3DMatr),                     // 58
    FDB_STEP(parse_isoInputTrans3DMatr),                // 59
    FDB_STEP(parse_isoOutputTrans3DMatr),               // 60
    FDB_STEP(parse_isoTrans4DMatr),                     // 61
    FDB_STEP(parse_isoMeasVect),                        // 62
    FDB_STEP(parse_isoMeasMatr),                        // 63
    FDB_STEP(parse_isoMeasNameVect),                    // 64
    FDB_STEP(parse_isoMeasCovMatr),                     // 65
    FDB_STEP(parse_fluxMeasMatr),                       // 66
    FDB_STEP(parse_fluxMeasVect),                       // 67
    FDB_STEP(parse_fluxMeasNameVect),                   // 68
    FDB_STEP(parse_fluxMeasCovMatr),                    // 69
    FDB_STEP(parse_cumFractVect),                       // 70
    FDB_STEP(parse_cumInputFractVect),                  // 71
    FDB_STEP(parse_cumOutputFractVect),                 // 72
    FDB_STEP(parse_cumToIsoBasesVect),                  // 73
    FDB_STEP(parse_isoToCumBasesVect),                  // 74
    FDB_STEP(parse_cumMeasMatrScale),                   // 75
    FDB_STEP(parse_cumMeasMatrNonScale),                // 76
    FDB_STEP(parse_cumMeasVect),                        // 77
    FDB_STEP(parse_cumMeasNameVect),                    // 78
    FDB_STEP(parse_cumMeasGroupNameVect),               // 79
    FDB_STEP(parse_cumMeasGroupSizeVect),               // 80
    FDB_STEP(parse_cumMeasCovMatr),                     // 81
    FDB_STEP(parse_options),                            // 82
};

#undef FDB_STEP

// ---- Construction ---------------------------------------------------------

// Every container starts empty and every flag 0. The counts start at 0 and the
// options at the FLX defaults, so that a dump written after a failed parse shows
// defined values.
MMFdbData::MMFdbData()
    : _fluxFreeDim(0),
      _redundant_Stochiometries(0),
      _noOfStochiometries(0),
      _options_alphaSetToOne(0),
      _options_combinedEducts(1),
      _options_calcUnmarkedInputIso(1),
      _options_matlabForFluxEqConstrMatr(0),
      allreadyParsed() {}

// ---- The fix point --------------------------------------------------------

void MMFdbData::parse(FLXData& flx, FLXError& err) {
  // best holds the flag count of the best pass so far. Starting at 0, a first pass that sets no
  // flag ends the loop at once.
  long best = 0;
  for (;;) {
    long count = parseLoop(flx, err);
    // best grows strictly and no count can exceed the 83 flags, so the loop runs at most 84
    // passes. For example, counts 70, 83, 83 stop after the third pass.
    if (count <= best) break;
    best = count;
  }
}

long MMFdbData::parseLoop(FLXData& flx, FLXError& err) {
  // After the first message no further step runs in this pass.
  for (const StepEntry& s : kPassOrder) {
    // err is never cleared here, so after a step reports an error the next pass runs no step at
    // all. That pass returns the same count, which ends parse.
    if (!err) (this->*(s.step))(flx, err);
  }
  // The count covers every flag that is 1, not only those set in this pass, so it is cumulative
  // across passes.
  return noOfParsedFlags();
}

long MMFdbData::noOfParsedFlags() const {
  long count = 0;
  for (const FlagEntry& f : kFlagTable) {
    // Each flag is read through its member pointer. Any nonzero byte counts, and each flag counts
    // at most once.
    if (allreadyParsed.*(f.flag)) ++count;
  }
  return count;
}

void MMFdbData::parse(String flxFileName, FLXError& err) {
  // The file text goes into FLXData first, and the model is filled only when that parse leaves err
  // unset.
  FLXReader reader(flxFileName);
  String text = reader.read();
  FLXData flx(text, err);
  if (!err) {
    parse(flx, err);
  } else {
    // The model is not touched in this case. The prefix only marks where the failure came from.
    err.prependErrorText("MMFdbData::parse: FLX-File has errors:\n");
  }
}

// ---- Project and options --------------------------------------------------

void MMFdbData::parse_projectData(FLXData& flx, FLXError& /*err*/) {
  // Filled once: later passes return here and keep the first text.
  if (allreadyParsed.projectData) return;
  const FLXProject& project = flx.project();
  // Gives five lines, NAME, VERSION, FORMAT, DATE and COMMENT, in that fixed order. Each value is
  // taken from the FLX project as given, and this step never reports an error.
  _projectData = String("NAME: ") + project.name() + "\n" + "VERSION: " + project.version() + "\n" +
                 "FORMAT: " + project.format() + "\n" + "DATE: " + project.date() + "\n" +
                 "COMMENT: " + project.comment() + "\n";
  allreadyParsed.projectData = 1;
}

// Runs in every pass: the options are copied again each time.
void MMFdbData::parse_options(FLXData& flx, FLXError& /*err*/) {
  const FLXOptions& options = flx.options();
  // Each value overwrites the constructor default, so after any pass the FLX options hold, not the
  // defaults.
  _options_alphaSetToOne = static_cast<int>(options.alphaSetToOne());
  _options_combinedEducts = static_cast<int>(options.combinedEducts());
  _options_calcUnmarkedInputIso = static_cast<int>(options.calcUnmarkedInputIso());
  _options_matlabForFluxEqConstrMatr = static_cast<int>(options.matlabForFluxEqConstrMatr());
  // Setting the flag in every pass still adds it only once to the count, because noOfParsedFlags
  // counts flags that are 1, not how often they were set.
  allreadyParsed.options = 1;
}

// ---- Version and set conversions ------------------------------------------

String MMFdbData::version() const {
  // __DATE__ and __TIME__ are fixed when this file is compiled, so the text names the build of
  // this file.
  return String("Library fdbdata - Version 1.0 ") + __DATE__ + ", " + __TIME__ + "\n";
}

LaVectorDouble MMFdbData::set2LaVect(const std::set<long>& mySet) const {
  // set2Vect gives the elements in ascending order, and each becomes one double in that order. For
  // example, {2, 5, 9} gives (2.0, 5.0, 9.0), and an empty set gives a vector of length 0.
  std::vector<long> v = set2Vect<long>(mySet);
  // The size is cast to int because LaVectorDouble is sized and indexed by int.
  LaVectorDouble result(static_cast<int>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) {
    result(static_cast<int>(i)) = static_cast<double>(v[i]);
  }
  return result;
}
