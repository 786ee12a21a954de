// Parse steps of the atom transition tensors and of the isotopomer
// fractions, with the queries on the structure of one reaction, the
// isotopomer numbering and its mask helpers.
#include <algorithm>
#include <climits>
#include <string>

#include "fdbdata/fdbdata.h"
#include "fdbdata/sortedindex.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxeq.h"
#include "flxdata/flxerr.h"
#include "misc/check.h"
#include "qnyutil/qnytypes.h"
#include "string_gpp/decimal.h"

namespace {

// Largest atom count of a metabolite for the isotopomer numbering: 2^k
// isotopomers must fit the fraction vectors, and masks of up to 31
// characters have a value (binStringToLong).
const long kMaxIsoAtoms = 30;

// The atom labels of an atom string: every character after its first "#"
// (none when there is no "#").
String atomLabels(const String& atomString) {
  const int h = atomString.index('#');
  if (h < 0) return String();
  String s = atomString;
  return String(s.after(h));
}

// Start of each metabolite's block of atoms: 0, c0, c0 + c1, ... (one
// element per metabolite, without the total).
std::vector<long> atomBlockStarts(const std::vector<long>& counts) {
  std::vector<long> starts;
  long s = 0;
  for (long c : counts) {
    starts.push_back(s);
    s += c;
  }
  return starts;
}

// Owner of isotopomer index isoIdx in an offset vector whose last element is
// the total: the metabolite whose block holds isoIdx.
std::size_t isoOwner(const std::vector<long>& offsets, long isoIdx) {
  FLUX_CHECK(!offsets.empty());
  FLUX_CHECK(isoIdx >= 0 && isoIdx < offsets.back());
  std::size_t k = 0;
  while (isoIdx >= offsets[k + 1]) ++k;
  return k;
}

// Value of a mask: the base-2 number it spells, the first character most
// significant, "1" for a one bit and any other character for a zero bit; -1
// for 32 characters or more.
long maskValue(const String& bs) {
  if (bs.length() >= 32) return -1;
  long v = 0;
  for (int i = 0; i < bs.length(); ++i) v = 2 * v + (bs[i] == '1' ? 1 : 0);
  return v;
}

// Offsets of the isotopomer blocks of a metabolite list (with the total as
// last element) and a zero fraction vector of that total length. A metabolite
// with more atoms than the numbering can hold is refused.
bool buildIsoOffsets(const std::vector<String>& names, const std::vector<long>& counts,
                     std::vector<long>& offsets, LaVectorDouble& fractions, FLXError& err) {
  offsets.clear();
  long t = 0;
  for (std::size_t m = 0; m < counts.size(); ++m) {
    const long k = counts[m];
    if (k < 0 || k > kMaxIsoAtoms || t > INT_MAX - (1L << k)) {
      err.prependErrorText("Metabolite " + names[m] + " has " + decimalText(k) +
                           " c-atoms: too many isotopomers for the isotopomer vector.");
      return false;
    }
    offsets.push_back(t);
    t += 1L << k;
  }
  offsets.push_back(t);
  fractions.resize(static_cast<int>(t));
  fractions = 0.0;
  return true;
}

// Reads the SIMULATION ISOTOPOMERS entries of the POOLS items of the listed
// metabolites into fractions; given[m] marks the metabolites with entries.
bool readSimulationIsotopomers(const FLXData& flx, const std::vector<String>& names,
                               const std::vector<long>& counts, const std::vector<long>& offsets,
                               LaVectorDouble& fractions, std::vector<char>& given, FLXError& err) {
  given.assign(names.size(), 0);
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    const long m = sortedIndex(names, meta.name());
    if (m < 0 || !meta.simulation().hasIsotopomers()) continue;
    const FLXIsotopomers& isos = meta.simulation().isotopomers();
    for (int k = 0; k < isos.noOfIsotopomers(); ++k) {
      const FLXIsoMeas& entry = isos.isoMeas(k);
      const String prefix =
          "In POOLS:" + meta.name() + ":SIMULATION:ISOTOPOMERS:" + entry.isoMeasName();
      if (entry.noOfParameters() != 1) {
        err.prependErrorText(prefix + " you must have exactly one Parameter.");
        return false;
      }
      if (entry.hasDeviation()) {
        err.prependErrorText(prefix + "no deviations in Simulation allowed.");
        return false;
      }
      // One digit per atom after the leading "#".
      const String& pattern = entry.parameter(0);
      const long digits = pattern.length() - (pattern.length() > 0 && pattern[0] == '#');
      if (digits != counts[m]) {
        err.prependErrorText(prefix + " the pattern " + pattern + " must have " +
                             decimalText(counts[m]) + " digits, one per c-atom.");
        return false;
      }
      fractions(static_cast<int>(offsets[m] + maskValue(pattern))) = entry.value();
      given[m] = 1;
    }
  }
  return true;
}

long isoIndexFrom(const std::vector<String>& names, const std::vector<long>& counts,
                  const std::vector<long>& offsets, const String& metaName, const String& mask) {
  const long m = sortedIndex(names, metaName);
  FLUX_CHECK(m >= 0);
  FLUX_CHECK(static_cast<std::size_t>(m) < offsets.size());
  FLUX_CHECK(mask.length() <= counts[m]);
  return offsets[m] + maskValue(mask);
}

}  // namespace

// ---- Atom transitions --------------------------------------------------------

// The state of one run of parse_atomTrans3DMatr: the start of each
// metabolite's block of atoms in the three atom lists, and the atom labels of
// the educts and products of the reaction at hand.
struct MMFdbData::AtomBuild {
  long n = 0;  // reactions; reaction j is flux j, its forward plane j, its backward plane n + j
  std::vector<long> innerStart, inputStart, outputStart;
  std::vector<String> eductLabels, productLabels;
};

// Fills the inner, input and output atom transition tensors, reaction by
// reaction.
// Sets: atomTrans3DMatr, atomInputTrans3DMatr, atomOutputTrans3DMatr.
void MMFdbData::parse_atomTrans3DMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.atomTrans3DMatr) return;
  if (!allreadyParsed.metaNameVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.metaOutputNameVect || !allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.metaInputNoOfAtomsVect || !allreadyParsed.metaOutputNoOfAtomsVect ||
      !allreadyParsed.atomFractVect || !allreadyParsed.atomInputFractVect ||
      !allreadyParsed.atomOutputFractVect || !allreadyParsed.fluxNameVect) {
    return;
  }

  AtomBuild b;
  if (!startAtomTensors(b, err)) return;
  const FLXEquations& eqs = flx.equations();
  FLUX_CHECK(eqs.noOfEquations() <= b.n);
  for (int j = 0; j < eqs.noOfEquations(); ++j) {
    const FLXEquation& eq = eqs.equation(j);
    if (!readAtomLabels(eq, b, err) || !addAtomTransitions(eq, j, b, err)) return;
  }

  allreadyParsed.atomTrans3DMatr = 1;
  allreadyParsed.atomInputTrans3DMatr = 1;
  allreadyParsed.atomOutputTrans3DMatr = 1;
}

// ---- Set-up. The tensors index atoms and directed fluxes with 16 bits; they
// are emptied first, so that a step run again after a failure starts afresh.
bool MMFdbData::startAtomTensors(AtomBuild& b, FLXError& err) {
  const long nInner = _atomFractVect.size();
  const long nInput = _atomInputFractVect.size();
  const long nOutput = _atomOutputFractVect.size();
  b.n = static_cast<long>(_fluxNameVect.size());
  if (nInner > QNY_MaxWord || nInput > QNY_MaxWord || nOutput > QNY_MaxWord ||
      2 * b.n > QNY_MaxWord) {
    err.prependErrorText(
        "In EQUATIONS: too many atoms or reactions for the atom transition matrices "
        "(at most 65535 inner, input and output atoms and 65535 directed fluxes).");
    return false;
  }

  const QNY_Word wInner = static_cast<QNY_Word>(nInner);
  const QNY_Word wPlanes = static_cast<QNY_Word>(2 * b.n);
  _atomTrans3DMatr.resize(0, 0, 0);
  _atomInputTrans3DMatr.resize(0, 0, 0);
  _atomOutputTrans3DMatr.resize(0, 0, 0);
  _atomTrans3DMatr.resize(wInner, wInner, wPlanes);
  _atomInputTrans3DMatr.resize(wInner, static_cast<QNY_Word>(nInput), wPlanes);
  _atomOutputTrans3DMatr.resize(static_cast<QNY_Word>(nOutput), wInner, wPlanes);

  b.innerStart = atomBlockStarts(_metaNoOfAtomsVect);
  b.inputStart = atomBlockStarts(_metaInputNoOfAtomsVect);
  b.outputStart = atomBlockStarts(_metaOutputNoOfAtomsVect);
  return true;
}

// ---- The atom labels of the reaction's educts and products. The educts, and
// the products, name each atom once, and both sides the same atoms.
bool MMFdbData::readAtomLabels(const FLXEquation& eq, AtomBuild& b, FLXError& err) const {
  const String name = eq.equationName();
  b.eductLabels.clear();
  b.productLabels.clear();
  std::string e, p;
  for (int i = 0; i < eq.noOfEductNames(); ++i) {
    b.eductLabels.push_back(atomLabels(eq.eductAtom(i)));
    e.append(b.eductLabels.back().chars(), b.eductLabels.back().length());
  }
  for (int i = 0; i < eq.noOfProductNames(); ++i) {
    b.productLabels.push_back(atomLabels(eq.productAtom(i)));
    p.append(b.productLabels.back().chars(), b.productLabels.back().length());
  }

  std::sort(e.begin(), e.end());
  std::sort(p.begin(), p.end());
  const bool eductRepeats = std::adjacent_find(e.begin(), e.end()) != e.end();
  const bool productRepeats = std::adjacent_find(p.begin(), p.end()) != p.end();
  e.erase(std::unique(e.begin(), e.end()), e.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (eductRepeats) {
    err.prependErrorText("In equation " + name + " there's a duplication of Atoms in Educts.");
    return false;
  }
  if (productRepeats) {
    err.prependErrorText("In equation " + name + " there's a duplication of Atoms in Products.");
    return false;
  }
  if (e != p) {
    err.prependErrorText("In equation " + name +
                         " there's a mismatch between Educt and Product C-Atoms.");
    return false;
  }
  return true;
}

// ---- Every atom of an educt goes to the product atom with its label. Between
// two inner metabolites the forward flux moves it from educt to product and
// the backward flux back; from an input educt it enters an inner product, to
// an output product it leaves an inner educt (forward only). An input
// metabolite that goes to an output metabolite is refused.
bool MMFdbData::addAtomTransitions(const FLXEquation& eq, int j, const AtomBuild& b,
                                   FLXError& err) {
  const String name = eq.equationName();
  const int nProducts = eq.noOfProductNames();
  const QNY_Word forw = static_cast<QNY_Word>(j);
  const QNY_Word back = static_cast<QNY_Word>(b.n + j);
  for (int ie = 0; ie < eq.noOfEductNames(); ++ie) {
    const String& labels = b.eductLabels[ie];
    for (int a = 0; a < labels.length(); ++a) {
      const char c = labels[a];
      int q = 0;
      int at = -1;
      for (; q < nProducts; ++q) {
        at = b.productLabels[q].index(c);
        if (at >= 0) break;
      }
      if (at < 0) {
        err.prependErrorText("In equation " + name + " the atom " + String(c) + " of educt " +
                             eq.eductName(ie) + " has no corresponding atom in products.");
        return false;
      }

      const String eductName = eq.eductName(ie);
      const String productName = eq.productName(q);
      const long eInner = sortedIndex(_metaNameVect, eductName);
      const long qInner = sortedIndex(_metaNameVect, productName);
      // An educt with atoms is inner or input, a product with atoms inner or
      // output; an atom position lies inside its metabolite's block.
      long E, Q;
      if (eInner >= 0) {
        FLUX_CHECK(a < _metaNoOfAtomsVect[eInner]);
        E = b.innerStart[eInner] + a;
      } else {
        const long eInput = sortedIndex(_metaInputNameVect, eductName);
        FLUX_CHECK(eInput >= 0 && a < _metaInputNoOfAtomsVect[eInput]);
        E = b.inputStart[eInput] + a;
      }
      if (qInner >= 0) {
        FLUX_CHECK(at < _metaNoOfAtomsVect[qInner]);
        Q = b.innerStart[qInner] + at;
      } else {
        const long qOutput = sortedIndex(_metaOutputNameVect, productName);
        FLUX_CHECK(qOutput >= 0 && at < _metaOutputNoOfAtomsVect[qOutput]);
        Q = b.outputStart[qOutput] + at;
      }
      const QNY_Word wE = static_cast<QNY_Word>(E);
      const QNY_Word wQ = static_cast<QNY_Word>(Q);

      if (eInner >= 0 && qInner >= 0) {
        _atomTrans3DMatr.addValue_At(1.0, wQ, wE, forw);
        _atomTrans3DMatr.addValue_At(-1.0, wE, wE, forw);
        _atomTrans3DMatr.addValue_At(1.0, wE, wQ, back);
        _atomTrans3DMatr.addValue_At(-1.0, wQ, wQ, back);
      } else if (eInner < 0 && qInner >= 0) {
        _atomInputTrans3DMatr.addValue_At(1.0, wQ, wE, forw);
      } else if (eInner >= 0 && qInner < 0) {
        _atomTrans3DMatr.addValue_At(-1.0, wE, wE, forw);
        _atomOutputTrans3DMatr.addValue_At(1.0, wQ, wE, forw);
      } else {
        err.prependErrorText("In equation " + name + " input metabolite " + eductName +
                             " goes to output metabolite " + productName + ".");
        return false;
      }
    }
  }
  return true;
}

void MMFdbData::parse_atomInputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_atomTrans3DMatr(flx, err);
}

void MMFdbData::parse_atomOutputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_atomTrans3DMatr(flx, err);
}

// The names are looked up in the input list first, then the inner, then the
// output list; a name in none of them marks nothing.
int MMFdbData::checkEquation(const FLXEquation& eq) const {
  bool input = false, inner = false, output = false;
  const int nEducts = eq.noOfEductNames();
  const int nAll = nEducts + eq.noOfProductNames();
  for (int i = 0; i < nAll; ++i) {
    const String name = i < nEducts ? eq.eductName(i) : eq.productName(i - nEducts);
    if (sortedIndex(_metaInputNameVect, name) >= 0) {
      input = true;
    } else if (sortedIndex(_metaNameVect, name) >= 0) {
      inner = true;
    } else if (sortedIndex(_metaOutputNameVect, name) >= 0) {
      output = true;
    }
  }
  if (input && output) return -2;
  if (input && inner) return 1;
  if (inner && output) return -1;
  if (inner) return 0;
  return -2;
}

// Entries by own atom first, then by metabolite of the other side; an atom
// found in several other-side metabolites gets one entry for each.
std::vector<MMFdbData::_atomMap> MMFdbData::buildDepAtomMaps(const FLXEquation& e, long j,
                                                             long educt) const {
  const bool ownIsEduct = educt != 0;
  const String own = atomLabels(ownIsEduct ? e.eductAtom(static_cast<int>(j))
                                           : e.productAtom(static_cast<int>(j)));
  const int nOther = ownIsEduct ? e.noOfProductNames() : e.noOfEductNames();
  std::vector<String> other;
  for (int d = 0; d < nOther; ++d) {
    other.push_back(atomLabels(ownIsEduct ? e.productAtom(d) : e.eductAtom(d)));
  }

  std::vector<_atomMap> maps;
  for (int i = 0; i < own.length(); ++i) {
    for (int d = 0; d < nOther; ++d) {
      const int pos = other[d].index(own[i]);
      if (pos < 0) continue;
      _atomMap m;
      m.atmIdx = i;
      m.atmDep = pos;
      m.depIdx = d;
      maps.push_back(m);
    }
  }
  return maps;
}

// ---- Isotopomer fractions ----------------------------------------------------

// Fills the isotopomer offsets and fractions of the inner metabolites.
// Sets: isoFractVect.
void MMFdbData::parse_isoFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.isoFractVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect) return;

  if (!buildIsoOffsets(_metaNameVect, _metaNoOfAtomsVect, _isoOffset, _isoFractVect, err)) return;
  std::vector<char> given;
  if (!readSimulationIsotopomers(flx, _metaNameVect, _metaNoOfAtomsVect, _isoOffset, _isoFractVect,
                                 given, err))
    return;
  // Without entries a metabolite is wholly unlabelled.
  for (std::size_t m = 0; m < given.size(); ++m) {
    if (!given[m]) _isoFractVect(static_cast<int>(_isoOffset[m])) = 1.0;
  }
  allreadyParsed.isoFractVect = 1;
}

// Fills the isotopomer offsets and fractions of the input metabolites.
// Sets: isoInputFractVect.
void MMFdbData::parse_isoInputFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.isoInputFractVect) return;
  if (!allreadyParsed.metaInputNoOfAtomsVect) return;

  if (!buildIsoOffsets(_metaInputNameVect, _metaInputNoOfAtomsVect, _isoInputOffset,
                       _isoInputFractVect, err))
    return;
  std::vector<char> given;
  if (!readSimulationIsotopomers(flx, _metaInputNameVect, _metaInputNoOfAtomsVect, _isoInputOffset,
                                 _isoInputFractVect, given, err))
    return;
  // The labelling of every input metabolite must be given.
  for (std::size_t m = 0; m < given.size(); ++m) {
    if (!given[m]) {
      err.prependErrorText("In POOLS:" + _metaInputNameVect[m] +
                           ":SIMULATION:ISOTOPOMERS there's no setting for INPUT ISOTOPOMER. "
                           "There's no default setting.");
      return;
    }
  }
  allreadyParsed.isoInputFractVect = 1;
}

// Fills the isotopomer offsets and the (zero) fractions of the output
// metabolites.
// Sets: isoOutputFractVect.
void MMFdbData::parse_isoOutputFractVect(FLXData& /*flx*/, FLXError& err) {
  if (allreadyParsed.isoOutputFractVect) return;
  if (!allreadyParsed.metaOutputNoOfAtomsVect) return;

  if (!buildIsoOffsets(_metaOutputNameVect, _metaOutputNoOfAtomsVect, _isoOutputOffset,
                       _isoOutputFractVect, err))
    return;
  allreadyParsed.isoOutputFractVect = 1;
}

// ---- Isotopomer numbering ----------------------------------------------------

long MMFdbData::isoIndexByNameAndMask(const String& metaName, const String& mask) const {
  return isoIndexFrom(_metaNameVect, _metaNoOfAtomsVect, _isoOffset, metaName, mask);
}

long MMFdbData::isoInputIndexByNameAndMask(const String& metaName, const String& mask) const {
  return isoIndexFrom(_metaInputNameVect, _metaInputNoOfAtomsVect, _isoInputOffset, metaName, mask);
}

long MMFdbData::isoOutputIndexByNameAndMask(const String& metaName, const String& mask) const {
  return isoIndexFrom(_metaOutputNameVect, _metaOutputNoOfAtomsVect, _isoOutputOffset, metaName,
                      mask);
}

String MMFdbData::isoFractVectMetaName(long isoIdx) const {
  if (!allreadyParsed.isoFractVect) return String();
  return _metaNameVect[isoOwner(_isoOffset, isoIdx)];
}

String MMFdbData::isoFractVectMetaMask(long isoIdx) const {
  if (!allreadyParsed.isoFractVect) return String();
  const std::size_t k = isoOwner(_isoOffset, isoIdx);
  return longToBinString(isoIdx - _isoOffset[k], _metaNoOfAtomsVect[k]);
}

int MMFdbData::isoFractVectIsotop(long isoIdx) const {
  return static_cast<int>(isoIdx - _isoOffset[isoOwner(_isoOffset, isoIdx)]);
}

String MMFdbData::isoInputFractVectMetaName(long isoIdx) const {
  if (!allreadyParsed.isoInputFractVect) return String();
  return _metaInputNameVect[isoOwner(_isoInputOffset, isoIdx)];
}

String MMFdbData::isoInputFractVectMetaMask(long isoIdx) const {
  if (!allreadyParsed.isoInputFractVect) return String();
  const std::size_t k = isoOwner(_isoInputOffset, isoIdx);
  return longToBinString(isoIdx - _isoInputOffset[k], _metaInputNoOfAtomsVect[k]);
}

String MMFdbData::isoOutputFractVectMetaName(long isoIdx) const {
  if (!allreadyParsed.isoOutputFractVect) return String();
  return _metaOutputNameVect[isoOwner(_isoOutputOffset, isoIdx)];
}

String MMFdbData::isoOutputFractVectMetaMask(long isoIdx) const {
  if (!allreadyParsed.isoOutputFractVect) return String();
  const std::size_t k = isoOwner(_isoOutputOffset, isoIdx);
  return longToBinString(isoIdx - _isoOutputOffset[k], _metaOutputNoOfAtomsVect[k]);
}

// ---- Mask helpers ------------------------------------------------------------

long MMFdbData::binStringToLong(const String& bs) const { return maskValue(bs); }

String MMFdbData::longToBinString(long l, long size) const {
  std::string s(size > 0 ? static_cast<std::size_t>(size) : 0, '0');
  unsigned long bits = static_cast<unsigned long>(l);
  for (long i = size - 1; i >= 0; --i) {
    if (bits & 1UL) s[static_cast<std::size_t>(i)] = '1';
    bits >>= 1;
  }
  return String(s.c_str());
}

std::vector<String> MMFdbData::buildVariationOnMask(const String& mask) const {
  const int L = mask.length();
  std::vector<String> result;
  // Positions of "x", most significant first; any other character than
  // "0", "1" and "x" matches no mask.
  std::vector<int> free;
  for (int i = 0; i < L; ++i) {
    if (mask[i] == 'x')
      free.push_back(i);
    else if (mask[i] != '0' && mask[i] != '1')
      return result;
  }
  // Masks of metabolites that the isotopomer numbering can hold.
  const std::size_t noOfFree = free.size();
  FLUX_CHECK(noOfFree <= static_cast<std::size_t>(kMaxIsoAtoms));
  // Counting over the free positions in increasing order gives the masks in
  // increasing value.
  const long count = 1L << noOfFree;
  std::string s(mask.chars(), static_cast<std::size_t>(L));
  for (long v = 0; v < count; ++v) {
    for (std::size_t f = 0; f < noOfFree; ++f) {
      const long bit = static_cast<long>(noOfFree - 1 - f);
      s[static_cast<std::size_t>(free[f])] = ((v >> bit) & 1L) ? '1' : '0';
    }
    result.push_back(String(s.c_str()));
  }
  return result;
}

// ---- Flux names by index -----------------------------------------------------

String MMFdbData::fluxNameForwBackByIndex(long i) const {
  FLUX_CHECK(allreadyParsed.fluxNameVect);
  const long n = static_cast<long>(_fluxNameVect.size());
  FLUX_CHECK(i >= 0 && i < 2 * n);
  return i < n ? _fluxNameVect[i] + "_forw" : _fluxNameVect[i - n] + "_back";
}

String MMFdbData::fluxNameNetXchByIndex(long i) const {
  FLUX_CHECK(allreadyParsed.fluxNameVect);
  const long n = static_cast<long>(_fluxNameVect.size());
  FLUX_CHECK(i >= 0 && i < 2 * n);
  return i < n ? _fluxNameVect[i] + "_net" : _fluxNameVect[i - n] + "_xch";
}
