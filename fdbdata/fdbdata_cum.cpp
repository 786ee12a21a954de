// Cumomer fractions, the base changes between isotopomers and cumomers with
// the conversions that use them, and the measurement matrices (pools, atoms,
// isotopomers, fluxes, cumomers).
//
// Cumomers share the isotopomer numbering: the cumomer of mask c of a
// metabolite is the sum of the fractions of its isotopomers s with
// s AND c = c, so "1" in a cumomer mask fixes a labelled atom and "0" (written
// "x") leaves the atom free. M(n), the n-fold Kronecker power of
// B = [1 1; 0 1], maps the 2^n isotopomer fractions of a metabolite with n
// atoms onto its cumomer fractions; N(n), the power of C = [1 -1; 0 1], is its
// inverse.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "fdbdata/sortedindex.h"
#include "flxdata/flxcgp.h"
#include "flxdata/flxcms.h"
#include "flxdata/flxcum.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxfms.h"
#include "flxdata/flxims.h"
#include "flxdata/flxiso.h"
#include "flxdata/flxlabl.h"
#include "flxdata/flxlabls.h"
#include "flxdata/flxmeta.h"
#include "flxdata/flxmms.h"
#include "flxdata/flxms.h"
#include "flxdata/flxnflx.h"
#include "flxdata/flxpools.h"
#include "flxdata/flxsim.h"
#include "misc/check.h"
#include "misc/exitstatus.h"
#include "qnyutil/qnytypes.h"
#include "string_gpp/Regex_gpp.h"

namespace {

// The sparse matrices index with 16 bits, so a base matrix has at most
// 2^15 rows; the atom count step refuses larger metabolites.
const long kMaxBaseOrder = 15;

QNY_Word toWord(long v) {
  FLUX_CHECK(v >= 0 && v <= QNY_MaxWord);
  return static_cast<QNY_Word>(v);
}

// Number of isotopomers (and cumomers) of a metabolite with k atoms.
long noOfIsotopomers(long k) {
  FLUX_CHECK(k >= 0 && k < 31);
  return 1L << k;
}

// The k with len = 2^k, or -1 when len is not a power of two.
long exactLog2(long len) {
  if (len < 1) return -1;
  long k = 0;
  while ((1L << k) < len) ++k;
  return (1L << k) == len ? k : -1;
}

LaVectorDouble toLaVector(const std::vector<double>& values) {
  LaVectorDouble v(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) v(static_cast<int>(i)) = values[i];
  return v;
}

// The 2 x 2 factor of a base change: 1 at (0, 0), upperRight at (0, 1) and 1
// at (1, 1), entered in that order.
QNY_SparseMatrix baseFactor(double upperRight) {
  QNY_SparseMatrix f(2, 2);
  f.addValue_At(1.0, 0, 0);
  f.addValue_At(upperRight, 0, 1);
  f.addValue_At(1.0, 1, 1);
  return f;
}

// Converts v metabolite by metabolite: the 2^k elements of each metabolite
// (k atoms, block at its offset) go through transform. A v of another length
// than the reference ends the process with status 2 and no message.
template <class Transform>
LaVectorDouble convertByMetabolite(const LaVectorDouble& v, int referenceLength,
                                   const std::vector<long>& offsets,
                                   const std::vector<long>& noOfAtoms, Transform transform) {
  if (v.size() != referenceLength) std::exit(kExitModelError);
  LaVectorDouble result(v.size());
  const std::size_t noOfMetas = offsets.empty() ? 0 : offsets.size() - 1;
  FLUX_CHECK(noOfMetas <= noOfAtoms.size());
  for (std::size_t m = 0; m < noOfMetas; ++m) {
    const long width = noOfIsotopomers(noOfAtoms[m]);
    const long offset = offsets[m];
    FLUX_CHECK(offset >= 0 && offset + width <= v.size());
    LaVectorDouble part(static_cast<int>(width));
    for (long i = 0; i < width; ++i) part(static_cast<int>(i)) = v(static_cast<int>(offset + i));
    const LaVectorDouble converted = transform(part);
    for (long i = 0; i < width; ++i) {
      result(static_cast<int>(offset + i)) = converted(static_cast<int>(i));
    }
  }
  return result;
}

}  // namespace

// ---- Base changes --------------------------------------------------------------

QNY_SparseMatrix MMFdbData::buildNextDimensionBaseChange(QNY_SparseMatrix& a, QNY_SparseMatrix& b) {
  const long bRows = b.rows();
  const long bCols = b.cols();
  QNY_SparseMatrix result(toWord(a.rows() * bRows), toWord(a.cols() * bCols),
                          static_cast<long>(a.getNoOfElem()) * b.getNoOfElem());
  for (QNY_LongWord n = 0; n < a.getNoOfElem(); ++n) {
    const long i = a.getRowNo(n);
    const long j = a.getColNo(n);
    const double u = a.getVal(n);
    for (QNY_LongWord m = 0; m < b.getNoOfElem(); ++m) {
      result.addValue_At(u * b.getVal(m), toWord(i * bRows + b.getRowNo(m)),
                         toWord(j * bCols + b.getColNo(m)));
    }
  }
  return result;
}

void MMFdbData::buildIsoToCumMatr(long n) {
  FLUX_CHECK(n <= kMaxBaseOrder);
  QNY_SparseMatrix factor = baseFactor(1.0);
  QNY_SparseMatrix current(1, 1);
  current.addValue_At(1.0, 0, 0);
  for (long i = 0; i < n; ++i) {
    current = buildNextDimensionBaseChange(current, factor);
    _isoToCumBasesVect.push_back(current);
  }
}

void MMFdbData::buildCumToIsoMatr(long n) {
  FLUX_CHECK(n <= kMaxBaseOrder);
  QNY_SparseMatrix factor = baseFactor(-1.0);
  QNY_SparseMatrix current(1, 1);
  current.addValue_At(1.0, 0, 0);
  for (long i = 0; i < n; ++i) {
    current = buildNextDimensionBaseChange(current, factor);
    _cumToIsoBasesVect.push_back(current);
  }
}

long MMFdbData::maxLentghOfMolecules() const {
  long l = maxLentghOfInnerMolecules();
  for (long k : _metaInputNoOfAtomsVect) l = k > l ? k : l;
  for (long k : _metaOutputNoOfAtomsVect) l = k > l ? k : l;
  return l;
}

long MMFdbData::maxLentghOfInnerMolecules() const {
  long l = 0;
  for (long k : _metaNoOfAtomsVect) l = k > l ? k : l;
  return l;
}

// A vector of length 1 (a metabolite without atoms) is its own transform.
LaVectorDouble MMFdbData::isoToCum(const LaVectorDouble& v) const {
  const long n = exactLog2(v.size());
  FLUX_CHECK(n >= 0 && n <= static_cast<long>(_isoToCumBasesVect.size()));
  if (n == 0) return v;
  return _isoToCumBasesVect[n - 1].product(v);
}

LaVectorDouble MMFdbData::cumToIso(const LaVectorDouble& v) const {
  const long n = exactLog2(v.size());
  FLUX_CHECK(n >= 0 && n <= static_cast<long>(_cumToIsoBasesVect.size()));
  if (n == 0) return v;
  return _cumToIsoBasesVect[n - 1].product(v);
}

// ---- Whole-vector conversions ----------------------------------------------------

LaVectorDouble MMFdbData::isoFractVectToCumFractVect(const LaVectorDouble& v) const {
  return convertByMetabolite(v, _isoFractVect.size(), _isoOffset, _metaNoOfAtomsVect,
                             [this](const LaVectorDouble& x) { return isoToCum(x); });
}

LaVectorDouble MMFdbData::isoInputFractVectToCumInputFractVect(const LaVectorDouble& v) const {
  return convertByMetabolite(v, _isoInputFractVect.size(), _isoInputOffset, _metaInputNoOfAtomsVect,
                             [this](const LaVectorDouble& x) { return isoToCum(x); });
}

LaVectorDouble MMFdbData::cumFractVectToIsoFractVect(const LaVectorDouble& v) const {
  return convertByMetabolite(v, _cumFractVect.size(), _isoOffset, _metaNoOfAtomsVect,
                             [this](const LaVectorDouble& x) { return cumToIso(x); });
}

LaVectorDouble MMFdbData::cumInputFractVectToIsoInputFractVect(const LaVectorDouble& v) const {
  return convertByMetabolite(v, _cumInputFractVect.size(), _isoInputOffset, _metaInputNoOfAtomsVect,
                             [this](const LaVectorDouble& x) { return cumToIso(x); });
}

// Atom p of a metabolite gets the sum of its isotopomers labelled at atom p.
LaVectorDouble MMFdbData::isoFractVectToAtomFractVect(const LaVectorDouble& v) const {
  LaVectorDouble result(_atomFractVect.size());
  long a = 0;
  long t = 0;
  for (long k : _metaNoOfAtomsVect) {
    const long width = noOfIsotopomers(k);
    for (long p = 0; p < k; ++p) {
      for (long h = 0; h < width; ++h) {
        if ((h >> (k - 1 - p)) & 1L) {
          result(static_cast<int>(a + p)) += v(static_cast<int>(t + h));
        }
      }
    }
    a += k;
    t += width;
  }
  return result;
}

// The labelled fraction of an atom is the cumomer that fixes only that atom.
LaVectorDouble MMFdbData::cumFractVectToAtomFractVect(const LaVectorDouble& v) const {
  std::vector<double> values;
  for (std::size_t m = 0; m < _metaNoOfAtomsVect.size(); ++m) {
    const long k = _metaNoOfAtomsVect[m];
    if (k == 0) continue;
    FLUX_CHECK(m < _isoOffset.size());
    const long o = _isoOffset[m];
    for (long p = 0; p < k; ++p) {
      values.push_back(v(static_cast<int>(o + noOfIsotopomers(k - 1 - p))));
    }
  }
  return toLaVector(values);
}

// ---- Listings ------------------------------------------------------------------

namespace {

// One line per element: metabolite, tab, mask, tab, value as "%e", newline.
template <class NameOf, class MaskOf>
std::string formattedListing(const LaVectorDouble& v, NameOf nameOf, MaskOf maskOf,
                             bool cumomerMasks) {
  std::string out;
  for (int b = 0; b < v.size(); ++b) {
    String mask = maskOf(b);
    if (cumomerMasks) mask.gsub("0", "x");
    char value[64];
    std::snprintf(value, sizeof value, "%e", v(b));
    out += nameOf(b).chars();
    out += '\t';
    out += mask.chars();
    out += '\t';
    out += value;
    out += '\n';
  }
  return out;
}

}  // namespace

std::string MMFdbData::isoFractVectAsFormattedString(const LaVectorDouble& v) const {
  FLUX_CHECK(!allreadyParsed.isoFractVect || v.size() <= _isoOffset.back());
  return formattedListing(
      v, [this](long b) { return isoFractVectMetaName(b); },
      [this](long b) { return isoFractVectMetaMask(b); }, false);
}

std::string MMFdbData::cumFractVectAsFormattedString(const LaVectorDouble& v) const {
  FLUX_CHECK(!allreadyParsed.isoFractVect || v.size() <= _isoOffset.back());
  return formattedListing(
      v, [this](long b) { return isoFractVectMetaName(b); },
      [this](long b) { return isoFractVectMetaMask(b); }, true);
}

// ---- Cumomer fractions and base changes: parse steps ---------------------------

// The inner cumomer fractions are computed by the simulation; here they only
// get their length. Inner metabolites take no labelling input.
// Sets: cumFractVect.
void MMFdbData::parse_cumFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.cumFractVect) return;
  if (!allreadyParsed.isoFractVect || !allreadyParsed.metaNameVect) {
    return;
  }
  _cumFractVect.resize(_isoFractVect.size());
  _cumFractVect = 0.0;
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    if (sortedIndex(_metaNameVect, meta.name()) >= 0 && meta.hasSimulation() &&
        meta.simulation().hasCumomers()) {
      err.prependErrorText(String("In POOLS:") + meta.name() +
                           ":SIMULATION Cumomer information is useless for inner metabolites!");
      return;
    }
  }
  allreadyParsed.cumFractVect = 1;
}

// The labelling of the input metabolites. The single SIMULATION CUMOMERS group
// of an input metabolite gives isotopomer fractions ($0101 is the isotopomer
// labelled at atoms 1 and 3); they are completed, when asked, by the
// unlabelled isotopomer and stored as cumomer fractions. An input metabolite
// without such a group keeps the cumomers of its SIMULATION ISOTOPOMERS.
// Sets: cumInputFractVect.
void MMFdbData::parse_cumInputFractVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.cumInputFractVect) return;
  if (!allreadyParsed.isoInputFractVect || !allreadyParsed.metaInputNameVect ||
      !allreadyParsed.isoToCumBasesVect || !allreadyParsed.metaNoOfAtomsVect ||
      !allreadyParsed.options) {
    return;
  }
  FLUX_CHECK(_metaInputNoOfAtomsVect.size() == _metaInputNameVect.size());
  FLUX_CHECK(_isoInputOffset.size() == _metaInputNameVect.size() + 1);

  long total = 0;
  for (long k : _metaInputNoOfAtomsVect) total += noOfIsotopomers(k);
  _cumInputFractVect.resize(static_cast<int>(total));
  _cumInputFractVect = isoInputFractVectToCumInputFractVect(_isoInputFractVect);

  const Regex notAnIsotopomer("[#xX]");
  const FLXPools& pools = flx.pools();
  for (std::size_t j = 0; j < _metaInputNameVect.size(); ++j) {
    const String& metaName = _metaInputNameVect[j];
    const long k = _metaInputNoOfAtomsVect[j];
    for (int i = 0; i < pools.noOfMetabolites(); ++i) {
      const FLXMetabolite& meta = pools.metabolite(i);
      if (!(meta.name() == metaName)) continue;
      if (!meta.hasSimulation() || !meta.simulation().hasCumomers()) continue;

      const String where = String("In POOLS:") + meta.name() + ":SIMULATION";
      LaVectorDouble iso(static_cast<int>(noOfIsotopomers(k)));
      const FLXCumomers& cumomers = meta.simulation().cumomers();
      if (cumomers.noOfCumMeasGroups() != 1) {
        err.prependErrorText(where + ":CUMOMERS we need exactly ONE Group");
        return;
      }
      const FLXCumMeasGroup& group = cumomers.cumMeasGroup(0);
      for (int e = 0; e < group.noOfCumMeass(); ++e) {
        const FLXCumMeas& entry = group.cumMeas(e);
        if (entry.noOfParameters() != 1) {
          err.prependErrorText(where +
                               " Input Cumomer must be $010010 = 0.1, only one parameter allowed");
          return;
        }
        String term = entry.parameter(0);
        if (term.contains(notAnIsotopomer)) {
          err.prependErrorText(where + " Cumomer " + term + "is wrong, only $010010 is allowed");
          return;
        }
        const String mask = term.index('$') >= 0 ? String(term.after('$')) : String();
        if (mask.length() != k) {
          err.prependErrorText(where + " Cumomer $" + mask + "has wrong number of atoms");
          return;
        }
        const long s = binStringToLong(mask);
        FLUX_CHECK(s >= 0 && s < iso.size());
        iso(static_cast<int>(s)) = entry.value();
        if (entry.hasDeviation()) {
          err.prependErrorText(where + " Cumomer " + term +
                               "has useless variation, not allowed here");
          return;
        }
      }

      double sum = 0.0;
      for (int h = 0; h < iso.size(); ++h) sum += iso(h);
      if (sum != 1.0 && _options_calcUnmarkedInputIso) iso(0) = 1.0 - (sum - iso(0));

      const LaVectorDouble cum = isoToCum(iso);
      const long offset = _isoInputOffset[j];
      for (int h = 0; h < cum.size(); ++h) {
        _cumInputFractVect(static_cast<int>(offset + h)) = cum(h);
      }
    }
  }
  allreadyParsed.cumInputFractVect = 1;
}

// The output cumomer fractions are not used; the vector stays empty.
// Sets: cumOutputFractVect.
void MMFdbData::parse_cumOutputFractVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumOutputFractVect) return;
  if (!allreadyParsed.isoOutputFractVect || !allreadyParsed.metaOutputNameVect) {
    return;
  }
  allreadyParsed.cumOutputFractVect = 1;
}

// Sets: cumToIsoBasesVect.
void MMFdbData::parse_cumToIsoBasesVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.cumToIsoBasesVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect || !allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  buildCumToIsoMatr(maxLentghOfMolecules());
  allreadyParsed.cumToIsoBasesVect = 1;
}

// Sets: isoToCumBasesVect.
void MMFdbData::parse_isoToCumBasesVect(FLXData& /*flx*/, FLXError& /*err*/) {
  if (allreadyParsed.isoToCumBasesVect) return;
  if (!allreadyParsed.metaNoOfAtomsVect || !allreadyParsed.metaInputNoOfAtomsVect ||
      !allreadyParsed.metaOutputNoOfAtomsVect) {
    return;
  }
  buildIsoToCumMatr(maxLentghOfMolecules());
  allreadyParsed.isoToCumBasesVect = 1;
}

// ---- Pool measurements -------------------------------------------------------

// One row per SIZE measurement of an inner metabolite.
// Sets: poolMeasMatr, poolMeasVect, poolMeasNameVect, poolMeasCovMatr.
void MMFdbData::parse_poolMeasMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.poolMeasMatr) return;
  if (!allreadyParsed.metaNameVect) {
    return;
  }
  const QNY_Word cols = toWord(static_cast<long>(_metaNameVect.size()));
  std::vector<double> values;
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    const long k = sortedIndex(_metaNameVect, meta.name());
    if (k < 0) {
      if (meta.hasMetaMeas()) {
        err.prependErrorText(String("POOLS.") + meta.name() +
                             ".MEASUREMENT isn't used, it's outer Metabolite.");
        return;
      }
      continue;
    }
    if (!meta.hasMetaMeas() || !meta.metaMeas().hasSize()) continue;
    const FLXMetaMeas& mm = meta.metaMeas();
    const QNY_Word r = _poolMeasMatr.rows();
    if (!checkSparseDim(r + 1L, "number of pool size measurements", err)) return;
    _poolMeasMatr.resize(toWord(r + 1L), cols);
    _poolMeasMatr.addValue_At(1.0, r, toWord(k));
    values.push_back(mm.sizeValue());
    _poolMeasVect = toLaVector(values);
    _poolMeasCovMatr.resize(toWord(r + 1L), toWord(r + 1L));
    if (!mm.hasSizeDeviation()) {
      err.prependErrorText(String("POOLS.") + meta.name() + ".MEASUREMENT SIZE has no deviation.");
      return;
    }
    _poolMeasCovMatr.addValue_At(mm.sizeDeviation() * mm.sizeDeviation(), r, r);
    _poolMeasNameVect.push_back(meta.name());
  }
  allreadyParsed.poolMeasMatr = 1;
  allreadyParsed.poolMeasVect = 1;
  allreadyParsed.poolMeasNameVect = 1;
  allreadyParsed.poolMeasCovMatr = 1;
}

void MMFdbData::parse_poolMeasVect(FLXData& flx, FLXError& err) { parse_poolMeasMatr(flx, err); }

void MMFdbData::parse_poolMeasNameVect(FLXData& flx, FLXError& err) {
  parse_poolMeasMatr(flx, err);
}

void MMFdbData::parse_poolMeasCovMatr(FLXData& flx, FLXError& err) { parse_poolMeasMatr(flx, err); }

// ---- Atom measurements -------------------------------------------------------

// One row per LABELS entry of an inner metabolite; the variable name gives the
// atom after its "#", counted from 1.
// Sets: atomMeasMatr, atomMeasVect, atomMeasNameVect, atomMeasCovMatr.
void MMFdbData::parse_atomMeasMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.atomMeasMatr) return;
  if (!allreadyParsed.metaNameVect) {
    return;
  }
  FLUX_CHECK(_metaNoOfAtomsVect.size() == _metaNameVect.size());
  const std::vector<long> offsets = atomOffset();
  const QNY_Word cols = toWord(_atomFractVect.size());
  std::vector<double> values;
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    if (!meta.hasMetaMeas()) continue;
    const long k = sortedIndex(_metaNameVect, meta.name());
    if (k < 0) {
      err.prependErrorText(String("POOLS.") + meta.name() +
                           ".LABELS aren't used, metabolite is not inner metabolite");
      return;
    }
    const FLXMetaMeas& mm = meta.metaMeas();
    if (!mm.hasLabels()) continue;
    const FLXLabels& labels = mm.labels();
    for (int l = 0; l < labels.noOfLabels(); ++l) {
      const FLXLabel& label = labels.label(l);
      const QNY_Word r = _atomMeasMatr.rows();
      if (!checkSparseDim(r + 1L, "number of label measurements", err)) return;
      _atomMeasMatr.resize(toWord(r + 1L), cols);
      _atomMeasCovMatr.resize(toWord(r + 1L), toWord(r + 1L));
      const String& variable = label.variableName();
      const int hash = variable.index('#');
      const long atomNo = hash < 0 ? 0 : std::strtol(variable.chars() + hash + 1, nullptr, 10);
      if (atomNo < 1 || atomNo > _metaNoOfAtomsVect[k]) {
        err.prependErrorText(String("POOLS.") + meta.name() + ".LABELS has illegal index " +
                             variable + ".");
        return;
      }
      _atomMeasMatr.addValue_At(1.0, r, toWord(offsets[k] + atomNo - 1));
      values.push_back(label.value());
      if (!label.hasDeviation()) {
        err.prependErrorText(String("POOLS.") + meta.name() + ".LABELS has no variation in " +
                             variable + ".");
        return;
      }
      _atomMeasCovMatr.addValue_At(label.deviation() * label.deviation(), r, r);
      _atomMeasNameVect.push_back(label.labelName());
    }
  }
  _atomMeasVect = toLaVector(values);
  allreadyParsed.atomMeasMatr = 1;
  allreadyParsed.atomMeasVect = 1;
  allreadyParsed.atomMeasNameVect = 1;
  allreadyParsed.atomMeasCovMatr = 1;
}

void MMFdbData::parse_atomMeasVect(FLXData& flx, FLXError& err) { parse_atomMeasMatr(flx, err); }

void MMFdbData::parse_atomMeasNameVect(FLXData& flx, FLXError& err) {
  parse_atomMeasMatr(flx, err);
}

void MMFdbData::parse_atomMeasCovMatr(FLXData& flx, FLXError& err) { parse_atomMeasMatr(flx, err); }

// ---- Isotopomer measurements -------------------------------------------------

// One row per ISOTOPOMERS measurement of an inner metabolite, holding each
// term's factor at its isotopomer; a later term of the same isotopomer
// replaces the earlier one.
// Sets: isoMeasVect, isoMeasNameVect, isoMeasMatr, isoMeasCovMatr.
void MMFdbData::parse_isoMeasVect(FLXData& flx, FLXError& err) {
  if (allreadyParsed.isoMeasVect) return;
  if (!allreadyParsed.isoFractVect) {
    return;
  }
  const QNY_Word cols = toWord(_isoFractVect.size());
  std::vector<double> values;
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    if (!meta.hasMetaMeas() || !meta.metaMeas().hasIsotopomers()) continue;
    const long k = sortedIndex(_metaNameVect, meta.name());
    if (k < 0) {
      err.prependErrorText(String("In POOLS:") + meta.name() +
                           " Mesurements of Isotopomers not used !!");
      return;
    }
    const FLXIsotopomers& isotopomers = meta.metaMeas().isotopomers();
    for (int e = 0; e < isotopomers.noOfIsotopomers(); ++e) {
      const FLXIsoMeas& entry = isotopomers.isoMeas(e);
      const QNY_Word r = _isoMeasMatr.rows();
      if (!checkSparseDim(r + 1L, "number of isotopomer measurements", err)) return;
      _isoMeasMatr.resize(toWord(r + 1L), cols);
      for (int t = 0; t < entry.noOfParameters(); ++t) {
        String pattern = entry.parameter(t);
        const String mask =
            pattern.length() > 0 && pattern[0] == '#' ? String(pattern.after(0)) : pattern;
        if (mask.length() != _metaNoOfAtomsVect[k]) {
          err.prependErrorText(String("In POOLS:") + meta.name() +
                               ":MEASUREMENT:ISOTOPOMERS the parameter " + pattern +
                               " is not valid (check size)!");
          return;
        }
        _isoMeasMatr.setValue_At(entry.factor(t), r, toWord(_isoOffset[k] + binStringToLong(mask)));
      }
      values.push_back(entry.value());
      _isoMeasNameVect.push_back(entry.isoMeasName());
      _isoMeasCovMatr.resize(toWord(r + 1L), toWord(r + 1L));
      _isoMeasCovMatr.setValue_At(
          entry.hasDeviation() ? entry.deviation() * entry.deviation() : 0.0, r, r);
    }
  }
  _isoMeasVect = toLaVector(values);
  allreadyParsed.isoMeasVect = 1;
  allreadyParsed.isoMeasNameVect = 1;
  allreadyParsed.isoMeasMatr = 1;
  allreadyParsed.isoMeasCovMatr = 1;
}

void MMFdbData::parse_isoMeasMatr(FLXData& flx, FLXError& err) { parse_isoMeasVect(flx, err); }

void MMFdbData::parse_isoMeasNameVect(FLXData& flx, FLXError& err) { parse_isoMeasVect(flx, err); }

void MMFdbData::parse_isoMeasCovMatr(FLXData& flx, FLXError& err) { parse_isoMeasVect(flx, err); }

// ---- Flux measurements -------------------------------------------------------

// One row per FLUXMEASUREMENT entry, over a forward/backward flux vector v
// (forward fluxes in 0 .. n-1, backward fluxes in n .. 2n-1). A measured flux
// is a net flux, forward minus backward: row r holds 1.0 at the flux's column
// j and -1.0 at n + j, so F v is the net flux whatever its sign and whatever
// the smoothing of the forward and backward fluxes.
// Sets: fluxMeasMatr, fluxMeasVect, fluxMeasNameVect, fluxMeasCovMatr.
void MMFdbData::parse_fluxMeasMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.fluxMeasMatr) return;
  if (!allreadyParsed.fluxNameVect) {
    return;
  }
  const QNY_Word cols = toWord(2L * static_cast<long>(_fluxNameVect.size()));
  std::map<String, long> column;
  for (std::size_t k = 0; k < _fluxNameVect.size(); ++k) {
    column.emplace(_fluxNameVect[k], static_cast<long>(k));
  }
  _fluxMeasMatr.resize(0, cols);
  std::vector<double> values;
  const FLXFluxMeas& measurements = flx.netFluxes().fluxMeas();
  for (int i = 0; i < measurements.noOfMeasurements(); ++i) {
    const FLXMeasurement& meas = measurements.measurement(i);
    const QNY_Word r = _fluxMeasMatr.rows();
    if (!checkSparseDim(r + 1L, "number of flux measurements", err)) return;
    _fluxMeasMatr.resize(toWord(r + 1L), cols);
    _fluxMeasCovMatr.resize(toWord(r + 1L), toWord(r + 1L));
    const std::map<String, long>::const_iterator it = column.find(meas.variableName());
    const long j = it == column.end() ? -1 : it->second;
    if (j < 0) {
      err.prependErrorText(String("NETFLUXES.MEASUREMENTS.") + meas.measurementName() + ": " +
                           meas.variableName() + " is an undefined Flux.");
      return;
    }
    _fluxMeasMatr.addValue_At(1.0, r, toWord(j));
    _fluxMeasMatr.addValue_At(-1.0, r, toWord(j + static_cast<long>(_fluxNameVect.size())));
    values.push_back(meas.value());
    _fluxMeasCovMatr.addValue_At(meas.deviation() * meas.deviation(), r, r);
    _fluxMeasDevVect.push_back(meas.deviation());
    _fluxMeasNameVect.push_back(meas.measurementName());
  }
  _fluxMeasVect = toLaVector(values);
  allreadyParsed.fluxMeasMatr = 1;
  allreadyParsed.fluxMeasVect = 1;
  allreadyParsed.fluxMeasNameVect = 1;
  allreadyParsed.fluxMeasCovMatr = 1;
}

void MMFdbData::parse_fluxMeasVect(FLXData& flx, FLXError& err) { parse_fluxMeasMatr(flx, err); }

void MMFdbData::parse_fluxMeasNameVect(FLXData& flx, FLXError& err) {
  parse_fluxMeasMatr(flx, err);
}

void MMFdbData::parse_fluxMeasCovMatr(FLXData& flx, FLXError& err) { parse_fluxMeasMatr(flx, err); }

std::vector<long> MMFdbData::measuredFluxIdxs() const {
  std::set<long> idxs;
  const long half = _fluxMeasMatr.cols() / 2;
  for (QNY_LongWord n = 0; n < _fluxMeasMatr.getNoOfElem(); ++n) {
    if (_fluxMeasMatr.getColNo(n) < half) idxs.insert(_fluxMeasMatr.getColNo(n));
  }
  return set2Vect<long>(idxs);
}

// ---- Cumomer measurements ----------------------------------------------------

// One row per measurement of the CUMOMERS groups of an inner metabolite. A
// group of more than one measurement shares one scale factor in the fit, so
// its rows go into a plane of their own of the scaled matrix; the rows of a
// single measurement go into the unscaled matrix. Each pattern is written as a
// signed sum of cumomers.
// Sets: cumMeasMatrScale, cumMeasMatrNonScale, cumMeasCovMatr, cumMeasNameVect,
// cumMeasGroupNameVect, cumMeasGroupSizeVect, cumMeasVect.
void MMFdbData::parse_cumMeasMatrScale(FLXData& flx, FLXError& err) {
  if (allreadyParsed.cumMeasMatrScale) return;
  if (!allreadyParsed.metaNoOfAtomsVect || !allreadyParsed.cumFractVect) {
    return;
  }
  const QNY_Word cols = toWord(_cumFractVect.size());
  std::vector<double> values;
  const FLXPools& pools = flx.pools();
  for (int i = 0; i < pools.noOfMetabolites(); ++i) {
    const FLXMetabolite& meta = pools.metabolite(i);
    const long k = sortedIndex(_metaNameVect, meta.name());
    if (k < 0 || !meta.hasMetaMeas() || !meta.metaMeas().hasCumomers()) continue;
    const unsigned long noOfAtoms = static_cast<unsigned long>(_metaNoOfAtomsVect[k]);
    const FLXCumomers& cumomers = meta.metaMeas().cumomers();
    for (int g = 0; g < cumomers.noOfCumMeasGroups(); ++g) {
      const FLXCumMeasGroup& group = cumomers.cumMeasGroup(g);
      const int size = group.noOfCumMeass();
      _cumMeasGroupNameVect.push_back(group.cumMeasGroupName());
      _cumMeasGroupSizeVect.push_back(size);
      const bool scaled = size > 1;
      if (scaled) {
        _cumMeasMatrScale.resize(_cumMeasMatrScale.rows(), cols,
                                 toWord(_cumMeasMatrScale.planes() + 1L));
      }
      const QNY_Word plane = scaled ? toWord(_cumMeasMatrScale.planes() - 1L) : 0;
      for (int e = 0; e < size; ++e) {
        const FLXCumMeas& meas = group.cumMeas(e);
        values.push_back(meas.value());
        _cumMeasNameVect.push_back(meta.name() + ":" + meas.cumMeasName());
        const QNY_Word r = _cumMeasMatrNonScale.rows();
        if (!checkSparseDim(r + 1L, "number of cumomer measurements", err)) return;
        _cumMeasMatrScale.resize(toWord(r + 1L), cols, _cumMeasMatrScale.planes());
        _cumMeasMatrNonScale.resize(toWord(r + 1L), cols);
        _cumMeasCovMatr.resize(toWord(r + 1L), toWord(r + 1L));
        for (int t = 0; t < meas.noOfParameters(); ++t) {
          const String& pattern = meas.parameter(t);
          const std::vector<String> masks = CumMeasStringToCumStringList(pattern, noOfAtoms);
          if (masks.empty()) {
            err.prependErrorText(String("In POOLS:") + meta.name() +
                                 ":MEASUREMENT:CUMOMER the parameter " + pattern +
                                 "is not valid (check size)!");
            return;
          }
          for (const String& signedMask : masks) {
            const double sign = signedMask[0] == '+' ? 1.0 : -1.0;
            String mask = signedMask;
            mask.del(0, 1);
            mask.gsub("x", "0");
            mask.gsub("X", "0");
            const QNY_Word J = toWord(isoIndexByNameAndMask(meta.name(), mask));
            if (scaled) {
              _cumMeasMatrScale.addValue_At(meas.factor(t) * sign, r, J, plane);
            } else {
              _cumMeasMatrNonScale.addValue_At(meas.factor(t) * sign, r, J);
            }
          }
        }
        if (meas.hasDeviation()) {
          _cumMeasCovMatr.addValue_At(meas.deviation() * meas.deviation(), r, r);
        }
        _cumMeasDevVect.push_back(meas.hasDeviation() ? meas.deviation() : 0.0);
      }
    }
  }
  _cumMeasVect = toLaVector(values);
  allreadyParsed.cumMeasMatrScale = 1;
  allreadyParsed.cumMeasMatrNonScale = 1;
  allreadyParsed.cumMeasCovMatr = 1;
  allreadyParsed.cumMeasNameVect = 1;
  allreadyParsed.cumMeasGroupNameVect = 1;
  allreadyParsed.cumMeasGroupSizeVect = 1;
  allreadyParsed.cumMeasVect = 1;
}

void MMFdbData::parse_cumMeasMatrNonScale(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasVect(FLXData& flx, FLXError& err) { parse_cumMeasMatrScale(flx, err); }

void MMFdbData::parse_cumMeasNameVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasGroupNameVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasGroupSizeVect(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

void MMFdbData::parse_cumMeasCovMatr(FLXData& flx, FLXError& err) {
  parse_cumMeasMatrScale(flx, err);
}

// The signed cumomer masks of one pattern of a metabolite with len atoms;
// empty when the pattern does not fit the metabolite.
//   "$" form: one character per atom, "1" labelled, "0" unlabelled, "x" or "X"
//   free; the unlabelled positions are expanded into cumomers.
//   "#" form: the digits name the labelled atoms, one digit per atom, so only
//   atoms 1 to 9 can be named; a digit 0 or one above len is refused.
std::vector<String> MMFdbData::CumMeasStringToCumStringList(String s, unsigned long len) const {
  if (s.length() == 0) return std::vector<String>();
  if (s[0] == '$') {
    if (static_cast<unsigned long>(s.length()) != len + 1) return std::vector<String>();
    String signedMask = s;
    signedMask[0] = '+';
    return replaceZerosByCums(signedMask);
  }
  std::vector<bool> labelled(len + 1, false);
  for (int i = 0; i < s.length(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') continue;
    const unsigned long atom = static_cast<unsigned long>(c - '0');
    if (atom == 0 || atom > len) return std::vector<String>();
    labelled[atom] = true;
  }
  String signedMask = "+";
  for (unsigned long i = 1; i <= len; ++i) signedMask += labelled[i] ? '1' : 'x';
  return std::vector<String>(1, signedMask);
}

// An unlabelled atom is any state of the atom minus its labelled state: the
// first "0" of s becomes "x" (same sign) and "1" (opposite sign), and both
// halves are expanded in turn.
std::vector<String> MMFdbData::replaceZerosByCums(String s) const {
  const int k = s.index('0', 1);
  if (k < 0) return std::vector<String>(1, s);
  String anyState = s;
  anyState[k] = 'x';
  String labelledState = s;
  labelledState[k] = '1';
  labelledState[0] = labelledState[0] == '+' ? '-' : '+';
  std::vector<String> result = replaceZerosByCums(anyState);
  const std::vector<String> rest = replaceZerosByCums(labelledState);
  result.insert(result.end(), rest.begin(), rest.end());
  return result;
}
