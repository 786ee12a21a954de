// Parse step of the equality system E x = e over the net and exchange
// fluxes, with the bounds, steps and weights of the free fluxes, its
// forwarders, and the queries on free, independent and constrained fluxes.
//
// The flux vector x holds the n net fluxes (columns 0 .. n-1) followed by the
// n exchange fluxes in their [0,1] form (columns n .. 2n-1). Rows are admitted
// one at a time through the incremental rank test, so redundant balances,
// constraints and free fluxes are found as the system is assembled; the free
// rows come last, net entries first.
//
// The step runs in stages, each a member function below: the set-up, the
// balances (with the stoichiometry kept under the MATLAB option), the
// exchange rows of the input and output fluxes, the NET and the XCH
// constraints, the free net fluxes with the check of the net half, the free
// exchange fluxes with the check of the exchange half, and the completion.
// A stage returns false when its message stops the step.
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxcstr.h"
#include "flxdata/flxcstrs.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxeq.h"
#include "flxdata/flxeqs.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxfflx.h"
#include "flxdata/flxfree.h"
#include "flxdata/flxnflx.h"
#include "flxdata/flxxflx.h"
#include "lapack_addon/incRank.h"
#include "misc/check.h"
#include "qnyutil/sparsematrix.h"
#include "stlAddOn/stlinlines.h"
#include "string_gpp/decimal.h"

namespace {

// A name list as stlPrint writes it.
String listText(const std::vector<String>& names) {
  std::ostringstream os;
  stlPrint(os, names);
  return String(os.str().c_str());
}

void zeroRow(LaGenMatDouble& m, int row) {
  for (int j = 0; j < m.size(1); ++j) m(row, j) = 0.0;
}

// Row of E that fixes column j alone: the first row with exactly one element
// different from 0, that element in column j; -1 when there is none.
long scanFixingRow(const LaGenMatDouble& E, long j) {
  for (int i = 0; i < E.size(0); ++i) {
    int count = 0;
    bool inColumn = false;
    for (int c = 0; c < E.size(1); ++c) {
      if (E(i, c) != 0.0) {
        ++count;
        if (c == j) inColumn = true;
      }
    }
    if (count == 1 && inColumn) return i;
  }
  return -1;
}

}  // namespace

// ---- Equality system ---------------------------------------------------------

// What the stages of one run of the equality step share: the rank-test state
// of the rows accepted so far with the candidate row (set back to 0 after every
// test), the next row of E, the counts of accepted net and exchange rows, and
// the column of every flux name and the input and output flux names, looked up
// instead of searched.
struct MMFdbData::EqualBuild {
  long n = 0;
  int twoN = 0;
  int r = 0;
  long netCount = 0;
  long xchCount = 0;
  std::map<String, int> column;
  std::set<String> inputs;
  std::set<String> outputs;

  LaGenMatDouble candidate;
  LaGenMatDouble erg;
  LaGenMatDouble perm;
  long rank = 0;

  // flag 0 adds an independent row, flag 1 only tests it.
  bool test(int flag) {
    const bool independent = incRankTest(candidate, erg, rank, perm, flag, 'C');
    candidate = 0.0;
    return independent;
  }
  // The column of net flux name, -1 for an unknown name.
  int columnOf(const String& name) const {
    const std::map<String, int>::const_iterator it = column.find(name);
    return it == column.end() ? -1 : it->second;
  }
};

// Fills the equality system, the free-flux bounds, steps and weights, the index sets
// and the input and output metabolite names.
// Sets: fluxEqualConstrMatr, fluxEqualConstrVect, fluxEqualConstrNameVect, fluxStochiometrieMatr,
// redundant_Stochiometries, fluxNetLowVect, fluxNetHighVect, fluxNetStepVect, fluxXchLowVect,
// fluxXchHighVect, fluxXchStepVect, fluxFreeDim, fluxEdWeightVect, inputMetaNameVect,
// outputMetaNameVect, indicesOfNetFreeFluxesAsSet, indicesOfNetConstraintFluxesAsSet,
// indicesOfXchFreeFluxesAsSet, indicesOfXchConstraintFluxesAsSet, noOfStochiometries.
void MMFdbData::parse_fluxEqualConstrMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.fluxEqualConstrMatr) return;
  if (!allreadyParsed.metaNameVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect || !allreadyParsed.fluxNameVect ||
      !allreadyParsed.inputFluxes || !allreadyParsed.outputFluxes || !allreadyParsed.intraFluxes ||
      !allreadyParsed.fluxMeasMatr || !allreadyParsed.options) {
    return;
  }

  EqualBuild b;
  startEqualSystem(b);
  addBalanceRows(flx, b);
  if (_options_matlabForFluxEqConstrMatr == 1) keepStochiometry(flx);
  bool complete = addInputOutputRows(flx, b, err) &&
                  addConstraintRows(flx.netFluxes().constraints(), true, b, err) &&
                  addConstraintRows(flx.xchFluxes().constraints(), false, b, err);
  if (complete) {
    sizeFreeFluxBounds(flx);
    complete = addFreeRows(flx.netFluxes().free(), true, b, err) && checkNetHalf(b, err) &&
               addFreeRows(flx.xchFluxes().free(), false, b, err) && checkXchHalf(b, err);
  }
  // The sparse form follows E also when a message stopped the step.
  _fluxEqualConstrMatrSparse = QNY_SparseMatrix(_fluxEqualConstrMatr);
  if (complete) completeEqualSystem();
}

// ---- Set-up. The lists start empty, also when an earlier run of the step
// stopped on a message; E and e are 2n x 2n and 2n x 1 zeros.
void MMFdbData::startEqualSystem(EqualBuild& b) {
  _redundant_Stochiometries = 0;
  _noOfStochiometries = 0;
  _fluxEqualConstrNameVect.clear();
  _fluxEqualEquationsNameVect.clear();
  _fluxEdWeightVect.clear();
  _inputMetaNameVect.clear();
  _outputMetaNameVect.clear();
  _indicesOfNetFreeFluxesAsSet.clear();
  _indicesOfNetConstraintFluxesAsSet.clear();
  _indicesOfXchFreeFluxesAsSet.clear();
  _indicesOfXchConstraintFluxesAsSet.clear();
  _fixingRowOfFlux.clear();

  b.n = static_cast<long>(_fluxNameVect.size());
  b.twoN = static_cast<int>(2 * b.n);
  for (int j = 0; j < b.twoN / 2; ++j)
    b.column.emplace(_fluxNameVect[static_cast<std::size_t>(j)], j);
  b.inputs.insert(_inputFluxes.begin(), _inputFluxes.end());
  b.outputs.insert(_outputFluxes.begin(), _outputFluxes.end());

  _fluxEqualConstrMatr.resize(b.twoN, b.twoN);
  _fluxEqualConstrVect.resize(b.twoN);
  b.candidate.resize(1, b.twoN);
  incRankTest(b.candidate, b.erg, b.rank, b.perm, 0, 'I');
}

// ---- Steady-state balance of every inner metabolite. A dependent balance is
// left out: its row is cleared and the next balance overwrites it.
void MMFdbData::addBalanceRows(FLXData& flx, EqualBuild& b) {
  LaGenMatDouble& E = _fluxEqualConstrMatr;
  const FLXEquations& equations = flx.equations();
  const int noOfEquations = equations.noOfEquations();
  for (const String& meta : _metaNameVect) {
    for (int j = 0; j < noOfEquations; ++j) {
      const FLXEquation& eq = equations.equation(j);
      const int a = eq.eductNamesContains(meta);
      if (a != 0) {
        E(b.r, j) += -a;
        b.candidate(0, j) += -a;
      }
      const int p = eq.productNamesContains(meta);
      if (p != 0) {
        E(b.r, j) += p;
        b.candidate(0, j) += p;
      }
    }
    // Without fluxes there is no column, and no balance can be independent.
    if (b.twoN > 0 && b.test(0)) {
      ++b.netCount;
      ++b.r;
      _fluxEqualConstrNameVect.push_back(String("Stochiometric for ") + meta);
      ++_noOfStochiometries;
    } else {
      zeroRow(E, b.r);
      ++_redundant_Stochiometries;
    }
  }
}

// Under the MATLAB option: the equation names, and the accepted balances over
// the net columns (no accepted balance leaves the block empty).
void MMFdbData::keepStochiometry(FLXData& flx) {
  const FLXEquations& equations = flx.equations();
  const int noOfEquations = equations.noOfEquations();
  for (int j = 0; j < noOfEquations; ++j) {
    _fluxEqualEquationsNameVect.push_back(equations.equation(j).equationName());
  }
  if (_noOfStochiometries > 0) {
    _fluxStochiometrieMatr.resize(static_cast<int>(_noOfStochiometries), noOfEquations);
    for (int i = 0; i < _noOfStochiometries; ++i) {
      for (int j = 0; j < noOfEquations; ++j) {
        _fluxStochiometrieMatr(i, j) = _fluxEqualConstrMatr(i, j);
      }
    }
  } else {
    _fluxStochiometrieMatr.resize(0, 0);
  }
}

// One row x_j = 0 over exchange column n + j; false when it is dependent. A
// full system leaves no room for a further row: such a row is dependent.
bool MMFdbData::addXchZeroRow(long j, EqualBuild& b) {
  if (b.r >= b.twoN) return false;
  const int col = static_cast<int>(b.n + j);
  _fluxEqualConstrMatr(b.r, col) = 1.0;
  b.candidate(0, col) = 1.0;
  return b.test(0);
}

// ---- Exchange fluxes of the input and output fluxes are 0.
bool MMFdbData::addInputOutputRows(FLXData& flx, EqualBuild& b, FLXError& err) {
  const FLXEquations& equations = flx.equations();
  for (int j = 0; j < equations.noOfEquations(); ++j) {
    const String& fluxName = _fluxNameVect[static_cast<std::size_t>(j)];
    const FLXEquation& eq = equations.equation(j);
    if (b.inputs.count(fluxName)) {
      if (!addXchZeroRow(j, b)) {
        err.prependErrorText("\nLinear dependent input flux!");
        return false;
      }
      _fluxEqualConstrNameVect.push_back(String("InputFlux ") + fluxName + " xch = 0");
      ++b.r;
      ++b.xchCount;
      _inputMetaNameVect.push_back(eq.eductName(0));
    }
    if (b.outputs.count(fluxName)) {
      if (!addXchZeroRow(j, b)) {
        err.prependErrorText("\nLinear dependent output flux!");
        return false;
      }
      _fluxEqualConstrNameVect.push_back(String("OutputFlux ") + fluxName + " xch = 0");
      ++b.r;
      ++b.xchCount;
      _outputMetaNameVect.push_back(eq.productName(0));
    }
  }
  if (_options_matlabForFluxEqConstrMatr == 1)
    _feqmWriter.write(_fluxEqualConstrMatr, FeqmWriter::kStoch);
  return true;
}

// ---- Net (net true) or exchange equality constraints, one row each, over the
// net or the exchange columns. A redundant constraint is reported, keeps its
// row and uses it up. The texts of the two halves differ where marked, as the
// system has always written them.
bool MMFdbData::addConstraintRows(const FLXConstraints& constraints, bool net, EqualBuild& b,
                                  FLXError& err) {
  const char* block = net ? "NETFLUXES" : "XCHFLUXES";
  const int offset = net ? 0 : static_cast<int>(b.n);
  std::set<long>& indices =
      net ? _indicesOfNetConstraintFluxesAsSet : _indicesOfXchConstraintFluxesAsSet;
  long& count = net ? b.netCount : b.xchCount;

  const int noOfConstraints = constraints.noOfConstraints();
  int c = 0;
  for (; c < noOfConstraints && b.r < b.twoN; ++c) {
    const FLXConstraint& cons = constraints.constraint(c);
    for (int i = 0; i < cons.noOfFluxes(); ++i) {
      const int k = b.columnOf(cons.flux(i));
      if (k < 0) {
        err.prependErrorText(String("\nIn ") + block + ".CONSTRAINTS." + cons.constraintName() +
                             " an unknown flux '" + cons.flux(i) + "' is used.");
        return false;
      }
      const int col = offset + k;
      _fluxEqualConstrMatr(b.r, col) += cons.factor(i);
      b.candidate(0, col) += cons.factor(i);
      if (cons.noOfFluxes() == 1) indices.insert(col);
    }
    _fluxEqualConstrVect(b.r) = cons.value();
    _fluxEqualConstrNameVect.push_back(cons.constraintName());
    if (b.test(0)) {
      ++count;
    } else {
      // Differs on purpose: the exchange text has no blank before "is".
      err.prependErrorText(
          String("\nIn ") + block + ".CONSTRAINTS " + cons.constraintName() +
          (net ? " is a redundant net equality." : "is a redundant xch equality."));
    }
    ++b.r;
  }
  if (_options_matlabForFluxEqConstrMatr == 1) {
    _feqmWriter.write(_fluxEqualConstrMatr, net ? FeqmWriter::kNetEqu : FeqmWriter::kXchEqu);
  }
  if (c < noOfConstraints) {
    // Differs on purpose: only the exchange text starts on a new line.
    err.prependErrorText(String(net ? "" : "\n") + block +
                         ".CONSTRAINTS: There are too many equality constraints in the system, "
                         "strip off " +
                         decimalText(noOfConstraints - c) + " of them");
    return false;
  }
  return true;
}

// ---- Free fluxes, net entries first; each with its bounds, step and weight.
// The bound, step and weight vectors of both halves, zeros.
void MMFdbData::sizeFreeFluxBounds(FLXData& flx) {
  const int a = flx.netFluxes().free().noOfFree();
  const int b = flx.xchFluxes().free().noOfFree();
  _fluxNetLowVect.resize(a);
  _fluxNetHighVect.resize(a);
  _fluxNetStepVect.resize(a);
  _fluxXchLowVect.resize(b);
  _fluxXchHighVect.resize(b);
  _fluxXchStepVect.resize(b);
  _fluxFreeDim = a + b;
}

// One half of the free entries; false when a message stopped the step.
bool MMFdbData::addFreeRows(const FLXFree& free, bool net, EqualBuild& b, FLXError& err) {
  const char* block = net ? "NETFLUXES" : "XCHFLUXES";
  const char* entry = net ? "NETFLUX" : "XCHFLUX";
  LaVectorDouble& low = net ? _fluxNetLowVect : _fluxXchLowVect;
  LaVectorDouble& high = net ? _fluxNetHighVect : _fluxXchHighVect;
  LaVectorDouble& step = net ? _fluxNetStepVect : _fluxXchStepVect;
  std::set<long>& indices = net ? _indicesOfNetFreeFluxesAsSet : _indicesOfXchFreeFluxesAsSet;
  long& count = net ? b.netCount : b.xchCount;

  const int noOfFree = free.noOfFree();
  int q = 0;
  for (; q < noOfFree && b.r < b.twoN; ++q) {
    const FLXFreeFlux& f = free.freeFlux(q);
    const int k = b.columnOf(f.variableName());
    if (k < 0) {
      err.prependErrorText(String("\n") + block + ".FREE in " + f.freeFluxName() +
                           " uses unknown flux '" + f.variableName() + "'.");
      return false;
    }
    const int col = net ? k : static_cast<int>(b.n) + k;
    _fluxEqualConstrMatr(b.r, col) = 1.0;
    b.candidate(0, col) = 1.0;
    _fluxEqualConstrVect(b.r) = f.value();
    _fluxEqualConstrNameVect.push_back(f.freeFluxName());
    _fluxEdWeightVect.push_back(f.edWeight());
    indices.insert(col);

    const double lower = f.lowerBound();
    const double upper = f.upperBound();
    if (lower > upper) {
      err.prependErrorText(String("\n") + entry + ".FREE." + f.variableName() +
                           ": Simulation lower bound > Simulation upper bound.");
      return false;
    }
    double width = f.step();
    if (f.stepFlag() == 1) {
      if (f.step() > upper - lower) {
        err.prependErrorText(String("\n") + entry + ".FREE." + f.variableName() +
                             ": Simulation Stepsize to big!.");
        return false;
      }
    } else if (f.stepFlag() == 2) {
      // One step gives an infinite width, or NaN over equal bounds.
      width = (upper - lower) / static_cast<double>(f.noOfSteps() - 1);
    }
    low(q) = lower;
    high(q) = upper;
    step(q) = width;

    if (b.test(0)) {
      ++count;
    } else {
      err.prependErrorText(String("\n") + block + ".FREE " + f.freeFluxName() +
                           (net ? " is redundant free net flux." : " is redundant free xch flux."));
    }
    ++b.r;
  }
  if (q < noOfFree) {
    err.prependErrorText(String("\n") + block +
                         ".FREE: There are too many free fluxes given in the system, strip off " +
                         decimalText(noOfFree - q) + " of them");
    return false;
  }
  return true;
}

// ---- Completeness of the net half: too many net rows stop the step; missing
// ones are reported with the fluxes that could be set free, and the step goes
// on.
bool MMFdbData::checkNetHalf(EqualBuild& b, FLXError& err) {
  const long n = b.n;
  const long d = b.netCount - n;
  if (d > 0) {
    err.prependErrorText(
        String("\nNETFLUXES.FREE There are too many net fluxes in the system, strip off ") +
        decimalText(d) + " of them");
    return false;
  }
  if (d < 0) {
    const long k = -d;
    err.prependErrorText(String("\nNETFLUXES.FREE ") + decimalText(k) + " net " +
                         (k == 1 ? "flux is" : "fluxes are") + " absent.");
    const std::vector<long> measured = measuredFluxIdxs();
    std::vector<String> measuredList;
    for (long j : measured) {
      b.candidate(0, static_cast<int>(j)) = 1.0;
      if (b.test(1)) measuredList.push_back(fluxNameNetXchByIndex(j) + "_measured");
    }
    if (!measuredList.empty()) {
      err.prependErrorText(String("\nSuggested measured net-fluxes:\n") + listText(measuredList));
      err.prependErrorText(
          "\nNETFLUXES.FREE Choose all suggested net fluxes ending with 'measured'. This is a "
          "reasonable choise to get more information.\nFor these fluxes set it F or C in the "
          "FLUXES section of your FTBL-file.");
    }
    std::vector<String> otherList;
    for (long j = 0; j < n; ++j) {
      // measured is ascending (measuredFluxIdxs).
      if (_indicesOfNetFreeFluxesAsSet.count(j) || _indicesOfNetConstraintFluxesAsSet.count(j) ||
          std::binary_search(measured.begin(), measured.end(), j)) {
        continue;
      }
      b.candidate(0, static_cast<int>(j)) = 1.0;
      if (b.test(1)) otherList.push_back(fluxNameNetXchByIndex(j));
    }
    if (!otherList.empty()) {
      err.prependErrorText(String("\nSuggested net-fluxes:\n") + listText(otherList));
      err.prependErrorText(
          "\nNETFLUXES.FREE Choose ONE of the listed suggested net-fluxes.\nFor these fluxes set "
          "it F or C in the FLUXES section of your FTBL-file.");
    }
  }
  return true;
}

// ---- Completeness of the exchange half: too many exchange rows stop the
// step, and so do missing ones when no exchange flux could be set free;
// otherwise the missing ones are reported with the candidates and the step
// goes on.
bool MMFdbData::checkXchHalf(EqualBuild& b, FLXError& err) {
  const long n = b.n;
  const long d = b.xchCount - n;
  if (d > 0) {
    err.prependErrorText(
        String("\nXCHFLUXES.FREE There are too many xch fluxes in the system, strip off ") +
        decimalText(d) + " of them");
    return false;
  }
  if (d < 0) {
    const long k = -d;
    err.prependErrorText(String("\nXCHFLUXES.FREE ") + decimalText(k) + " xch " +
                         (k == 1 ? "flux is" : "fluxes are") + " absent.");
    std::vector<String> xchList;
    for (long j = n; j < 2 * n; ++j) {
      if (_indicesOfXchFreeFluxesAsSet.count(j) || _indicesOfXchConstraintFluxesAsSet.count(j)) {
        continue;
      }
      b.candidate(0, static_cast<int>(j)) = 1.0;
      if (b.test(1)) xchList.push_back(fluxNameNetXchByIndex(j));
    }
    if (xchList.empty()) {
      err.prependErrorText(
          "\nXCHFLUXES.FREE There are too many free fluxes in the system. First of all strip "
          "off redundant xch free fluxes!");
      return false;
    }
    err.prependErrorText(String("\nSuggested xch-fluxes:\n") + listText(xchList));
    err.prependErrorText(
        "\nXCHFLUXES.FREE Choose ALL of the listed suggested xch-fluxes.\nFor these fluxes set "
        "it "
        "F or C in the FLUXES section of your FTBL-file.");
  }
  return true;
}

// ---- Completion: the MATLAB file of the whole system, the fixing rows, the
// flags. The sparse form of E is already built.
void MMFdbData::completeEqualSystem() {
  _feqmWriter.write(_fluxEqualConstrMatrSparse, FeqmWriter::kWhole);

  // The fixing rows never change from here on; the queries read them here. The
  // sparse entries come row by row.
  const QNY_SparseMatrix& S = _fluxEqualConstrMatrSparse;
  _fixingRowOfFlux.assign(static_cast<std::size_t>(S.cols()), -1);
  for (QNY_LongWord k = 0; k < S.getNoOfElem();) {
    const QNY_Word row = S.getRowNo(k);
    QNY_LongWord end = k + 1;
    while (end < S.getNoOfElem() && S.getRowNo(end) == row) ++end;
    const std::size_t col = S.getColNo(k);
    if (end == k + 1 && _fixingRowOfFlux[col] < 0) _fixingRowOfFlux[col] = row;
    k = end;
  }

  allreadyParsed.fluxEqualConstrMatr = 1;
  allreadyParsed.fluxEqualConstrVect = 1;
  allreadyParsed.fluxEqualConstrNameVect = 1;
  allreadyParsed.fluxStochiometrieMatr = 1;
  allreadyParsed.redundant_Stochiometries = 1;
  allreadyParsed.fluxNetLowVect = 1;
  allreadyParsed.fluxNetHighVect = 1;
  allreadyParsed.fluxNetStepVect = 1;
  allreadyParsed.fluxXchLowVect = 1;
  allreadyParsed.fluxXchHighVect = 1;
  allreadyParsed.fluxXchStepVect = 1;
  allreadyParsed.fluxFreeDim = 1;
  allreadyParsed.fluxEdWeightVect = 1;
  allreadyParsed.inputMetaNameVect = 1;
  allreadyParsed.outputMetaNameVect = 1;
  allreadyParsed.indicesOfNetFreeFluxesAsSet = 1;
  allreadyParsed.indicesOfNetConstraintFluxesAsSet = 1;
  allreadyParsed.indicesOfXchFreeFluxesAsSet = 1;
  allreadyParsed.indicesOfXchConstraintFluxesAsSet = 1;
  allreadyParsed.noOfStochiometries = 1;
}

void MMFdbData::parse_fluxEqualConstrVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxEqualConstrNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxStochiometrieMatr(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxFreeDim(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_redundant_Stochiometries(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_noOfStochiometries(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_inputMetaNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_outputMetaNameVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfNetFreeFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfNetConstraintFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfXchFreeFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_indicesOfXchConstraintFluxesAsSet(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetLowVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetHighVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxNetStepVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchLowVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchHighVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxXchStepVect(FLXData& flx, FLXError& err) {
  parse_fluxEqualConstrMatr(flx, err);
}

void MMFdbData::parse_fluxEdWeightVect(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.fluxEdWeightVect) parse_fluxEqualConstrMatr(flx, err);
}

// ---- Queries on free and independent fluxes -------------------------------------

long MMFdbData::fluxIndexOfFreeFlux(long freeFluxIdx) const {
  // The condition text is printed when the check fails: keep it as written.
  // clang-format off
  FLUX_CHECK(0<=freeFluxIdx && freeFluxIdx<_fluxFreeDim);
  // clang-format on
  const int row = static_cast<int>(_fluxEqualConstrMatr.size(0) - _fluxFreeDim + freeFluxIdx);
  for (int c = 0; c < _fluxEqualConstrMatr.size(1); ++c) {
    if (_fluxEqualConstrMatr(row, c) != 0.0) return c;
  }
  return -1;
}

std::vector<long> MMFdbData::fluxIndicesOfFreeFluxes() const {
  std::vector<long> idxs;
  for (long k = 0; k < _fluxFreeDim; ++k) idxs.push_back(fluxIndexOfFreeFlux(k));
  return idxs;
}

long MMFdbData::flxEqConstrVectRowOfIndepFlux(long flxIdx) const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
  // The condition text is printed when the check fails: keep it as written.
  // clang-format off
  FLUX_CHECK(flxIdx >= 0 && flxIdx < _fluxNameVect.size()*2);
  // clang-format on
#pragma GCC diagnostic pop
  // After the equality step the fixing rows are known; before it, or for a
  // system set up by hand, E is scanned.
  if (allreadyParsed.fluxEqualConstrMatr &&
      _fixingRowOfFlux.size() == static_cast<std::size_t>(_fluxEqualConstrMatr.size(1))) {
    return _fixingRowOfFlux[static_cast<std::size_t>(flxIdx)];
  }
  return scanFixingRow(_fluxEqualConstrMatr, flxIdx);
}

std::vector<long> MMFdbData::flxEqConstrVectRowsOfIndepFlux(
    const std::vector<long>& flxIdxs) const {
  std::vector<long> rows;
  rows.reserve(flxIdxs.size());
  for (long j : flxIdxs) rows.push_back(flxEqConstrVectRowOfIndepFlux(j));
  return rows;
}

bool MMFdbData::isFluxDependent(long flxIdx) const {
  return flxEqConstrVectRowOfIndepFlux(flxIdx) < 0;
}

std::vector<long> MMFdbData::fluxIndicesOfIndependentFluxes() const {
  std::vector<long> idxs;
  const long noOfFluxes = 2 * static_cast<long>(_fluxNameVect.size());
  for (long j = 0; j < noOfFluxes; ++j) {
    if (!isFluxDependent(j)) idxs.push_back(j);
  }
  return idxs;
}

std::vector<long> MMFdbData::fluxIndicesOfIndependentConstrainedFluxes() const {
  const std::vector<long> freeIdxs = fluxIndicesOfFreeFluxes();
  std::vector<long> idxs;
  for (long j : fluxIndicesOfIndependentFluxes()) {
    if (stlIndex(freeIdxs, j) < 0) idxs.push_back(j);
  }
  return idxs;
}

LaVectorDouble MMFdbData::getFreeFluxes_of_FluxEqualConstrVect() const {
  const int size = _fluxEqualConstrVect.size();
  FLUX_CHECK(_fluxFreeDim <= size);
  LaVectorDouble values(static_cast<int>(_fluxFreeDim));
  for (int k = 0; k < _fluxFreeDim; ++k) {
    values(k) = _fluxEqualConstrVect(size - static_cast<int>(_fluxFreeDim) + k);
  }
  return values;
}

std::vector<String> MMFdbData::getFreeFluxNames() const {
  const long size = _fluxEqualConstrVect.size();
  FLUX_CHECK(_fluxFreeDim <= size && size <= static_cast<long>(_fluxEqualConstrNameVect.size()));
  std::vector<String> names;
  for (long i = size - _fluxFreeDim; i < size; ++i) {
    names.push_back(_fluxEqualConstrNameVect[static_cast<std::size_t>(i)]);
  }
  return names;
}

LaVectorDouble MMFdbData::getIndepFluxes_of_FluxEqualConstrVect_by_Index(
    const std::vector<long>& flxIdxs) const {
  const std::vector<long> rows = flxEqConstrVectRowsOfIndepFlux(flxIdxs);
  LaVectorDouble values(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FLUX_CHECK(rows[i] >= 0 && "flux index without a fixing row");
    values(static_cast<int>(i)) = _fluxEqualConstrVect(static_cast<int>(rows[i]));
  }
  return values;
}

LaVectorDouble MMFdbData::calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(
    LaVectorDouble newFreeVal, FLXError& err, std::vector<long> flxIdxs) const {
  LaVectorDouble rhs = _fluxEqualConstrVect;
  if (flxIdxs.empty()) flxIdxs = fluxIndicesOfFreeFluxes();
  const std::vector<long> rows = flxEqConstrVectRowsOfIndepFlux(flxIdxs);
  if (rows.size() != static_cast<std::size_t>(newFreeVal.size())) {
    err.prependErrorText(
        "calculate_Modified_FreeFluxes_in_FluxEqualConstrVect: dim(newFreeVal) != _fluxFreeDim");
    return rhs;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FLUX_CHECK(rows[i] >= 0 && "flux index without a fixing row");
    rhs(static_cast<int>(rows[i])) = newFreeVal(static_cast<int>(i));
  }
  return rhs;
}

String MMFdbData::netXchFluxName(long idx) const {
  const long n = static_cast<long>(_fluxNameVect.size());
  FLUX_CHECK(0 <= idx && idx < 2 * n && "Index idx is out of Range of fluxes");
  if (idx < n) return _fluxNameVect[static_cast<std::size_t>(idx)] + "_net";
  return _fluxNameVect[static_cast<std::size_t>(idx - n)] + "_xch";
}

// ---- Helpers without callers in the programs --------------------------------------

LaVectorDouble MMFdbData::generate_Modified_FreeFluxes_by_indexVect(
    const LaVectorDouble& newFreeVal, const std::vector<long>& flxIdxs, FLXError& /*err*/) const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
  FLUX_CHECK(newFreeVal.size() == flxIdxs.size());
#pragma GCC diagnostic pop
  LaVectorDouble values = getFreeFluxes_of_FluxEqualConstrVect();
  const std::vector<long> freeIdxs = fluxIndicesOfFreeFluxes();
  for (std::size_t k = 0; k < freeIdxs.size(); ++k) {
    const int c = stlIndex(flxIdxs, freeIdxs[k]);
    if (c >= 0) values(static_cast<int>(k)) = newFreeVal(c);
  }
  return values;
}

LaVectorDouble MMFdbData::get_FreeFluxes_by_indexVect(const std::vector<long>& flxIdxs) const {
  const long numOfFluxes = 2 * static_cast<long>(_fluxNameVect.size());
  const std::vector<long> freeIdxs = fluxIndicesOfFreeFluxes();
  const LaVectorDouble freeValues = getFreeFluxes_of_FluxEqualConstrVect();
  // Indices that are not free keep 0.
  LaVectorDouble values(static_cast<int>(flxIdxs.size()));
  values = 0.0;
  for (std::size_t i = 0; i < flxIdxs.size(); ++i) {
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(0 <= flxIdxs[i] && flxIdxs[i]<numOfFluxes);
    // clang-format on
    const int k = stlIndex(freeIdxs, flxIdxs[i]);
    if (k >= 0) values(static_cast<int>(i)) = freeValues(k);
  }
  return values;
}

std::set<long> MMFdbData::getIndicesOfFreeFluxesAsSet() const {
  std::set<long> s = _indicesOfNetFreeFluxesAsSet;
  s.insert(_indicesOfXchFreeFluxesAsSet.begin(), _indicesOfXchFreeFluxesAsSet.end());
  return s;
}

std::set<long> MMFdbData::getIndicesOfConstraintFluxesAsSet() const {
  std::set<long> s = _indicesOfNetConstraintFluxesAsSet;
  s.insert(_indicesOfXchConstraintFluxesAsSet.begin(), _indicesOfXchConstraintFluxesAsSet.end());
  return s;
}

std::set<long> MMFdbData::getIndicesOfIndependentFluxesAsSet() const {
  std::set<long> s = getIndicesOfFreeFluxesAsSet();
  const std::set<long> c = getIndicesOfConstraintFluxesAsSet();
  s.insert(c.begin(), c.end());
  return s;
}

std::set<long> MMFdbData::getIndicesOfDependentFluxesAsSet() const {
  const std::set<long> indep = getIndicesOfIndependentFluxesAsSet();
  std::set<long> s;
  const long noOfFluxes = 2 * static_cast<long>(_fluxNameVect.size());
  for (long j = 0; j < noOfFluxes; ++j) {
    if (!indep.count(j)) s.insert(j);
  }
  return s;
}

bool MMFdbData::isInEqualConstrSimpleBorder(long inEqCIdx, long& col, double& val) {
  FLUX_CHECK(0 <= inEqCIdx && inEqCIdx < _fluxInequalConstrMatr.rows() &&
             "inEqCIdx is out of bounds");
  int count = 0;
  for (QNY_Word j = 0; j < _fluxInequalConstrMatr.cols(); ++j) {
    if (_fluxInequalConstrMatr.contains(static_cast<QNY_Word>(inEqCIdx), j)) {
      val = _fluxInequalConstrMatr.getVal();
      col = j;
      ++count;
    }
  }
  return count == 1;
}

std::vector<String> MMFdbData::getFreeInputFluxNames(int flag) const {
  const std::vector<long> idxs =
      flag ? fluxIndicesOfFreeFluxes() : fluxIndicesOfIndependentFluxes();
  std::cout << "MMFdbData::getFreeInputFluxNames:\n";
  stlPrint(std::cout, idxs);
  const long n = static_cast<long>(_fluxNameVect.size());
  std::vector<String> names;
  for (long j : idxs) {
    if (j < 0 || j >= n) continue;
    const String& name = _fluxNameVect[static_cast<std::size_t>(j)];
    if (stlIndex(_inputFluxes, name) >= 0) names.push_back(name);
  }
  return names;
}

String MMFdbData::getProductMetaOfInputFlux(const String& flux) const {
  if (stlIndex(_inputFluxes, flux) < 0) return String();
  const long plane = stlIndex(_fluxNameVect, flux);
  if (plane < 0) return String();
  for (QNY_LongWord k = 0; k < _isoInputTrans3DMatr.getNoOfElem(); ++k) {
    if (_isoInputTrans3DMatr.getPlaneNo(k) == plane) {
      return isoFractVectMetaName(_isoInputTrans3DMatr.getRowNo(k));
    }
  }
  return String();
}

std::vector<String> MMFdbData::edFreeInputFluxNames(FLXError& err, int flag) const {
  // The input fluxes grouped by the metabolite they feed (mix groups).
  std::map<String, std::vector<String>> groups;
  for (const String& flux : _inputFluxes) {
    const String meta = getProductMetaOfInputFlux(flux);
    if (meta.length() > 0) groups[meta].push_back(flux);
  }
  const std::vector<String> freeNames = getFreeInputFluxNames(flag);
  std::vector<String> names;
  for (const auto& group : groups) {
    bool hasDependent = false;
    std::vector<String> freeMembers;
    for (const String& flux : group.second) {
      const long j = stlIndex(_fluxNameVect, flux);
      if (j >= 0 && isFluxDependent(j)) hasDependent = true;
      if (stlIndex(freeNames, flux) >= 0) freeMembers.push_back(flux);
    }
    if (hasDependent) {
      names.insert(names.end(), freeMembers.begin(), freeMembers.end());
    } else if (freeMembers.size() > 1) {
      String text = "FdbData:edFreeInputFluxNames:";
      text += "You have no dependent mixture input flux in the input mix group: ";
      for (const String& flux : group.second) text += String(" ") + flux;
      text += ". Reformulate your network to have on dependent input flux in this mix group.";
      err.prependErrorText(text);
    }
  }
  return names;
}

LaVectorDouble MMFdbData::calculate_Modified_FreeInputFluxes_in_FluxEqualConstrVect(
    LaVectorDouble /*newFreeVal*/, FLXError& /*err*/) const {
  return LaVectorDouble();
}

LaVectorDouble MMFdbData::getFreeInputFluxes_of_FluxEqualConstrVect() const {
  return LaVectorDouble();
}
