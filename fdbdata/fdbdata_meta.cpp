// Parse steps of the metabolite lists, atom counts, pool sizes and atom
// fractions; of the flux names, value vectors and flux classes; and of the
// inequality system.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "fdbdata/sortedindex.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "misc/check.h"
#include "qnyutil/qnytypes.h"
#include "string_gpp/decimal.h"

namespace {

// A metabolite of more atoms would have more isotopomers than a 16-bit
// sparse index can number.
const long kMaxAtomsPerMetabolite = 15;

// The atom offsets of a list: 0, c0, c0 + c1, ..., the total.
std::vector<long> offsetsOf(const std::vector<long>& counts) {
  std::vector<long> offsets(1, 0L);
  long s = 0;
  for (long c : counts) {
    s += c;
    offsets.push_back(s);
  }
  return offsets;
}

long sumOf(const std::vector<long>& counts) {
  long s = 0;
  for (long c : counts) s += c;
  return s;
}

// The atom number of a label variable such as "Glc#2": the decimal integer
// right after its first "#", an optional sign and digits (0 when there are
// none). Large numbers saturate, they are refused by the caller anyway.
long labelAtomNumber(const String& variableName) {
  const int hash = variableName.index('#');
  if (hash < 0) return 0;
  int i = hash + 1;
  long sign = 1;
  if (i < variableName.length() && (variableName[i] == '+' || variableName[i] == '-')) {
    if (variableName[i] == '-') sign = -1;
    ++i;
  }
  long number = 0;
  for (; i < variableName.length(); ++i) {
    const char c = variableName[i];
    if (c < '0' || c > '9') break;
    if (number < 1000000000L) number = number * 10 + (c - '0');
  }
  return sign * number;
}

// Fills the atom fraction vector of one metabolite list from the labels of
// the SIMULATION blocks of the POOLS section. Returns false after a message.
bool fillAtomFractions(const std::vector<String>& names, const std::vector<long>& counts,
                       const FLXPools& pools, LaVectorDouble& fract, FLXError& err) {
  FLUX_CHECK(names.size() == counts.size());
  fract.resize(static_cast<int>(sumOf(counts)));
  long offset = 0;
  for (std::size_t m = 0; m < names.size(); ++m) {
    for (int p = 0; p < pools.noOfMetabolites(); ++p) {
      const FLXMetabolite& meta = pools.metabolite(p);
      if (meta.name() != names[m] || !meta.simulation().hasLabels()) continue;
      const FLXLabels& labels = meta.simulation().labels();
      for (int l = 0; l < labels.noOfLabels(); ++l) {
        const FLXLabel& label = labels.label(l);
        const long a = labelAtomNumber(label.variableName()) - 1;
        const double v = label.value();
        if (!(v >= 0.0 && v <= 1.0)) {
          err.prependErrorText("Label " + label.variableName() + " in Metabolitepool " + names[m] +
                               " must be in interval [0,1].");
          return false;
        }
        // The atom number must lie in the metabolite's own block.
        if (a < 0 || a >= counts[m]) {
          err.prependErrorText("Label " + label.variableName() + " in Metabolitepool " + names[m] +
                               " must name an atom in interval [1," + decimalText(counts[m]) +
                               "].");
          return false;
        }
        fract(static_cast<int>(offset + a)) = v;
      }
    }
    offset += counts[m];
  }
  return true;
}

// The number of isotopomers of a list: 2^k for each metabolite of k atoms.
long isotopomerCount(const std::vector<long>& counts) {
  long total = 0;
  for (long c : counts) total += 1L << c;
  return total;
}

}  // namespace

// ---- Model size ----------------------------------------------------------------

bool MMFdbData::checkSparseDim(long dim, const String& what, FLXError& err) {
  if (dim <= QNY_MaxWord) return true;
  err.prependErrorText("Model too large: " + what + " " + decimalText(dim) +
                       " exceeds the sparse index limit " + decimalText(QNY_MaxWord) + ".");
  return false;
}

// ---- Metabolites and atoms ---------------------------------------------------

// Fills the sorted inner, input and output metabolite lists.
// Sets: metaNameVect, metaInputNameVect, metaOutputNameVect.
void MMFdbData::parse_metaNameVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.metaNameVect) return;

  // Educts and products with a non-empty atom string, sorted by the String
  // comparison (signed 8-bit characters).
  std::set<String> educts;
  std::set<String> products;
  const FLXEquations& eqs = flx.equations();
  for (int r = 0; r < eqs.noOfEquations(); ++r) {
    const FLXEquation& eq = eqs.equation(r);
    if (eq.noOfEductAtoms() != eq.noOfEductNames()) {
      err.prependErrorText("In equation " + eq.equationName() +
                           " number of educt molecules != number of educts");
      return;
    }
    if (eq.noOfProductAtoms() != eq.noOfProductNames()) {
      err.prependErrorText("In equation " + eq.equationName() +
                           " number of product molecules != number of products");
      return;
    }
    for (int i = 0; i < eq.noOfEductNames(); ++i) {
      if (eq.eductAtom(i).length() > 0) educts.insert(eq.eductName(i));
    }
    for (int i = 0; i < eq.noOfProductNames(); ++i) {
      if (eq.productAtom(i).length() > 0) products.insert(eq.productName(i));
    }
  }

  _metaNameVect.clear();
  _metaInputNameVect.clear();
  _metaOutputNameVect.clear();
  for (const String& name : educts) {
    if (products.count(name)) {
      _metaNameVect.push_back(name);
    } else {
      _metaInputNameVect.push_back(name);
    }
  }
  for (const String& name : products) {
    if (!educts.count(name)) _metaOutputNameVect.push_back(name);
  }

  allreadyParsed.metaNameVect = 1;
  allreadyParsed.metaInputNameVect = 1;
  allreadyParsed.metaOutputNameVect = 1;
}

void MMFdbData::parse_metaInputNameVect(FLXData& flx, FLXError& err) {
  parse_metaNameVect(flx, err);
}

void MMFdbData::parse_metaOutputNameVect(FLXData& flx, FLXError& err) {
  parse_metaNameVect(flx, err);
}

// Fills the atom counts of the three lists. The first occurrence with atoms
// fixes a metabolite's count; a metabolite seen only with the bare "#" keeps 0.
// Sets: metaNoOfAtomsVect, metaInputNoOfAtomsVect, metaOutputNoOfAtomsVect.
void MMFdbData::parse_metaNoOfAtomsVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.metaNoOfAtomsVect) return;
  if (!allreadyParsed.metaNameVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect) {
    return;
  }

  _metaNoOfAtomsVect.assign(_metaNameVect.size(), 0L);
  _metaInputNoOfAtomsVect.assign(_metaInputNameVect.size(), 0L);
  _metaOutputNoOfAtomsVect.assign(_metaOutputNameVect.size(), 0L);

  const FLXEquations& eqs = flx.equations();
  for (int r = 0; r < eqs.noOfEquations(); ++r) {
    const FLXEquation& eq = eqs.equation(r);
    const int noOfEducts = eq.noOfEductNames();
    const int noOfOccurrences = noOfEducts + eq.noOfProductNames();
    for (int o = 0; o < noOfOccurrences; ++o) {
      const bool isProduct = o >= noOfEducts;
      const String name = isProduct ? eq.productName(o - noOfEducts) : eq.eductName(o);
      const String atoms = isProduct ? eq.productAtom(o - noOfEducts) : eq.eductAtom(o);

      // An occurrence needs at least the "#"; without it the count would be -1.
      if (atoms.length() == 0) {
        err.prependErrorText("In equation " + eq.equationName() + " metabolite " + name +
                             " has an empty atom string.");
        return;
      }
      const long c = atoms.length() - 1;

      if (c != 0) {
        std::vector<long>* counts = &_metaNoOfAtomsVect;
        long k = sortedIndex(_metaNameVect, name);
        if (k < 0) {
          counts = &_metaInputNoOfAtomsVect;
          k = sortedIndex(_metaInputNameVect, name);
        }
        if (k < 0) {
          counts = &_metaOutputNoOfAtomsVect;
          k = sortedIndex(_metaOutputNameVect, name);
        }
        if (k < 0) {
          err.prependErrorText("PARSER CONSITENZ ERROR: parse_NoOfAtoms: " + name +
                               "wasn't found in NameVects !!");
          return;
        }
        long& stored = (*counts)[k];
        if (stored == 0) {
          // The count a metabolite keeps; a conflict with an earlier count is
          // reported as such.
          if (c > kMaxAtomsPerMetabolite) {
            err.prependErrorText("In equation " + eq.equationName() + " metabolite " + name +
                                 " has " + decimalText(c) + " c-atoms, but at most " +
                                 decimalText(kMaxAtomsPerMetabolite) + " are possible.");
            return;
          }
          stored = c;
        } else if (stored != c) {
          err.prependErrorText("In equation " + eq.equationName() + " educt metabolite " + name +
                               " has c-atom-size " + decimalText(c) + " while it has been set to " +
                               decimalText(stored) + " before.");
          return;
        }
      } else if (isProduct && (sortedIndex(_metaNameVect, name) >= 0 ||
                               sortedIndex(_metaInputNameVect, name) >= 0 ||
                               sortedIndex(_metaOutputNameVect, name) >= 0)) {
        err.prependErrorText("In Equation " + eq.equationName() + " metabolite " + name +
                             " has zero c-atoms, but it has non-zero c-atoms in another "
                             "equation.");
        return;
      }
    }
  }

  // Isotopomers are numbered by 16-bit sparse indices, each list on its own.
  if (!checkSparseDim(isotopomerCount(_metaNoOfAtomsVect),
                      "number of isotopomers of the inner metabolites", err) ||
      !checkSparseDim(isotopomerCount(_metaInputNoOfAtomsVect),
                      "number of isotopomers of the input metabolites", err) ||
      !checkSparseDim(isotopomerCount(_metaOutputNoOfAtomsVect),
                      "number of isotopomers of the output metabolites", err)) {
    return;
  }

  allreadyParsed.metaNoOfAtomsVect = 1;
  allreadyParsed.metaInputNoOfAtomsVect = 1;
  allreadyParsed.metaOutputNoOfAtomsVect = 1;
}

void MMFdbData::parse_metaInputNoOfAtomsVect(FLXData& flx, FLXError& err) {
  parse_metaNoOfAtomsVect(flx, err);
}

void MMFdbData::parse_metaOutputNoOfAtomsVect(FLXData& flx, FLXError& err) {
  parse_metaNoOfAtomsVect(flx, err);
}

// Fills the pool sizes of the three lists from the SIMULATION blocks; a
// metabolite without one keeps 0.0.
// Sets: metaPoolSizeVect, metaInputPoolSizeVect, metaOutputPoolSizeVect.
void MMFdbData::parse_metaPoolSizeVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.metaPoolSizeVect) return;
  if (!allreadyParsed.metaNameVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect) {
    return;
  }

  _metaPoolSizeVect.resize(static_cast<int>(_metaNameVect.size()));
  _metaInputPoolSizeVect.resize(static_cast<int>(_metaInputNameVect.size()));
  _metaOutputPoolSizeVect.resize(static_cast<int>(_metaOutputNameVect.size()));

  const FLXPools& pools = flx.pools();
  for (int p = 0; p < pools.noOfMetabolites(); ++p) {
    const FLXMetabolite& meta = pools.metabolite(p);
    const double size = meta.simulation().sizeValue();
    long k = sortedIndex(_metaNameVect, meta.name());
    if (k >= 0) {
      _metaPoolSizeVect(static_cast<int>(k)) = size;
      continue;
    }
    k = sortedIndex(_metaInputNameVect, meta.name());
    if (k >= 0) {
      _metaInputPoolSizeVect(static_cast<int>(k)) = size;
      continue;
    }
    k = sortedIndex(_metaOutputNameVect, meta.name());
    if (k >= 0) {
      _metaOutputPoolSizeVect(static_cast<int>(k)) = size;
      continue;
    }
    err.prependErrorText("Metabolite " + meta.name() +
                         " was found in POOLS Sektion, but wasn't used in EQUATIONS");
    return;
  }

  allreadyParsed.metaPoolSizeVect = 1;
  allreadyParsed.metaInputPoolSizeVect = 1;
  allreadyParsed.metaOutputPoolSizeVect = 1;
}

void MMFdbData::parse_metaInputPoolSizeVect(FLXData& flx, FLXError& err) {
  parse_metaPoolSizeVect(flx, err);
}

void MMFdbData::parse_metaOutputPoolSizeVect(FLXData& flx, FLXError& err) {
  parse_metaPoolSizeVect(flx, err);
}

// Fills the labelled fraction of every inner atom.
// Sets: atomFractVect.
void MMFdbData::parse_atomFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.atomFractVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect) {
    return;
  }
  if (!fillAtomFractions(_metaNameVect, _metaNoOfAtomsVect, flx.pools(), _atomFractVect, err))
    return;
  allreadyParsed.atomFractVect = 1;
}

// Fills the labelled fraction of every input atom.
// Sets: atomInputFractVect.
void MMFdbData::parse_atomInputFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.atomInputFractVect) return;
  if (!allreadyParsed.metaInputNoOfAtomsVect || !allreadyParsed.metaInputNameVect) {
    return;
  }
  if (!fillAtomFractions(_metaInputNameVect, _metaInputNoOfAtomsVect, flx.pools(),
                         _atomInputFractVect, err))
    return;
  allreadyParsed.atomInputFractVect = 1;
}

// Fills the labelled fraction of every output atom.
// Sets: atomOutputFractVect.
void MMFdbData::parse_atomOutputFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.atomOutputFractVect) return;
  if (!allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  if (!fillAtomFractions(_metaOutputNameVect, _metaOutputNoOfAtomsVect, flx.pools(),
                         _atomOutputFractVect, err))
    return;
  allreadyParsed.atomOutputFractVect = 1;
}

std::vector<long> MMFdbData::atomOffset() const { return offsetsOf(_metaNoOfAtomsVect); }

std::vector<long> MMFdbData::atomInputOffset() const { return offsetsOf(_metaInputNoOfAtomsVect); }

std::vector<long> MMFdbData::atomOutputOffset() const {
  return offsetsOf(_metaOutputNoOfAtomsVect);
}

String MMFdbData::atomFractVectMetaName(long atomIdx) const {
  const std::vector<long> offsets = atomOffset();
  FLUX_CHECK(0 <= atomIdx && atomIdx < offsets.back());
  std::size_t k = 0;
  while (atomIdx >= offsets[k + 1]) ++k;
  return _metaNameVect[k];
}

// ---- Flux lists and classes --------------------------------------------------

// Fills the reaction names in EQUATIONS order.
// Sets: fluxNameVect.
void MMFdbData::parse_fluxNameVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.fluxNameVect) return;

  _fluxNameVect.clear();
  std::set<String> seen;
  const FLXEquations& eqs = flx.equations();
  for (int r = 0; r < eqs.noOfEquations(); ++r) {
    const String name = eqs.equation(r).equationName();
    if (!seen.insert(name).second) {
      err.prependErrorText("Flux name " + name + " multiple used in equations section");
      return;
    }
    _fluxNameVect.push_back(name);
  }
  // Net and exchange value of every flux: 2n sparse columns and planes.
  if (!checkSparseDim(2 * static_cast<long>(_fluxNameVect.size()),
                      "number of net and exchange fluxes", err)) {
    return;
  }

  allreadyParsed.fluxNameVect = 1;
}

// Fills the net value vector, n x 1 of 0.0.
// Sets: fluxNetVect.
void MMFdbData::parse_fluxNetVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxNetVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  _fluxNetVect.resize(static_cast<int>(_fluxNameVect.size()));
  allreadyParsed.fluxNetVect = 1;
}

// Fills the exchange value vector, n x 1 of 0.0.
// Sets: fluxXchVect.
void MMFdbData::parse_fluxXchVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxXchVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  _fluxXchVect.resize(static_cast<int>(_fluxNameVect.size()));
  allreadyParsed.fluxXchVect = 1;
}

// Fills the forward value vector, n x 1 of 0.0.
// Sets: fluxForwVect.
void MMFdbData::parse_fluxForwVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxForwVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  _fluxForwVect.resize(static_cast<int>(_fluxNameVect.size()));
  allreadyParsed.fluxForwVect = 1;
}

// Fills the backward value vector, n x 1 of 0.0.
// Sets: fluxBackwVect.
void MMFdbData::parse_fluxBackwVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.fluxBackwVect) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  _fluxBackwVect.resize(static_cast<int>(_fluxNameVect.size()));
  allreadyParsed.fluxBackwVect = 1;
}

// Fills the input, output and intra flux lists: a one-to-one reaction from an
// input metabolite is an input flux, one to a metabolite that is not inner an
// output flux, every other reaction an intra flux.
// Sets: inputFluxes, outputFluxes, intraFluxes.
void MMFdbData::parse_inputFluxes(FLXData& flx, FLXError& err) {
  if (allreadyParsed.inputFluxes) return;
  if (!allreadyParsed.metaInputNameVect || !allreadyParsed.metaOutputNameVect ||
      !allreadyParsed.metaNameVect) {
    return;
  }

  _inputFluxes.clear();
  _outputFluxes.clear();
  _intraFluxes.clear();
  const FLXEquations& eqs = flx.equations();
  for (int r = 0; r < eqs.noOfEquations(); ++r) {
    const FLXEquation& eq = eqs.equation(r);
    const String name = eq.equationName();
    // A parsed equation has at least one (possibly empty) name on each side.
    FLUX_CHECK(eq.noOfEductNames() >= 1 && eq.noOfProductNames() >= 1);
    const bool productIsInner = sortedIndex(_metaNameVect, eq.productName(0)) >= 0;

    if (eq.noOfEductNames() == 1 && eq.noOfProductNames() == 1) {
      if (sortedIndex(_metaInputNameVect, eq.eductName(0)) >= 0) {
        if (!productIsInner) {
          err.prependErrorText("In EQUATIONS:" + name +
                               ": InputMeta as Educt and OutputMeta as Product is not "
                               "allowed!");
          return;
        }
        _inputFluxes.push_back(name);
      } else if (productIsInner) {
        _intraFluxes.push_back(name);
      } else {
        _outputFluxes.push_back(name);
      }
      continue;
    }

    bool allInner = productIsInner && sortedIndex(_metaNameVect, eq.eductName(0)) >= 0;
    if (eq.noOfEductNames() > 1 && sortedIndex(_metaNameVect, eq.eductName(1)) < 0)
      allInner = false;
    if (eq.noOfProductNames() > 1 && sortedIndex(_metaNameVect, eq.productName(1)) < 0)
      allInner = false;
    if (!allInner) {
      err.prependErrorText("In EQUATIONS:" + name +
                           ": There is an InputMeta or OutputMeta in a NOT-one-to-one "
                           "reaction!");
      return;
    }
    _intraFluxes.push_back(name);
  }

  allreadyParsed.inputFluxes = 1;
  allreadyParsed.outputFluxes = 1;
  allreadyParsed.intraFluxes = 1;
}

void MMFdbData::parse_outputFluxes(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.inputFluxes) parse_inputFluxes(flx, err);
}

void MMFdbData::parse_intraFluxes(FLXData& flx, FLXError& err) {
  if (!allreadyParsed.inputFluxes) parse_inputFluxes(flx, err);
}

// ---- Inequality constraints --------------------------------------------------

// Fills the inequality system G x >= h over the 2n flux vector and its row
// names: the user rows of NETFLUXES and XCHFLUXES, then 0 <= x01 <= 0.99 for
// every exchange value, then net >= 0 for every input and output flux.
// Sets: fluxInequalConstrMatr, fluxInequalConstrVect, fluxInequalConstrNameVect.
void MMFdbData::parse_fluxInequalConstrMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.fluxInequalConstrMatr) return;
  if (!allreadyParsed.metaNameVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect || !allreadyParsed.inputFluxes ||
      !allreadyParsed.outputFluxes || !allreadyParsed.intraFluxes || !allreadyParsed.fluxNameVect) {
    return;
  }

  const FLXInequalities& netIneqs = flx.netFluxes().inequalities();
  const FLXInequalities& xchIneqs = flx.xchFluxes().inequalities();
  const long a = netIneqs.noOfInequalities();
  const long b = xchIneqs.noOfInequalities();
  const long n = static_cast<long>(_fluxNameVect.size());
  const long p = static_cast<long>(_inputFluxes.size());
  const long q = static_cast<long>(_outputFluxes.size());
  const long rows = a + b + 2 * n + p + q;
  if (!checkSparseDim(rows, "number of inequality rows", err) ||
      !checkSparseDim(2 * n, "number of net and exchange fluxes", err)) {
    return;
  }

  std::map<String, long> column;
  for (long k = 0; k < n; ++k) column.insert(std::make_pair(_fluxNameVect[k], k));

  _fluxInequalConstrMatr = QNY_SparseMatrix();
  _fluxInequalConstrMatr.resize(static_cast<QNY_Word>(rows), static_cast<QNY_Word>(2 * n));
  _fluxInequalConstrVect.resize(static_cast<int>(rows));
  _fluxInequalConstrNameVect.clear();

  // The user rows, then the fixed ones.
  long row = 0;
  if (!addUserInequalities(netIneqs, xchIneqs, column, row, err)) return;

  // Every exchange value in its [0,1] form between 0 and 0.99.
  for (long k = 0; k < n; ++k) {
    _fluxInequalConstrMatr.setValue_At(1.0, static_cast<QNY_Word>(row),
                                       static_cast<QNY_Word>(n + k));
    _fluxInequalConstrVect(static_cast<int>(row)) = 0.0;
    _fluxInequalConstrNameVect.push_back(_fluxNameVect[k] + "_xch >= 0");
    ++row;
    _fluxInequalConstrMatr.setValue_At(-1.0, static_cast<QNY_Word>(row),
                                       static_cast<QNY_Word>(n + k));
    _fluxInequalConstrVect(static_cast<int>(row)) = -0.99;
    _fluxInequalConstrNameVect.push_back(_fluxNameVect[k] + "_xch <= 1");
    ++row;
  }

  // Input and output fluxes do not run backwards.
  const std::vector<String>* oneWay[2] = {&_inputFluxes, &_outputFluxes};
  for (const std::vector<String>* fluxes : oneWay) {
    for (const String& name : *fluxes) {
      std::map<String, long>::const_iterator it = column.find(name);
      FLUX_CHECK(it != column.end());
      _fluxInequalConstrMatr.setValue_At(1.0, static_cast<QNY_Word>(row),
                                         static_cast<QNY_Word>(it->second));
      _fluxInequalConstrVect(static_cast<int>(row)) = 0.0;
      _fluxInequalConstrNameVect.push_back(name + "_net >= 0");
      ++row;
    }
  }
  FLUX_CHECK(row == rows);

  allreadyParsed.fluxInequalConstrMatr = 1;
  allreadyParsed.fluxInequalConstrVect = 1;
  allreadyParsed.fluxInequalConstrNameVect = 1;
}

bool MMFdbData::addUserInequalities(const FLXInequalities& netIneqs,
                                    const FLXInequalities& xchIneqs,
                                    const std::map<String, long>& column, long& row,
                                    FLXError& err) {
  const long n = static_cast<long>(_fluxNameVect.size());
  // The user rows; s turns "<=" rows into ">=" rows. The factors of a flux
  // named in several terms add up, as in the equalities; a flux whose factors
  // cancel gets no entry. A row left without any entry stays as written,
  // 0 >= b: it holds for every flux or for none.
  const FLXInequalities* blocks[2] = {&netIneqs, &xchIneqs};
  const char* blockText[2] = {"In NETFLUXES.INEUALITIES.", "In XCHFLUXES.INEUALITIES."};
  std::vector<std::pair<long, double>> terms;  // column and summed factor, in order of naming
  for (int blk = 0; blk < 2; ++blk) {
    const long firstColumn = blk == 0 ? 0 : n;
    const FLXInequalities& ineqs = *blocks[blk];
    for (int j = 0; j < ineqs.noOfInequalities(); ++j, ++row) {
      const FLXInequality& ineq = ineqs.inequality(j);
      const double s = ineq.flag() == FLXInequality::GE ? 1.0 : -1.0;
      terms.clear();
      for (int t = 0; t < ineq.noOfFluxes(); ++t) {
        std::map<String, long>::const_iterator it = column.find(ineq.flux(t));
        if (it == column.end()) {
          err.prependErrorText(blockText[blk] + ineq.inequalityName() + "the flux " + ineq.flux(t) +
                               "is unknown.");
          return false;
        }
        const long col = firstColumn + it->second;
        std::vector<std::pair<long, double>>::iterator term = terms.begin();
        while (term != terms.end() && term->first != col) ++term;
        if (term == terms.end())
          terms.push_back(std::make_pair(col, ineq.factor(t)));
        else
          term->second += ineq.factor(t);
      }
      for (const std::pair<long, double>& term : terms) {
        if (term.second == 0.0) continue;
        _fluxInequalConstrMatr.setValue_At(s * term.second, static_cast<QNY_Word>(row),
                                           static_cast<QNY_Word>(term.first));
      }
      _fluxInequalConstrVect(static_cast<int>(row)) = s * ineq.value();
      _fluxInequalConstrNameVect.push_back(ineq.inequalityName());
    }
  }
  return true;
}

void MMFdbData::parse_fluxInequalConstrVect(FLXData& flx, FLXError& err) {
  parse_fluxInequalConstrMatr(flx, err);
}

void MMFdbData::parse_fluxInequalConstrNameVect(FLXData& flx, FLXError& err) {
  parse_fluxInequalConstrMatr(flx, err);
}
