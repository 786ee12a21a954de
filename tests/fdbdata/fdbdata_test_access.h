/*
 * Gives tests reach into the private parse machinery of MMFdbData. It reads and writes single
 * parse flags through the class's table of member pointers, runs one pass or one named step, and
 * returns references to private members so a test can put a model into a chosen state. Flags and
 * steps are found by a linear search by name, and an unknown name fails FLUX_CHECK. Every member
 * is static and takes the model explicitly, so the class holds no state of its own.
 */
#pragma once
// Test access to the inside of MMFdbData: the parse flags, single passes and
// single parse steps, and the members, so that each family of parse steps can
// be tested on its own.
#include <cstring>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "misc/check.h"

class MMFdbDataTestAccess {
 public:
  // ---- Flags
  static int noOfFlags() { return MMFdbData::kNoOfFlags; }
  // sizeof counts bytes, so equality with kNoOfFlags holds only while each flag is one char with
  // no padding.
  static std::size_t flagRecordSize() { return sizeof(MMFdbData::_allreadyParsed); }
  static std::string flagName(int i) {
    // Range check before indexing kFlagTable; out-of-range indices fail the check.
    FLUX_CHECK(0 <= i && i < MMFdbData::kNoOfFlags);
    return MMFdbData::kFlagTable[i].name;
  }
  static int flag(const MMFdbData& m, const std::string& name) {
    // Each table entry stores a pointer to one char member of the flag record, and .* selects that
    // flag in this model's record.
    return m.allreadyParsed.*(entry(name).flag);
  }
  static void setFlag(MMFdbData& m, const std::string& name, int value) {
    // Flags are stored as char, so the int is narrowed. The tests only ever pass 0 or 1.
    m.allreadyParsed.*(entry(name).flag) = static_cast<char>(value);
  }
  static void setAllFlags(MMFdbData& m, int value) {
    for (const MMFdbData::FlagEntry& f : MMFdbData::kFlagTable) {
      m.allreadyParsed.*(f.flag) = static_cast<char>(value);
    }
  }
  // Names of the flags that are 1, in declaration order.
  static std::vector<std::string> setFlags(const MMFdbData& m) {
    std::vector<std::string> names;
    for (const MMFdbData::FlagEntry& f : MMFdbData::kFlagTable) {
      // Any nonzero flag counts as set. The order follows kFlagTable, which is the declaration
      // order.
      if (m.allreadyParsed.*(f.flag)) names.push_back(f.name);
    }
    return names;
  }
  static long noOfParsedFlags(const MMFdbData& m) { return m.noOfParsedFlags(); }

  // ---- Passes and steps
  static long parseLoop(MMFdbData& m, FLXData& flx, FLXError& err) { return m.parseLoop(flx, err); }
  // Lists the step names in the order one pass runs them.
  static std::vector<std::string> passOrder() {
    std::vector<std::string> names;
    for (const MMFdbData::StepEntry& s : MMFdbData::kPassOrder) names.push_back(s.name);
    return names;
  }
  // Runs one parse step by its name ("parse_metaNameVect", ...): any step of a
  // pass, and parse_redundant_Stochiometries, which no pass calls.
  static void runStep(MMFdbData& m, const std::string& name, FLXData& flx, FLXError& err) {
    // This step is checked first because it is not in kPassOrder and the loop below would never
    // find it.
    if (name == "parse_redundant_Stochiometries") {
      m.parse_redundant_Stochiometries(flx, err);
      return;
    }
    for (const MMFdbData::StepEntry& s : MMFdbData::kPassOrder) {
      if (name == s.name) {
        (m.*(s.step))(flx, err);
        return;
      }
    }
    // The negated string literal is always false, so an unmatched name fails the check with that
    // text.
    FLUX_CHECK(!"unknown parse step");
  }

  // ---- Members (for tests that need a model in a given state)
  static std::vector<String>& metaNameVect(MMFdbData& m) { return m._metaNameVect; }
  static std::vector<long>& metaNoOfAtomsVect(MMFdbData& m) { return m._metaNoOfAtomsVect; }
  static LaVectorDouble& metaPoolSizeVect(MMFdbData& m) { return m._metaPoolSizeVect; }
  static std::vector<String>& fluxNameVect(MMFdbData& m) { return m._fluxNameVect; }
  static std::vector<double>& fluxEdWeightVect(MMFdbData& m) { return m._fluxEdWeightVect; }
  static LaGenMatDouble& fluxEqualConstrMatr(MMFdbData& m) { return m._fluxEqualConstrMatr; }
  static long& fluxFreeDim(MMFdbData& m) { return m._fluxFreeDim; }
  static QNY_SparseMatrix& fluxInequalConstrMatr(MMFdbData& m) { return m._fluxInequalConstrMatr; }
  static QNY_Sparse3DMatrix& atomTrans3DMatr(MMFdbData& m) { return m._atomTrans3DMatr; }
  static QNY_Sparse4DMatrix& isoTrans4DMatr(MMFdbData& m) { return m._isoTrans4DMatr; }
  static std::vector<String>& isoMeasNameVect(MMFdbData& m) { return m._isoMeasNameVect; }
  static std::vector<int>& cumMeasGroupSizeVect(MMFdbData& m) { return m._cumMeasGroupSizeVect; }

  // Equality-system family: its inputs and its work.
  static std::vector<String>& inputFluxes(MMFdbData& m) { return m._inputFluxes; }
  static std::vector<String>& outputFluxes(MMFdbData& m) { return m._outputFluxes; }
  static QNY_SparseMatrix& fluxMeasMatr(MMFdbData& m) { return m._fluxMeasMatr; }
  static int& options_matlabForFluxEqConstrMatr(MMFdbData& m) {
    return m._options_matlabForFluxEqConstrMatr;
  }
  static std::vector<long>& fixingRowOfFlux(MMFdbData& m) { return m._fixingRowOfFlux; }
  // The writer of the MATLAB files of the equality step (its directory).
  static FeqmWriter& feqmWriter(MMFdbData& m) { return m._feqmWriter; }
  static std::vector<long>& isoOffset(MMFdbData& m) { return m._isoOffset; }
  static QNY_Sparse3DMatrix& isoInputTrans3DMatr(MMFdbData& m) { return m._isoInputTrans3DMatr; }
  // ---- Cumomer bases and patterns
  static std::vector<QNY_SparseMatrix>& isoToCumBasesVect(MMFdbData& m) {
    return m._isoToCumBasesVect;
  }
  static std::vector<QNY_SparseMatrix>& cumToIsoBasesVect(MMFdbData& m) {
    return m._cumToIsoBasesVect;
  }
  static void buildIsoToCumMatr(MMFdbData& m, long n) { m.buildIsoToCumMatr(n); }
  static void buildCumToIsoMatr(MMFdbData& m, long n) { m.buildCumToIsoMatr(n); }
  static QNY_SparseMatrix buildNextDimensionBaseChange(MMFdbData& m, QNY_SparseMatrix& a,
                                                       QNY_SparseMatrix& b) {
    return m.buildNextDimensionBaseChange(a, b);
  }
  static std::vector<String> CumMeasStringToCumStringList(const MMFdbData& m, const String& s,
                                                          unsigned long len) {
    return m.CumMeasStringToCumStringList(s, len);
  }
  static std::vector<String> replaceZerosByCums(const MMFdbData& m, const String& s) {
    return m.replaceZerosByCums(s);
  }

 private:
  static const MMFdbData::FlagEntry& entry(const std::string& name) {
    for (const MMFdbData::FlagEntry& f : MMFdbData::kFlagTable) {
      if (name == f.name) return f;
    }
    FLUX_CHECK(!"unknown parse flag");
    // Gives the function a return value on every path. It is reached only if FLUX_CHECK returns
    // after a failure.
    return MMFdbData::kFlagTable[0];
  }
};
