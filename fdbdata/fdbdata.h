#pragma once
// MMFdbData: the numerical network model.
//
// A model program constructs one empty model, fills it once from the parsed FLX
// model with parse(), and from then on only reads it. parse() runs the parse steps
// in a fixed order, pass after pass, until a pass fills no new item (the fix
// point); each step fills one family of items and records what it filled in the
// flag record allreadyParsed. Failures are prepended to the caller's FLXError.
//
// The implementation is split by topic:
//   fdbdata.cpp        construction, the fix point, project, options
//   fdbdata_dump.cpp   printOut (the model dump)
//   fdbdata_meta.cpp   metabolites and atoms, flux lists and classes, inequalities
//   fdbdata_atoms.cpp  atom transitions, isotopomer numbering and fractions
//   fdbdata_cum.cpp    cumomer bases and fractions, measurement matrices
//   fdbdata_equal.cpp  equality-constraint analysis, free-flux queries
//   fdbdata_iso.cpp    isotopomer transition network
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fdbdata/feqmwriter.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparse4dmatrix.h"
#include "qnyutil/sparsematrix.h"
#include "string_gpp/String_gpp.h"

class FLXConstraints;
class FLXData;
class FLXEquation;
class FLXError;
class FLXFree;
class FLXInequalities;
class MMFdbDataTestAccess;

class MMFdbData {
 public:
  MMFdbData();

  // Fills the model from flx by the fix point over the parse steps; the caller
  // decides by err whether the model may be used.
  void parse(FLXData& flx, FLXError& err);
  // Reads and parses the FLX file, then fills the model as above.
  void parse(String flxFileName, FLXError& err);

  // The model dump (written by the programs as <input>.fdb).
  void printOut(std::ostream& os) const;

  // "Library fdbdata - Version 1.0 <build date>, <build time>\n".
  String version() const;

  // The elements of a set in ascending order.
  template <class T>
  std::vector<T> set2Vect(const std::set<T>& s) const {
    return std::vector<T>(s.begin(), s.end());
  }
  // The elements of a set in ascending order as a column vector of doubles.
  LaVectorDouble set2LaVect(const std::set<long>& mySet) const;

  // ---- Accessors: read-only views of the members (a caller that needs a copy
  // takes one). They stay valid while the model lives and is not parsed again.
  const LaVectorDouble& metaPoolSizeVect() const { return _metaPoolSizeVect; }
  const std::vector<long>& metaNoOfAtomsVect() const { return _metaNoOfAtomsVect; }
  const std::vector<String>& metaNameVect() const { return _metaNameVect; }
  const LaVectorDouble& metaInputPoolSizeVect() const { return _metaInputPoolSizeVect; }
  const std::vector<long>& metaInputNoOfAtomsVect() const { return _metaInputNoOfAtomsVect; }
  const std::vector<String>& metaInputNameVect() const { return _metaInputNameVect; }
  const LaVectorDouble& metaOutputPoolSizeVect() const { return _metaOutputPoolSizeVect; }
  const std::vector<long>& metaOutputNoOfAtomsVect() const { return _metaOutputNoOfAtomsVect; }
  const std::vector<String>& metaOutputNameVect() const { return _metaOutputNameVect; }

  const LaVectorDouble& atomFractVect() const { return _atomFractVect; }
  const LaVectorDouble& atomInputFractVect() const { return _atomInputFractVect; }
  const LaVectorDouble& atomOutputFractVect() const { return _atomOutputFractVect; }

  const LaVectorDouble& isoFractVect() const { return _isoFractVect; }
  const LaVectorDouble& isoInputFractVect() const { return _isoInputFractVect; }
  const LaVectorDouble& isoOutputFractVect() const { return _isoOutputFractVect; }

  const LaVectorDouble& fluxNetVect() const { return _fluxNetVect; }
  const LaVectorDouble& fluxXchVect() const { return _fluxXchVect; }
  const std::vector<String>& fluxNameVect() const { return _fluxNameVect; }
  const LaVectorDouble& fluxForwVect() const { return _fluxForwVect; }
  const LaVectorDouble& fluxBackwVect() const { return _fluxBackwVect; }
  const std::vector<String>& inputFluxes() const { return _inputFluxes; }
  const std::vector<String>& outputFluxes() const { return _outputFluxes; }
  const std::vector<String>& intraFluxes() const { return _intraFluxes; }

  const std::vector<double>& fluxEdWeightVect() const { return _fluxEdWeightVect; }
  const LaVectorDouble& fluxNetLowVect() const { return _fluxNetLowVect; }
  const LaVectorDouble& fluxNetHighVect() const { return _fluxNetHighVect; }
  const LaVectorDouble& fluxNetStepVect() const { return _fluxNetStepVect; }
  const LaVectorDouble& fluxXchLowVect() const { return _fluxXchLowVect; }
  const LaVectorDouble& fluxXchHighVect() const { return _fluxXchHighVect; }
  const LaVectorDouble& fluxXchStepVect() const { return _fluxXchStepVect; }

  // The 2n x 2n equality system as a sparse matrix (every element that is not
  // 0.0, row by row), built when the equality step ends.
  const QNY_SparseMatrix& fluxEqualConstrMatr() const { return _fluxEqualConstrMatrSparse; }
  // The MATLAB files of the equality step ("feqm_*.m") that could not be
  // written; the model itself is complete without them.
  const std::vector<FeqmWriter::Unwritten>& unwrittenMatlabFiles() const {
    return _feqmWriter.unwritten();
  }
  const LaVectorDouble& fluxEqualConstrVect() const { return _fluxEqualConstrVect; }
  const std::vector<String>& fluxEqualConstrNameVect() const { return _fluxEqualConstrNameVect; }
  const std::vector<String>& fluxEqualEquationsNameVect() const {
    return _fluxEqualEquationsNameVect;
  }
  const LaGenMatDouble& fluxStochiometrieMatr() const { return _fluxStochiometrieMatr; }
  long fluxFreeDim() const { return _fluxFreeDim; }
  const String& projectData() const { return _projectData; }
  double redundant_Stochiometries() const { return static_cast<double>(_redundant_Stochiometries); }
  long noOfStochiometries() const { return _noOfStochiometries; }
  const std::set<long>& indicesOfNetFreeFluxesAsSet() const { return _indicesOfNetFreeFluxesAsSet; }
  const std::set<long>& indicesOfNetConstraintFluxesAsSet() const {
    return _indicesOfNetConstraintFluxesAsSet;
  }
  const std::set<long>& indicesOfXchFreeFluxesAsSet() const { return _indicesOfXchFreeFluxesAsSet; }
  const std::set<long>& indicesOfXchConstraintFluxesAsSet() const {
    return _indicesOfXchConstraintFluxesAsSet;
  }
  const std::vector<String>& inputMetaNameVect() const { return _inputMetaNameVect; }
  const std::vector<String>& outputMetaNameVect() const { return _outputMetaNameVect; }

  const QNY_SparseMatrix& fluxInequalConstrMatr() const { return _fluxInequalConstrMatr; }
  const LaVectorDouble& fluxInequalConstrVect() const { return _fluxInequalConstrVect; }
  const std::vector<String>& fluxInequalConstrNameVect() const {
    return _fluxInequalConstrNameVect;
  }

  const QNY_Sparse3DMatrix& atomTrans3DMatr() const { return _atomTrans3DMatr; }
  const QNY_Sparse3DMatrix& atomInputTrans3DMatr() const { return _atomInputTrans3DMatr; }
  const QNY_Sparse3DMatrix& atomOutputTrans3DMatr() const { return _atomOutputTrans3DMatr; }
  const QNY_Sparse3DMatrix& isoTrans3DMatr() const { return _isoTrans3DMatr; }
  const QNY_Sparse3DMatrix& isoInputTrans3DMatr() const { return _isoInputTrans3DMatr; }
  const QNY_Sparse3DMatrix& isoOutputTrans3DMatr() const { return _isoOutputTrans3DMatr; }
  const QNY_Sparse4DMatrix& isoTrans4DMatr() const { return _isoTrans4DMatr; }

  const QNY_SparseMatrix& poolMeasMatr() const { return _poolMeasMatr; }
  const QNY_SparseMatrix& atomMeasMatr() const { return _atomMeasMatr; }
  const QNY_SparseMatrix& isoMeasMatr() const { return _isoMeasMatr; }
  const QNY_SparseMatrix& fluxMeasMatr() const { return _fluxMeasMatr; }
  const LaVectorDouble& poolMeasVect() const { return _poolMeasVect; }
  const LaVectorDouble& atomMeasVect() const { return _atomMeasVect; }
  const LaVectorDouble& isoMeasVect() const { return _isoMeasVect; }
  const LaVectorDouble& fluxMeasVect() const { return _fluxMeasVect; }
  const std::vector<String>& poolMeasNameVect() const { return _poolMeasNameVect; }
  const std::vector<String>& atomMeasNameVect() const { return _atomMeasNameVect; }
  const std::vector<String>& isoMeasNameVect() const { return _isoMeasNameVect; }
  const std::vector<String>& fluxMeasNameVect() const { return _fluxMeasNameVect; }
  const QNY_SparseMatrix& poolMeasCovMatr() const { return _poolMeasCovMatr; }
  const QNY_SparseMatrix& atomMeasCovMatr() const { return _atomMeasCovMatr; }
  const QNY_SparseMatrix& isoMeasCovMatr() const { return _isoMeasCovMatr; }
  const QNY_SparseMatrix& fluxMeasCovMatr() const { return _fluxMeasCovMatr; }
  // The deviation given for each flux measurement, as the model file writes
  // it (its square stands in fluxMeasCovMatr); set with fluxMeasCovMatr.
  const std::vector<double>& fluxMeasDevVect() const { return _fluxMeasDevVect; }

  const LaVectorDouble& cumFractVect() const { return _cumFractVect; }
  const LaVectorDouble& cumInputFractVect() const { return _cumInputFractVect; }
  const LaVectorDouble& cumOutputFractVect() const { return _cumOutputFractVect; }
  const std::vector<String>& cumMeasNameVect() const { return _cumMeasNameVect; }
  const std::vector<String>& cumMeasGroupNameVect() const { return _cumMeasGroupNameVect; }
  const std::vector<int>& cumMeasGroupSizeVect() const { return _cumMeasGroupSizeVect; }
  const LaVectorDouble& cumMeasVect() const { return _cumMeasVect; }
  const QNY_Sparse3DMatrix& cumMeasMatrScale() const { return _cumMeasMatrScale; }
  const QNY_SparseMatrix& cumMeasMatrNonScale() const { return _cumMeasMatrNonScale; }
  const QNY_SparseMatrix& cumMeasCovMatr() const { return _cumMeasCovMatr; }
  // The deviation given for each cumomer measurement, as the model file
  // writes it, 0 where it gives none (its square stands in cumMeasCovMatr);
  // set with cumMeasCovMatr.
  const std::vector<double>& cumMeasDevVect() const { return _cumMeasDevVect; }

  const std::vector<long>& isoOffset() const { return _isoOffset; }
  const std::vector<long>& isoInputOffset() const { return _isoInputOffset; }
  const std::vector<long>& isoOutputOffset() const { return _isoOutputOffset; }

  int options_alphaSetToOne() const { return _options_alphaSetToOne; }
  int options_combinedEducts() const { return _options_combinedEducts; }
  int options_calcUnmarkedInputIso() const { return _options_calcUnmarkedInputIso; }
  int options_matlabForFluxEqConstrMatr() const { return _options_matlabForFluxEqConstrMatr; }

  // ---- Queries of the metabolite, flux and inequality family (fdbdata_meta.cpp)

  // The atom offsets of the inner, input and output list: 0, then the running
  // sum of the atom counts (one element more than the list).
  std::vector<long> atomOffset() const;
  std::vector<long> atomInputOffset() const;
  std::vector<long> atomOutputOffset() const;
  // The inner metabolite whose atom block holds entry atomIdx of atomFractVect().
  String atomFractVectMetaName(long atomIdx) const;

  // ---- Queries of the atom and isotopomer family (fdbdata_atoms.cpp)

  // One entry of an atom map: atom atmIdx of a metabolite of a reaction is
  // atom atmDep of metabolite depIdx on the other side (positions after "#").
  // eqNo, flxStat and flxDir are carried along; the maps leave them 0.
  struct _atomMap {
    std::int32_t eqNo = 0;
    std::int32_t flxStat = 0;
    std::int32_t flxDir = 0;
    std::int32_t atmIdx = 0;
    std::int32_t atmDep = 0;
    std::int32_t depIdx = 0;
  };
  // Kind of a reaction: 0 inner, 1 input, -1 output, -2 other.
  int checkEquation(const FLXEquation& eq) const;
  // Atom map of educt j (educt nonzero) or product j (educt zero) of e.
  std::vector<_atomMap> buildDepAtomMaps(const FLXEquation& e, long j, long educt) const;

  // Isotopomer index: offset of the metabolite plus the value of the mask.
  long isoIndexByNameAndMask(const String& metaName, const String& mask) const;
  long isoInputIndexByNameAndMask(const String& metaName, const String& mask) const;
  long isoOutputIndexByNameAndMask(const String& metaName, const String& mask) const;
  // Owner metabolite, mask and mask value of an isotopomer index.
  String isoFractVectMetaName(long isoIdx) const;
  String isoFractVectMetaMask(long isoIdx) const;
  int isoFractVectIsotop(long isoIdx) const;
  String isoInputFractVectMetaName(long isoIdx) const;
  String isoInputFractVectMetaMask(long isoIdx) const;
  String isoOutputFractVectMetaName(long isoIdx) const;
  String isoOutputFractVectMetaMask(long isoIdx) const;

  // Mask helpers: the value of a mask (first character most significant,
  // only "1" counts, -1 for 32 characters or more), the mask of a value, and
  // every mask that agrees with mask where it has no "x".
  long binStringToLong(const String& bs) const;
  String longToBinString(long l, long size) const;
  std::vector<String> buildVariationOnMask(const String& mask) const;

  // Name of a directed flux (name_forw, name_back) and of a net or exchange
  // column (name_net, name_xch).
  String fluxNameForwBackByIndex(long i) const;
  String fluxNameNetXchByIndex(long i) const;

  // ---- Queries of the cumomer and measurement family (fdbdata_cum.cpp)

  // The largest atom count over the inner, input and output metabolites, and
  // over the inner ones only; 0 when there are none.
  long maxLentghOfMolecules() const;
  long maxLentghOfInnerMolecules() const;
  // Cumomer fractions of one metabolite from its 2^k isotopomer fractions, and
  // back (k from 0 to maxLentghOfMolecules(); a vector of length 1 maps to itself).
  LaVectorDouble isoToCum(const LaVectorDouble& v) const;
  LaVectorDouble cumToIso(const LaVectorDouble& v) const;
  // Whole vectors, metabolite by metabolite. A vector whose length differs
  // from the model's vector of that kind ends the process with status 2.
  LaVectorDouble isoFractVectToCumFractVect(const LaVectorDouble& v) const;
  LaVectorDouble isoInputFractVectToCumInputFractVect(const LaVectorDouble& v) const;
  LaVectorDouble cumFractVectToIsoFractVect(const LaVectorDouble& v) const;
  LaVectorDouble cumInputFractVectToIsoInputFractVect(const LaVectorDouble& v) const;
  // Labelled fraction of every inner atom from inner isotopomer or cumomer fractions.
  LaVectorDouble isoFractVectToAtomFractVect(const LaVectorDouble& v) const;
  LaVectorDouble cumFractVectToAtomFractVect(const LaVectorDouble& v) const;
  // One line per element: metabolite, tab, mask, tab, value as "%e".
  std::string isoFractVectAsFormattedString(const LaVectorDouble& v) const;
  std::string cumFractVectAsFormattedString(const LaVectorDouble& v) const;
  // The indices of the measured fluxes, ascending, each once.
  std::vector<long> measuredFluxIdxs() const;

  // ---- Queries of the equality system and free fluxes (fdbdata_equal.cpp)
  // Flux indices are columns of the equality system: 0 .. n-1 the net fluxes,
  // n .. 2n-1 the exchange fluxes. Free flux k is the flux of free row
  // 2n - fluxFreeDim + k. The fixing row of flux j is the first row with exactly
  // one non-zero element, in column j; a flux with a fixing row is independent.

  // Column of free flux k (first non-zero of its row), -1 for an all-zero row.
  long fluxIndexOfFreeFlux(long freeFluxIdx) const;
  std::vector<long> fluxIndicesOfFreeFluxes() const;
  // The fixing row of flux flxIdx, or -1.
  long flxEqConstrVectRowOfIndepFlux(long flxIdx) const;
  std::vector<long> flxEqConstrVectRowsOfIndepFlux(const std::vector<long>& flxIdxs) const;
  bool isFluxDependent(long flxIdx) const;
  std::vector<long> fluxIndicesOfIndependentFluxes() const;
  // The independent fluxes that are not free, increasing.
  std::vector<long> fluxIndicesOfIndependentConstrainedFluxes() const;
  // The free values (the last fluxFreeDim entries of e) and names.
  LaVectorDouble getFreeFluxes_of_FluxEqualConstrVect() const;
  std::vector<String> getFreeFluxNames() const;
  // e at the fixing row of each listed flux.
  LaVectorDouble getIndepFluxes_of_FluxEqualConstrVect_by_Index(
      const std::vector<long>& flxIdxs) const;
  // A copy of e with the fixing rows of the listed fluxes (all free fluxes for an
  // empty list) set to newFreeVal.
  LaVectorDouble calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(
      LaVectorDouble newFreeVal, FLXError& err, std::vector<long> flxIdxs) const;
  // "<flux>_net" below n, "<flux>_xch" from n on.
  String netXchFluxName(long idx) const;

  // Free-flux helpers, index sets and input-flux groups that the programs do
  // not use.
  LaVectorDouble generate_Modified_FreeFluxes_by_indexVect(const LaVectorDouble& newFreeVal,
                                                           const std::vector<long>& flxIdxs,
                                                           FLXError& err) const;
  LaVectorDouble get_FreeFluxes_by_indexVect(const std::vector<long>& flxIdxs) const;
  std::set<long> getIndicesOfFreeFluxesAsSet() const;
  std::set<long> getIndicesOfConstraintFluxesAsSet() const;
  std::set<long> getIndicesOfIndependentFluxesAsSet() const;
  std::set<long> getIndicesOfDependentFluxesAsSet() const;
  // Whether inequality row inEqCIdx bounds a single flux (its column and factor).
  bool isInEqualConstrSimpleBorder(long inEqCIdx, long& col, double& val);
  std::vector<String> getFreeInputFluxNames(int flag) const;
  String getProductMetaOfInputFlux(const String& flux) const;
  std::vector<String> edFreeInputFluxNames(FLXError& err, int flag) const;
  LaVectorDouble calculate_Modified_FreeInputFluxes_in_FluxEqualConstrVect(
      LaVectorDouble newFreeVal, FLXError& err) const;
  LaVectorDouble getFreeInputFluxes_of_FluxEqualConstrVect() const;

  // ---- Queries of the isotopomer network (fdbdata_iso.cpp)

  // The other-side metabolite positions (depIdx) of an atom map, without
  // repeats, in increasing order.
  std::vector<long> isoMetaDeps(const std::vector<_atomMap>& ams) const;
  // The inner isotopomers of giving metabolite depIdx (an educt when fff is
  // nonzero, a product otherwise) that form the receiving isotopomer with mask
  // metaMask, whose atom map back to the giving side is ams: the atoms it
  // passes on carry the receiving labels, all its other atoms are free.
  std::vector<long> buildIsoDepEductIdxList(const FLXEquation& e, const String& metaMask,
                                            long depIdx, const std::vector<_atomMap>& ams,
                                            long fff) const;
  // Term-by-term listings of the isotopomer transition tensors, row by row.
  void debugIsoTrans4DMatr(std::ostream& os) const;
  void debugIsoTrans3DMatr(std::ostream& os) const;
  void debugIsoInputTrans3DMatr(std::ostream& os) const;
  void debugIsoOutputTrans3DMatr(std::ostream& os) const;

 private:
  friend class MMFdbDataTestAccess;

  // The parse flags: one byte per item, 0 (not yet filled) or 1 (filled).
  struct _allreadyParsed {
    char metaPoolSizeVect;                   //  0
    char metaNoOfAtomsVect;                  //  1
    char metaNameVect;                       //  2
    char metaInputPoolSizeVect;              //  3
    char metaInputNoOfAtomsVect;             //  4
    char metaInputNameVect;                  //  5
    char metaOutputPoolSizeVect;             //  6
    char metaOutputNoOfAtomsVect;            //  7
    char metaOutputNameVect;                 //  8
    char atomFractVect;                      //  9
    char atomInputFractVect;                 // 10
    char atomOutputFractVect;                // 11
    char isoFractVect;                       // 12
    char isoInputFractVect;                  // 13
    char isoOutputFractVect;                 // 14
    char fluxNetVect;                        // 15
    char fluxXchVect;                        // 16
    char fluxNameVect;                       // 17
    char fluxForwVect;                       // 18
    char fluxBackwVect;                      // 19
    char inputFluxes;                        // 20
    char outputFluxes;                       // 21
    char intraFluxes;                        // 22
    char fluxEdWeightVect;                   // 23
    char fluxNetLowVect;                     // 24
    char fluxNetHighVect;                    // 25
    char fluxNetStepVect;                    // 26
    char fluxXchLowVect;                     // 27
    char fluxXchHighVect;                    // 28
    char fluxXchStepVect;                    // 29
    char fluxEqualConstrMatr;                // 30
    char fluxEqualConstrVect;                // 31
    char fluxEqualConstrNameVect;            // 32
    char redundant_Stochiometries;           // 33
    char fluxFreeDim;                        // 34
    char fluxStochiometrieMatr;              // 35
    char projectData;                        // 36
    char inputMetaNameVect;                  // 37
    char outputMetaNameVect;                 // 38
    char noOfStochiometries;                 // 39
    char indicesOfNetFreeFluxesAsSet;        // 40
    char indicesOfNetConstraintFluxesAsSet;  // 41
    char indicesOfXchFreeFluxesAsSet;        // 42
    char indicesOfXchConstraintFluxesAsSet;  // 43
    char fluxInequalConstrMatr;              // 44
    char fluxInequalConstrVect;              // 45
    char fluxInequalConstrNameVect;          // 46
    char atomTrans3DMatr;                    // 47
    char atomInputTrans3DMatr;               // 48
    char atomOutputTrans3DMatr;              // 49
    char isoTrans3DMatr;                     // 50
    char isoInputTrans3DMatr;                // 51
    char isoOutputTrans3DMatr;               // 52
    char isoTrans4DMatr;                     // 53
    char poolMeasMatr;                       // 54
    char atomMeasMatr;                       // 55
    char isoMeasMatr;                        // 56
    char fluxMeasMatr;                       // 57
    char poolMeasVect;                       // 58
    char atomMeasVect;                       // 59
    char isoMeasVect;                        // 60
    char fluxMeasVect;                       // 61
    char poolMeasNameVect;                   // 62
    char atomMeasNameVect;                   // 63
    char isoMeasNameVect;                    // 64
    char fluxMeasNameVect;                   // 65
    char poolMeasCovMatr;                    // 66
    char atomMeasCovMatr;                    // 67
    char isoMeasCovMatr;                     // 68
    char fluxMeasCovMatr;                    // 69
    char cumFractVect;                       // 70
    char cumInputFractVect;                  // 71
    char cumOutputFractVect;                 // 72
    char cumMeasNameVect;                    // 73
    char cumMeasGroupNameVect;               // 74
    char cumMeasGroupSizeVect;               // 75
    char cumMeasVect;                        // 76
    char cumMeasMatrScale;                   // 77
    char cumMeasMatrNonScale;                // 78
    char cumMeasCovMatr;                     // 79
    char cumToIsoBasesVect;                  // 80
    char isoToCumBasesVect;                  // 81
    char options;                            // 82
  };

  // One flag of the record by name, for counting and for the tests.
  struct FlagEntry {
    const char* name;
    char _allreadyParsed::*flag;
  };
  static constexpr int kNoOfFlags = 83;
  static const FlagEntry kFlagTable[kNoOfFlags];

  // One parse step by name, in the order of a pass.
  typedef void (MMFdbData::*ParseStep)(FLXData&, FLXError&);
  struct StepEntry {
    const char* name;
    ParseStep step;
  };
  static constexpr int kNoOfPassSteps = 82;
  static const StepEntry kPassOrder[kNoOfPassSteps];

  // One pass over the steps; returns the number of flags that are 1.
  long parseLoop(FLXData& flx, FLXError& err);
  long noOfParsedFlags() const;

  // ---- Parse steps. Filling steps test their own flag, then their
  // prerequisites, fill their items and set their flags; forwarders call the
  // filling step of their item.

  // fdbdata.cpp
  void parse_projectData(FLXData& flx, FLXError& err);
  void parse_options(FLXData& flx, FLXError& err);

  // fdbdata_meta.cpp: metabolites and atoms
  void parse_metaNameVect(FLXData& flx, FLXError& err);
  void parse_metaInputNameVect(FLXData& flx, FLXError& err);
  void parse_metaOutputNameVect(FLXData& flx, FLXError& err);
  void parse_metaNoOfAtomsVect(FLXData& flx, FLXError& err);
  void parse_metaInputNoOfAtomsVect(FLXData& flx, FLXError& err);
  void parse_metaOutputNoOfAtomsVect(FLXData& flx, FLXError& err);
  void parse_metaPoolSizeVect(FLXData& flx, FLXError& err);
  void parse_metaInputPoolSizeVect(FLXData& flx, FLXError& err);
  void parse_metaOutputPoolSizeVect(FLXData& flx, FLXError& err);
  void parse_atomFractVect(FLXData& flx, FLXError& err);
  void parse_atomInputFractVect(FLXData& flx, FLXError& err);
  void parse_atomOutputFractVect(FLXData& flx, FLXError& err);
  // fdbdata_meta.cpp: flux lists and classes
  void parse_fluxNameVect(FLXData& flx, FLXError& err);
  void parse_fluxNetVect(FLXData& flx, FLXError& err);
  void parse_fluxXchVect(FLXData& flx, FLXError& err);
  void parse_fluxForwVect(FLXData& flx, FLXError& err);
  void parse_fluxBackwVect(FLXData& flx, FLXError& err);
  void parse_inputFluxes(FLXData& flx, FLXError& err);
  void parse_outputFluxes(FLXData& flx, FLXError& err);
  void parse_intraFluxes(FLXData& flx, FLXError& err);
  // fdbdata_meta.cpp: inequality constraints
  void parse_fluxInequalConstrMatr(FLXData& flx, FLXError& err);
  // The rows of the user's inequalities (NETFLUXES, then XCHFLUXES) into the
  // inequality system from row on (row is left after them), over the flux
  // columns named in column; false, with the error, for an unknown flux.
  bool addUserInequalities(const FLXInequalities& netIneqs, const FLXInequalities& xchIneqs,
                           const std::map<String, long>& column, long& row, FLXError& err);
  void parse_fluxInequalConstrVect(FLXData& flx, FLXError& err);
  void parse_fluxInequalConstrNameVect(FLXData& flx, FLXError& err);

  // fdbdata_atoms.cpp: atom transitions
  void parse_atomTrans3DMatr(FLXData& flx, FLXError& err);
  // The stages of parse_atomTrans3DMatr on the state of one run (defined in
  // fdbdata_atoms.cpp): the set-up, then per reaction its atom labels and its
  // transitions. A stage that returns false has stopped the step with a
  // message.
  struct AtomBuild;
  bool startAtomTensors(AtomBuild& b, FLXError& err);
  bool readAtomLabels(const FLXEquation& eq, AtomBuild& b, FLXError& err) const;
  bool addAtomTransitions(const FLXEquation& eq, int j, const AtomBuild& b, FLXError& err);
  void parse_atomInputTrans3DMatr(FLXData& flx, FLXError& err);
  void parse_atomOutputTrans3DMatr(FLXData& flx, FLXError& err);
  // fdbdata_atoms.cpp: isotopomer fractions
  void parse_isoFractVect(FLXData& flx, FLXError& err);
  void parse_isoInputFractVect(FLXData& flx, FLXError& err);
  void parse_isoOutputFractVect(FLXData& flx, FLXError& err);

  // fdbdata_cum.cpp: cumomer fractions and bases
  void parse_cumFractVect(FLXData& flx, FLXError& err);
  void parse_cumInputFractVect(FLXData& flx, FLXError& err);
  void parse_cumOutputFractVect(FLXData& flx, FLXError& err);
  void parse_cumToIsoBasesVect(FLXData& flx, FLXError& err);
  void parse_isoToCumBasesVect(FLXData& flx, FLXError& err);
  // fdbdata_cum.cpp: measurements
  void parse_poolMeasMatr(FLXData& flx, FLXError& err);
  void parse_poolMeasVect(FLXData& flx, FLXError& err);
  void parse_poolMeasNameVect(FLXData& flx, FLXError& err);
  void parse_poolMeasCovMatr(FLXData& flx, FLXError& err);
  void parse_atomMeasMatr(FLXData& flx, FLXError& err);
  void parse_atomMeasVect(FLXData& flx, FLXError& err);
  void parse_atomMeasNameVect(FLXData& flx, FLXError& err);
  void parse_atomMeasCovMatr(FLXData& flx, FLXError& err);
  void parse_isoMeasVect(FLXData& flx, FLXError& err);
  void parse_isoMeasMatr(FLXData& flx, FLXError& err);
  void parse_isoMeasNameVect(FLXData& flx, FLXError& err);
  void parse_isoMeasCovMatr(FLXData& flx, FLXError& err);
  void parse_fluxMeasMatr(FLXData& flx, FLXError& err);
  void parse_fluxMeasVect(FLXData& flx, FLXError& err);
  void parse_fluxMeasNameVect(FLXData& flx, FLXError& err);
  void parse_fluxMeasCovMatr(FLXData& flx, FLXError& err);
  void parse_cumMeasMatrScale(FLXData& flx, FLXError& err);
  void parse_cumMeasMatrNonScale(FLXData& flx, FLXError& err);
  void parse_cumMeasVect(FLXData& flx, FLXError& err);
  void parse_cumMeasNameVect(FLXData& flx, FLXError& err);
  void parse_cumMeasGroupNameVect(FLXData& flx, FLXError& err);
  void parse_cumMeasGroupSizeVect(FLXData& flx, FLXError& err);
  void parse_cumMeasCovMatr(FLXData& flx, FLXError& err);
  // fdbdata_cum.cpp: base changes and cumomer patterns
  QNY_SparseMatrix buildNextDimensionBaseChange(QNY_SparseMatrix& a, QNY_SparseMatrix& b);
  void buildIsoToCumMatr(long n);
  void buildCumToIsoMatr(long n);
  std::vector<String> CumMeasStringToCumStringList(String s, unsigned long len) const;
  std::vector<String> replaceZerosByCums(String s) const;

  // fdbdata_equal.cpp: equality system, free fluxes and their bounds
  void parse_fluxEqualConstrMatr(FLXData& flx, FLXError& err);
  // The stages of parse_fluxEqualConstrMatr, in their order, on the state of
  // one run (defined in fdbdata_equal.cpp); a stage that returns false has
  // stopped the step with a message.
  struct EqualBuild;
  void startEqualSystem(EqualBuild& b);
  void addBalanceRows(FLXData& flx, EqualBuild& b);
  void keepStochiometry(FLXData& flx);
  bool addXchZeroRow(long j, EqualBuild& b);
  bool addInputOutputRows(FLXData& flx, EqualBuild& b, FLXError& err);
  bool addConstraintRows(const FLXConstraints& constraints, bool net, EqualBuild& b, FLXError& err);
  void sizeFreeFluxBounds(FLXData& flx);
  bool addFreeRows(const FLXFree& free, bool net, EqualBuild& b, FLXError& err);
  bool checkNetHalf(EqualBuild& b, FLXError& err);
  bool checkXchHalf(EqualBuild& b, FLXError& err);
  void completeEqualSystem();
  void parse_fluxEqualConstrVect(FLXData& flx, FLXError& err);
  void parse_fluxEqualConstrNameVect(FLXData& flx, FLXError& err);
  void parse_fluxStochiometrieMatr(FLXData& flx, FLXError& err);
  void parse_fluxFreeDim(FLXData& flx, FLXError& err);
  void parse_redundant_Stochiometries(FLXData& flx, FLXError& err);
  void parse_noOfStochiometries(FLXData& flx, FLXError& err);
  void parse_inputMetaNameVect(FLXData& flx, FLXError& err);
  void parse_outputMetaNameVect(FLXData& flx, FLXError& err);
  void parse_indicesOfNetFreeFluxesAsSet(FLXData& flx, FLXError& err);
  void parse_indicesOfNetConstraintFluxesAsSet(FLXData& flx, FLXError& err);
  void parse_indicesOfXchFreeFluxesAsSet(FLXData& flx, FLXError& err);
  void parse_indicesOfXchConstraintFluxesAsSet(FLXData& flx, FLXError& err);
  void parse_fluxEdWeightVect(FLXData& flx, FLXError& err);
  void parse_fluxNetLowVect(FLXData& flx, FLXError& err);
  void parse_fluxNetHighVect(FLXData& flx, FLXError& err);
  void parse_fluxNetStepVect(FLXData& flx, FLXError& err);
  void parse_fluxXchLowVect(FLXData& flx, FLXError& err);
  void parse_fluxXchHighVect(FLXData& flx, FLXError& err);
  void parse_fluxXchStepVect(FLXData& flx, FLXError& err);

  // fdbdata_iso.cpp: isotopomer transition network
  void parse_isoTrans4DMatr(FLXData& flx, FLXError& err);
  // The stages of parse_isoTrans4DMatr on the state of one run (defined in
  // fdbdata_iso.cpp): the set-up, then per directed flux the input or output
  // transfer, or the receivers, the giving and the receiving side of an inner
  // transfer. A stage that returns false has stopped the step with a message.
  struct IsoBuild;
  bool startIsoTensors(IsoBuild& b, FLXError& err);
  bool addIsoTransfer(const FLXEquation& eq, bool input, IsoBuild& b, FLXError& err);
  void readIsoReceivers(const FLXEquation& eq, IsoBuild& b) const;
  bool addIsoConsumption(const FLXEquation& eq, IsoBuild& b, FLXError& err);
  bool addIsoFormation(const FLXEquation& eq, IsoBuild& b, FLXError& err);
  std::vector<String> isoMasks(long k) const;
  void parse_isoTrans3DMatr(FLXData& flx, FLXError& err);
  void parse_isoInputTrans3DMatr(FLXData& flx, FLXError& err);
  void parse_isoOutputTrans3DMatr(FLXData& flx, FLXError& err);

  // ---- Private helpers of the families (each in its family's file)

  // Sparse rows, columns and planes are 16-bit: a dimension above 65535 is
  // refused with a message in err (result false) instead of being cut.
  // Defined in fdbdata_meta.cpp.
  static bool checkSparseDim(long dim, const String& what, FLXError& err);

  // ---- Members, in declaration order. The metabolite name lists are sorted
  // by the String order (the step that makes them fills them from ordered
  // sets), so a name is found in them by binary search (fdbdata/sortedindex.h).
  LaVectorDouble _metaPoolSizeVect;
  std::vector<long> _metaNoOfAtomsVect;
  std::vector<String> _metaNameVect;
  LaVectorDouble _metaInputPoolSizeVect;
  std::vector<long> _metaInputNoOfAtomsVect;
  std::vector<String> _metaInputNameVect;
  LaVectorDouble _metaOutputPoolSizeVect;
  std::vector<long> _metaOutputNoOfAtomsVect;
  std::vector<String> _metaOutputNameVect;

  LaVectorDouble _atomFractVect;
  LaVectorDouble _atomInputFractVect;
  LaVectorDouble _atomOutputFractVect;

  LaVectorDouble _isoFractVect;
  LaVectorDouble _isoInputFractVect;
  LaVectorDouble _isoOutputFractVect;

  LaVectorDouble _fluxNetVect;
  LaVectorDouble _fluxXchVect;
  std::vector<String> _fluxNameVect;
  LaVectorDouble _fluxForwVect;
  LaVectorDouble _fluxBackwVect;
  std::vector<String> _inputFluxes;
  std::vector<String> _outputFluxes;
  std::vector<String> _intraFluxes;

  std::vector<double> _fluxEdWeightVect;
  LaVectorDouble _fluxNetLowVect;
  LaVectorDouble _fluxNetHighVect;
  LaVectorDouble _fluxNetStepVect;
  LaVectorDouble _fluxXchLowVect;
  LaVectorDouble _fluxXchHighVect;
  LaVectorDouble _fluxXchStepVect;

  LaGenMatDouble _fluxEqualConstrMatr;
  // E as the sparse matrix that fluxEqualConstrMatr() gives, built from
  // _fluxEqualConstrMatr when the equality step ends.
  QNY_SparseMatrix _fluxEqualConstrMatrSparse;
  LaVectorDouble _fluxEqualConstrVect;
  std::vector<String> _fluxEqualConstrNameVect;
  std::vector<String> _fluxEqualEquationsNameVect;
  LaGenMatDouble _fluxStochiometrieMatr;
  long _fluxFreeDim;
  String _projectData;
  long _redundant_Stochiometries;
  long _noOfStochiometries;
  std::set<long> _indicesOfNetFreeFluxesAsSet;
  std::set<long> _indicesOfNetConstraintFluxesAsSet;
  std::set<long> _indicesOfXchFreeFluxesAsSet;
  std::set<long> _indicesOfXchConstraintFluxesAsSet;
  std::vector<String> _inputMetaNameVect;
  std::vector<String> _outputMetaNameVect;
  // Not part of the model's data: the fixing row of every flux, computed once
  // when the equality step completes (empty before), so that the numerics do not
  // scan the equality system at every evaluation.
  std::vector<long> _fixingRowOfFlux;

  QNY_SparseMatrix _fluxInequalConstrMatr;
  LaVectorDouble _fluxInequalConstrVect;
  std::vector<String> _fluxInequalConstrNameVect;

  QNY_Sparse3DMatrix _atomTrans3DMatr;
  QNY_Sparse3DMatrix _atomInputTrans3DMatr;
  QNY_Sparse3DMatrix _atomOutputTrans3DMatr;

  QNY_Sparse3DMatrix _isoTrans3DMatr;
  QNY_Sparse3DMatrix _isoInputTrans3DMatr;
  QNY_Sparse3DMatrix _isoOutputTrans3DMatr;
  QNY_Sparse4DMatrix _isoTrans4DMatr;

  QNY_SparseMatrix _poolMeasMatr;
  QNY_SparseMatrix _atomMeasMatr;
  QNY_SparseMatrix _isoMeasMatr;
  QNY_SparseMatrix _fluxMeasMatr;
  LaVectorDouble _poolMeasVect;
  LaVectorDouble _atomMeasVect;
  LaVectorDouble _isoMeasVect;
  LaVectorDouble _fluxMeasVect;
  std::vector<String> _poolMeasNameVect;
  std::vector<String> _atomMeasNameVect;
  std::vector<String> _isoMeasNameVect;
  std::vector<String> _fluxMeasNameVect;
  QNY_SparseMatrix _poolMeasCovMatr;
  QNY_SparseMatrix _atomMeasCovMatr;
  QNY_SparseMatrix _isoMeasCovMatr;
  QNY_SparseMatrix _fluxMeasCovMatr;
  std::vector<double> _fluxMeasDevVect;

  LaVectorDouble _cumFractVect;
  LaVectorDouble _cumInputFractVect;
  LaVectorDouble _cumOutputFractVect;
  std::vector<String> _cumMeasNameVect;
  std::vector<String> _cumMeasGroupNameVect;
  std::vector<int> _cumMeasGroupSizeVect;
  LaVectorDouble _cumMeasVect;
  QNY_Sparse3DMatrix _cumMeasMatrScale;
  QNY_SparseMatrix _cumMeasMatrNonScale;
  QNY_SparseMatrix _cumMeasCovMatr;
  std::vector<double> _cumMeasDevVect;

  std::vector<QNY_SparseMatrix> _cumToIsoBasesVect;
  std::vector<QNY_SparseMatrix> _isoToCumBasesVect;

  std::vector<long> _isoOffset;
  std::vector<long> _isoInputOffset;
  std::vector<long> _isoOutputOffset;

  int _options_alphaSetToOne;
  int _options_combinedEducts;
  int _options_calcUnmarkedInputIso;
  int _options_matlabForFluxEqConstrMatr;

  _allreadyParsed allreadyParsed;

  // Not part of the model's data: where the equality step writes its MATLAB
  // files.
  FeqmWriter _feqmWriter;

  // An empty vector of long, built before main; nothing reads it.
  static std::vector<long> __zeroVectorLong__;
};
