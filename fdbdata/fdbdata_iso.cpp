// Parse step of the isotopomer transition network and its forwarders, the
// helpers on the isotopomer dependencies of one reaction, and the term-by-term
// listings of the four transition tensors.
//
// Along a directed flux the giving metabolites (the educts of a forward flux,
// the products of a backward one) lose isotopomers and the receiving
// metabolites gain them. A receiving metabolite with one source depends
// linearly on the source's fractions (three-dimensional tensors); one with two
// sources depends on products of two fractions (the four-dimensional tensor).
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "fdbdata/sortedindex.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxeq.h"
#include "flxdata/flxerr.h"
#include "misc/check.h"
#include "qnyutil/qnytypes.h"

namespace {

// Number of atoms of a metabolite in a reaction: the length of its atom string
// without the "#"; -1 for an empty atom string, which has no masks at all.
long atomsInReaction(const String& atomString) { return atomString.length() - 1L; }

// Every entry index of a tensor with the given row, grouped by row, each group
// ordered by directed flux and, for one flux, in list order.
template <class Tensor>
std::vector<std::vector<QNY_LongWord>> entriesByRow(const Tensor& t, long rows) {
  std::vector<std::vector<QNY_LongWord>> byRow(static_cast<std::size_t>(rows));
  for (QNY_LongWord e = 0; e < t.getNoOfElem(); ++e) {
    const long r = t.getRowNo(e);
    if (r < rows) byRow[static_cast<std::size_t>(r)].push_back(e);
  }
  for (std::vector<QNY_LongWord>& row : byRow) {
    std::stable_sort(row.begin(), row.end(), [&t](QNY_LongWord a, QNY_LongWord b) {
      return t.getPlaneNo(a) < t.getPlaneNo(b);
    });
  }
  return byRow;
}

// The value of a term: as it stands for the row's first term, otherwise its
// magnitude after " +" or " -".
void writeTermValue(std::ostream& os, double v, bool first) {
  if (first) {
    os << v;
  } else if (v < 0.0) {
    os << " -" << std::fabs(v);
  } else {
    os << " +" << v;
  }
}

}  // namespace

// ---- Isotopomer transition network -------------------------------------------

// Fills the isotopomer transition tensors.
// Sets: isoTrans4DMatr, isoTrans3DMatr, isoInputTrans3DMatr, isoOutputTrans3DMatr.
void MMFdbData::parse_isoTrans4DMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.isoTrans4DMatr) return;
  if (!allreadyParsed.isoFractVect || !allreadyParsed.fluxNameVect ||
      !allreadyParsed.metaNameVect || !allreadyParsed.options) {
    return;
  }

  const long nIso = _isoOffset.empty() ? 0 : _isoOffset.back();
  const long nIsoIn = _isoInputOffset.empty() ? 0 : _isoInputOffset.back();
  const long nIsoOut = _isoOutputOffset.empty() ? 0 : _isoOutputOffset.back();
  const long n = static_cast<long>(_fluxNameVect.size());
  // The tensors index isotopomers and directed fluxes with 16 bits.
  if (nIso > QNY_MaxWord || nIsoIn > QNY_MaxWord || nIsoOut > QNY_MaxWord || 2 * n > QNY_MaxWord) {
    err.prependErrorText(
        "In EQUATIONS: too many isotopomers or reactions for the isotopomer transition "
        "matrices (at most 65535 inner, input and output isotopomers and 65535 directed "
        "fluxes).");
    return;
  }
  const QNY_Word wIso = static_cast<QNY_Word>(nIso);
  const QNY_Word wIsoIn = static_cast<QNY_Word>(nIsoIn);
  const QNY_Word wIsoOut = static_cast<QNY_Word>(nIsoOut);
  const QNY_Word wPlanes = static_cast<QNY_Word>(2 * n);
  // Emptied first, so that a step run again after a failure starts afresh.
  _isoTrans3DMatr.resize(0, 0, 0);
  _isoTrans4DMatr.resize(0, 0, 0, 0);
  _isoInputTrans3DMatr.resize(0, 0, 0);
  _isoOutputTrans3DMatr.resize(0, 0, 0);
  _isoTrans3DMatr.resize(wIso, wIso, wPlanes);
  _isoTrans4DMatr.resize(wIso, wIso, wIso, wPlanes);
  _isoInputTrans3DMatr.resize(wIso, wIsoIn, wPlanes);
  _isoOutputTrans3DMatr.resize(wIsoOut, wIso, wPlanes);

  // Every mask of a metabolite with k atoms, in increasing value.
  auto masksOf = [this](long k) {
    std::vector<String> masks;
    if (k < 0) return masks;
    const long count = 1L << k;
    masks.reserve(static_cast<std::size_t>(count));
    for (long v = 0; v < count; ++v) masks.push_back(longToBinString(v, k));
    return masks;
  };
  auto w = [](long idx) { return static_cast<QNY_Word>(idx); };

  const FLXEquations& eqs = flx.equations();
  const long nEqs = std::min<long>(n, eqs.noOfEquations());
  for (long p = 0; p < 2 * n; ++p) {
    const long j = p % n;
    if (j >= nEqs) continue;
    const bool forward = p < n;
    const FLXEquation& eq = eqs.equation(static_cast<int>(j));
    const String& fluxName = _fluxNameVect[static_cast<std::size_t>(j)];
    const int kind = checkEquation(eq);
    const QNY_Word wp = w(p);

    if ((kind == 1 || kind == -1) && forward) {
      // Input or output transfer: one metabolite passes all its atoms on.
      if (eq.noOfEductNames() != 1 || eq.noOfProductNames() != 1) {
        err.prependErrorText("In EQUATIONS: " + fluxName +
                             (kind == 1
                                  ? " is an Input Flux with more than one educt or product."
                                  : " is an Output Flux with more than one educt or product."));
        return;
      }
      const String eductAtoms = eq.eductAtom(0);
      const String productAtoms = eq.productAtom(0);
      if (eductAtoms.length() != productAtoms.length()) {
        err.prependErrorText("In EQUATIONS: " + fluxName +
                             " educt and product have different number of atoms.");
        return;
      }
      const String educt = eq.eductName(0);
      const String product = eq.productName(0);
      const std::vector<_atomMap> am = buildDepAtomMaps(eq, 0, 1);
      const long kProduct = atomsInReaction(productAtoms);
      for (const String& s : masksOf(atomsInReaction(eductAtoms))) {
        std::string tm(static_cast<std::size_t>(kProduct), '0');
        for (const _atomMap& m : am) tm[static_cast<std::size_t>(m.atmDep)] = s[m.atmIdx];
        const String t(tm.c_str());
        if (kind == 1) {
          _isoInputTrans3DMatr.addValue_At(1.0, w(isoIndexByNameAndMask(product, t)),
                                           w(isoInputIndexByNameAndMask(educt, s)), wp);
        } else {
          const long e = isoIndexByNameAndMask(educt, s);
          _isoOutputTrans3DMatr.addValue_At(1.0, w(isoOutputIndexByNameAndMask(product, t)), w(e),
                                            wp);
          _isoTrans3DMatr.addValue_At(-1.0, w(e), w(e), wp);
        }
      }
      continue;
    }
    if (kind != 0) continue;  // backward input or output flux, or a reaction of no kind

    // Inner transfer. Giving side: the educts of a forward flux, the products
    // of a backward one.
    const long giveIsEduct = forward ? 1 : 0;
    const int nGive = forward ? eq.noOfEductNames() : eq.noOfProductNames();
    const int nRecv = forward ? eq.noOfProductNames() : eq.noOfEductNames();
    auto giveName = [&](int i) { return forward ? eq.eductName(i) : eq.productName(i); };
    auto giveAtoms = [&](int i) { return forward ? eq.eductAtom(i) : eq.productAtom(i); };
    auto recvName = [&](int i) { return forward ? eq.productName(i) : eq.eductName(i); };
    auto recvAtoms = [&](int i) { return forward ? eq.productAtom(i) : eq.eductAtom(i); };

    std::vector<std::vector<_atomMap>> recvMaps(static_cast<std::size_t>(nRecv));
    std::vector<std::vector<long>> recvSources(static_cast<std::size_t>(nRecv));
    for (int r = 0; r < nRecv; ++r) {
      recvMaps[r] = buildDepAtomMaps(eq, r, 1 - giveIsEduct);
      recvSources[r] = isoMetaDeps(recvMaps[r]);
    }

    // Consumption of every giving metabolite.
    for (int g = 0; g < nGive; ++g) {
      std::vector<long> partners;
      for (long r : isoMetaDeps(buildDepAtomMaps(eq, g, giveIsEduct))) {
        for (long h : recvSources[static_cast<std::size_t>(r)]) {
          if (h != g && std::find(partners.begin(), partners.end(), h) == partners.end()) {
            partners.push_back(h);
          }
        }
      }
      if (partners.size() > 1) {
        err.prependErrorText("In Equation: " + fluxName +
                             (forward ? "you have combined more than 2 educts."
                                      : "you split educt(s) in more than two products."));
        return;
      }
      const String gName = giveName(g);
      const std::vector<String> gMasks = masksOf(atomsInReaction(giveAtoms(g)));
      if (partners.size() == 1 && _options_combinedEducts == 1) {
        const int h = static_cast<int>(partners[0]);
        const String hName = giveName(h);
        const std::vector<String> hMasks = masksOf(atomsInReaction(giveAtoms(h)));
        for (const String& s : gMasks) {
          const QNY_Word c = w(isoIndexByNameAndMask(gName, s));
          for (const String& u : hMasks) {
            _isoTrans4DMatr.addValue_At(-1.0, c, c, w(isoIndexByNameAndMask(hName, u)), wp);
          }
        }
      } else {
        for (const String& s : gMasks) {
          const QNY_Word c = w(isoIndexByNameAndMask(gName, s));
          _isoTrans3DMatr.addValue_At(-1.0, c, c, wp);
        }
      }
    }

    // Formation of every receiving metabolite.
    for (int r = 0; r < nRecv; ++r) {
      const std::vector<long>& sources = recvSources[static_cast<std::size_t>(r)];
      const std::vector<_atomMap>& am = recvMaps[static_cast<std::size_t>(r)];
      const String rName = recvName(r);
      const std::vector<String> rMasks = masksOf(atomsInReaction(recvAtoms(r)));
      if (sources.size() == 1) {
        for (const String& t : rMasks) {
          const QNY_Word row = w(isoIndexByNameAndMask(rName, t));
          for (long c : buildIsoDepEductIdxList(eq, t, sources[0], am, giveIsEduct)) {
            _isoTrans3DMatr.addValue_At(1.0, row, w(c), wp);
          }
        }
        continue;
      }
      if (sources.size() != 2) {
        err.prependErrorText("In EQUATIONS: " + fluxName +
                             (forward ? " more than two educts feed into one product."
                                      : " an educt is split in more than two products."));
        return;
      }
      for (const String& t : rMasks) {
        const QNY_Word row = w(isoIndexByNameAndMask(rName, t));
        const std::vector<long> c1 = buildIsoDepEductIdxList(eq, t, sources[0], am, giveIsEduct);
        const std::vector<long> c2 = buildIsoDepEductIdxList(eq, t, sources[1], am, giveIsEduct);
        for (long a : c1) {
          for (long b : c2) _isoTrans4DMatr.addValue_At(1.0, row, w(a), w(b), wp);
        }
      }
    }
  }

  allreadyParsed.isoTrans4DMatr = 1;
  allreadyParsed.isoTrans3DMatr = 1;
  allreadyParsed.isoInputTrans3DMatr = 1;
  allreadyParsed.isoOutputTrans3DMatr = 1;
}

void MMFdbData::parse_isoTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}

void MMFdbData::parse_isoInputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}

void MMFdbData::parse_isoOutputTrans3DMatr(FLXData& flx, FLXError& err) {
  parse_isoTrans4DMatr(flx, err);
}

// ---- Dependencies within one reaction ----------------------------------------

std::vector<long> MMFdbData::isoMetaDeps(const std::vector<_atomMap>& ams) const {
  std::vector<long> deps;
  for (const _atomMap& m : ams) deps.push_back(m.depIdx);
  std::sort(deps.begin(), deps.end());
  deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
  return deps;
}

std::vector<long> MMFdbData::buildIsoDepEductIdxList(const FLXEquation& e, const String& metaMask,
                                                     long depIdx, const std::vector<_atomMap>& ams,
                                                     long fff) const {
  const String name =
      fff ? e.eductName(static_cast<int>(depIdx)) : e.productName(static_cast<int>(depIdx));
  const long nMeta = static_cast<long>(_metaNameVect.size());
  long m = sortedIndex(_metaNameVect, name);
  if (m < 0) m = nMeta;  // not inner: the check below stops
  FLUX_CHECK(m < nMeta && m < static_cast<long>(_metaNoOfAtomsVect.size()));
  const long k = _metaNoOfAtomsVect[static_cast<std::size_t>(m)];

  // The atoms passed on carry the receiving labels; the others are free.
  std::string mask(static_cast<std::size_t>(k), 'x');
  for (const _atomMap& a : ams) {
    if (a.depIdx != depIdx) continue;
    FLUX_CHECK(a.atmDep >= 0 && a.atmDep < k && a.atmIdx >= 0 && a.atmIdx < metaMask.length());
    mask[static_cast<std::size_t>(a.atmDep)] = metaMask[a.atmIdx];
  }
  std::vector<long> idx;
  for (const String& v : buildVariationOnMask(String(mask.c_str()))) {
    idx.push_back(isoIndexByNameAndMask(name, v));
  }
  return idx;
}

// ---- Listings ------------------------------------------------------------------

namespace {

// One listing of a three-dimensional tensor; rowName and colName give the
// name#mask of a row and of a column isotopomer.
void debug3D(std::ostream& os, const char* heading, const QNY_Sparse3DMatrix& t, long rows,
             const std::vector<String>& fluxNames, const std::function<String(long)>& rowName,
             const std::function<String(long)>& colName) {
  const long n = static_cast<long>(fluxNames.size());
  os << heading << "\n";
  const std::vector<std::vector<QNY_LongWord>> byRow = entriesByRow(t, rows);
  for (long r = 0; r < rows; ++r) {
    os << "\nIso : " << rowName(r) << ": 0 = ";
    bool first = true;
    for (QNY_LongWord e : byRow[static_cast<std::size_t>(r)]) {
      const long p = t.getPlaneNo(e);
      writeTermValue(os, t.getVal(e), first);
      first = false;
      os << " " << fluxNames[static_cast<std::size_t>(p % n)] << (p < n ? "(f)" : "(b)") << " "
         << colName(t.getColNo(e)) << "\n"
         << e << " " << p << " " << t.getColNo(e) << "\n";
    }
    os << "\n\n";
  }
}

}  // namespace

void MMFdbData::debugIsoTrans4DMatr(std::ostream& os) const {
  const QNY_Sparse4DMatrix& t = _isoTrans4DMatr;
  const long rows = t.rows();
  const long n = static_cast<long>(_fluxNameVect.size());
  auto inner = [this](long i) { return isoFractVectMetaName(i) + "#" + isoFractVectMetaMask(i); };
  // The cube index is the directed flux.
  std::vector<std::vector<QNY_LongWord>> byRow(static_cast<std::size_t>(rows));
  for (QNY_LongWord e = 0; e < t.getNoOfElem(); ++e) byRow[t.getRowNo(e)].push_back(e);
  for (std::vector<QNY_LongWord>& row : byRow) {
    std::stable_sort(row.begin(), row.end(), [&t](QNY_LongWord a, QNY_LongWord b) {
      return t.getCubeNo(a) < t.getCubeNo(b);
    });
  }
  os << "IsoTrans4D DEBUG\n";
  for (long r = 0; r < rows; ++r) {
    os << "\nIso : " << inner(r) << ": 0 = ";
    bool first = true;
    for (QNY_LongWord e : byRow[static_cast<std::size_t>(r)]) {
      const long p = t.getCubeNo(e);
      writeTermValue(os, t.getVal(e), first);
      first = false;
      os << " " << _fluxNameVect[static_cast<std::size_t>(p % n)] << (p < n ? "(f)" : "(b)") << " "
         << inner(t.getColNo(e)) << " " << inner(t.getPlaneNo(e)) << "\n"
         << e << " " << p << " " << t.getColNo(e) << " " << t.getPlaneNo(e) << "\n";
    }
    os << "\n\n";
  }
}

void MMFdbData::debugIsoTrans3DMatr(std::ostream& os) const {
  auto inner = [this](long i) { return isoFractVectMetaName(i) + "#" + isoFractVectMetaMask(i); };
  debug3D(os, "IsoTrans3D DEBUG", _isoTrans3DMatr, _isoTrans3DMatr.rows(), _fluxNameVect, inner,
          inner);
}

void MMFdbData::debugIsoInputTrans3DMatr(std::ostream& os) const {
  auto inner = [this](long i) { return isoFractVectMetaName(i) + "#" + isoFractVectMetaMask(i); };
  auto input = [this](long i) {
    return isoInputFractVectMetaName(i) + "#" + isoInputFractVectMetaMask(i);
  };
  debug3D(os, "IsoInputTrans3D DEBUG", _isoInputTrans3DMatr, _isoInputTrans3DMatr.rows(),
          _fluxNameVect, inner, input);
}

void MMFdbData::debugIsoOutputTrans3DMatr(std::ostream& os) const {
  auto inner = [this](long i) { return isoFractVectMetaName(i) + "#" + isoFractVectMetaMask(i); };
  auto output = [this](long i) {
    return isoOutputFractVectMetaName(i) + "#" + isoOutputFractVectMetaMask(i);
  };
  debug3D(os, "IsoOutputTrans3D DEBUG", _isoOutputTrans3DMatr, _isoOutputTrans3DMatr.rows(),
          _fluxNameVect, output, inner);
}
