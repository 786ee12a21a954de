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

// The state of one run of parse_isoTrans4DMatr: the sizes of the tensors and
// the directed flux at hand.
struct MMFdbData::IsoBuild {
  long n = 0;           // reactions; directed flux p is forward for p < n
  long p = 0;           // the directed flux at hand
  bool forward = true;  // p < n
  QNY_Word plane = 0;   // p as a tensor index
  String fluxName;      // the name of reaction p % n
  // Inner transfer: per receiving metabolite its atom map and the giving
  // metabolites it draws on.
  std::vector<std::vector<MMFdbData::_atomMap>> recvMaps;
  std::vector<std::vector<long>> recvSources;

  // Giving side of an inner transfer: the educts of a forward flux, the
  // products of a backward one; the receiving side is the other.
  long giveIsEduct() const { return forward ? 1 : 0; }
  int noOfGiving(const FLXEquation& eq) const {
    return forward ? eq.noOfEductNames() : eq.noOfProductNames();
  }
  int noOfReceiving(const FLXEquation& eq) const {
    return forward ? eq.noOfProductNames() : eq.noOfEductNames();
  }
  String givingName(const FLXEquation& eq, int i) const {
    return forward ? eq.eductName(i) : eq.productName(i);
  }
  String givingAtoms(const FLXEquation& eq, int i) const {
    return forward ? eq.eductAtom(i) : eq.productAtom(i);
  }
  String receivingName(const FLXEquation& eq, int i) const {
    return forward ? eq.productName(i) : eq.eductName(i);
  }
  String receivingAtoms(const FLXEquation& eq, int i) const {
    return forward ? eq.productAtom(i) : eq.eductAtom(i);
  }
};

namespace {

// A tensor index (the sizes were checked against 16 bits).
QNY_Word w(long idx) { return static_cast<QNY_Word>(idx); }

}  // namespace

// Fills the isotopomer transition tensors, directed flux by directed flux.
// Sets: isoTrans4DMatr, isoTrans3DMatr, isoInputTrans3DMatr, isoOutputTrans3DMatr.
void MMFdbData::parse_isoTrans4DMatr(FLXData& flx, FLXError& err) {
  if (allreadyParsed.isoTrans4DMatr) return;
  if (!allreadyParsed.isoFractVect || !allreadyParsed.fluxNameVect ||
      !allreadyParsed.metaNameVect || !allreadyParsed.options) {
    return;
  }

  IsoBuild b;
  if (!startIsoTensors(b, err)) return;
  const FLXEquations& eqs = flx.equations();
  const long nEqs = std::min<long>(b.n, eqs.noOfEquations());
  for (b.p = 0; b.p < 2 * b.n; ++b.p) {
    const long j = b.p % b.n;
    if (j >= nEqs) continue;
    b.forward = b.p < b.n;
    b.plane = w(b.p);
    b.fluxName = _fluxNameVect[static_cast<std::size_t>(j)];
    const FLXEquation& eq = eqs.equation(static_cast<int>(j));
    const int kind = checkEquation(eq);
    bool done = true;
    if ((kind == 1 || kind == -1) && b.forward) {
      done = addIsoTransfer(eq, kind == 1, b, err);
    } else if (kind == 0) {
      // An inner transfer; a backward input or output flux, or a reaction of
      // no kind, adds nothing.
      readIsoReceivers(eq, b);
      done = addIsoConsumption(eq, b, err) && addIsoFormation(eq, b, err);
    }
    if (!done) return;
  }

  allreadyParsed.isoTrans4DMatr = 1;
  allreadyParsed.isoTrans3DMatr = 1;
  allreadyParsed.isoInputTrans3DMatr = 1;
  allreadyParsed.isoOutputTrans3DMatr = 1;
}

// ---- Set-up. The tensors index isotopomers and directed fluxes with 16 bits;
// they are emptied first, so that a step run again after a failure starts
// afresh.
bool MMFdbData::startIsoTensors(IsoBuild& b, FLXError& err) {
  const long nIso = _isoOffset.empty() ? 0 : _isoOffset.back();
  const long nIsoIn = _isoInputOffset.empty() ? 0 : _isoInputOffset.back();
  const long nIsoOut = _isoOutputOffset.empty() ? 0 : _isoOutputOffset.back();
  b.n = static_cast<long>(_fluxNameVect.size());
  if (nIso > QNY_MaxWord || nIsoIn > QNY_MaxWord || nIsoOut > QNY_MaxWord ||
      2 * b.n > QNY_MaxWord) {
    err.prependErrorText(
        "In EQUATIONS: too many isotopomers or reactions for the isotopomer transition "
        "matrices (at most 65535 inner, input and output isotopomers and 65535 directed "
        "fluxes).");
    return false;
  }
  const QNY_Word wIso = w(nIso);
  const QNY_Word wPlanes = w(2 * b.n);
  _isoTrans3DMatr.resize(0, 0, 0);
  _isoTrans4DMatr.resize(0, 0, 0, 0);
  _isoInputTrans3DMatr.resize(0, 0, 0);
  _isoOutputTrans3DMatr.resize(0, 0, 0);
  _isoTrans3DMatr.resize(wIso, wIso, wPlanes);
  _isoTrans4DMatr.resize(wIso, wIso, wIso, wPlanes);
  _isoInputTrans3DMatr.resize(wIso, w(nIsoIn), wPlanes);
  _isoOutputTrans3DMatr.resize(w(nIsoOut), wIso, wPlanes);
  return true;
}

// Every mask of a metabolite with k atoms, in increasing value; none for -1.
std::vector<String> MMFdbData::isoMasks(long k) const {
  std::vector<String> masks;
  if (k < 0) return masks;
  const long count = 1L << k;
  masks.reserve(static_cast<std::size_t>(count));
  for (long v = 0; v < count; ++v) masks.push_back(longToBinString(v, k));
  return masks;
}

// ---- Input or output transfer (forward only): one metabolite passes all its
// atoms on. An input flux forms the inner product from the input educt; an
// output flux consumes the inner educt and forms the output product.
bool MMFdbData::addIsoTransfer(const FLXEquation& eq, bool input, IsoBuild& b, FLXError& err) {
  if (eq.noOfEductNames() != 1 || eq.noOfProductNames() != 1) {
    err.prependErrorText("In EQUATIONS: " + b.fluxName +
                         (input ? " is an Input Flux with more than one educt or product."
                                : " is an Output Flux with more than one educt or product."));
    return false;
  }
  const String eductAtoms = eq.eductAtom(0);
  const String productAtoms = eq.productAtom(0);
  if (eductAtoms.length() != productAtoms.length()) {
    err.prependErrorText("In EQUATIONS: " + b.fluxName +
                         " educt and product have different number of atoms.");
    return false;
  }
  const String educt = eq.eductName(0);
  const String product = eq.productName(0);
  const std::vector<_atomMap> am = buildDepAtomMaps(eq, 0, 1);
  const long kProduct = atomsInReaction(productAtoms);
  for (const String& s : isoMasks(atomsInReaction(eductAtoms))) {
    std::string tm(static_cast<std::size_t>(kProduct), '0');
    for (const _atomMap& m : am) tm[static_cast<std::size_t>(m.atmDep)] = s[m.atmIdx];
    const String t(tm.c_str());
    if (input) {
      _isoInputTrans3DMatr.addValue_At(1.0, w(isoIndexByNameAndMask(product, t)),
                                       w(isoInputIndexByNameAndMask(educt, s)), b.plane);
    } else {
      const long e = isoIndexByNameAndMask(educt, s);
      _isoOutputTrans3DMatr.addValue_At(1.0, w(isoOutputIndexByNameAndMask(product, t)), w(e),
                                        b.plane);
      _isoTrans3DMatr.addValue_At(-1.0, w(e), w(e), b.plane);
    }
  }
  return true;
}

// ---- Inner transfer: the atom map of every receiving metabolite and the
// giving metabolites it draws on.
void MMFdbData::readIsoReceivers(const FLXEquation& eq, IsoBuild& b) const {
  const std::size_t nRecv = static_cast<std::size_t>(b.noOfReceiving(eq));
  b.recvMaps.assign(nRecv, std::vector<_atomMap>());
  b.recvSources.assign(nRecv, std::vector<long>());
  for (std::size_t r = 0; r < nRecv; ++r) {
    b.recvMaps[r] = buildDepAtomMaps(eq, static_cast<long>(r), 1 - b.giveIsEduct());
    b.recvSources[r] = isoMetaDeps(b.recvMaps[r]);
  }
}

// ---- Inner transfer, giving side: every giving metabolite loses its
// isotopomers, in proportion to its own fraction (three-dimensional tensor)
// or, when it combines with a partner into one receiving metabolite and the
// option COMBINED_EDUCTS is set, to the product with the partner's fractions
// (four-dimensional tensor). More than one partner is refused.
bool MMFdbData::addIsoConsumption(const FLXEquation& eq, IsoBuild& b, FLXError& err) {
  for (int g = 0; g < b.noOfGiving(eq); ++g) {
    std::vector<long> partners;
    for (long r : isoMetaDeps(buildDepAtomMaps(eq, g, b.giveIsEduct()))) {
      for (long h : b.recvSources[static_cast<std::size_t>(r)]) {
        if (h != g && std::find(partners.begin(), partners.end(), h) == partners.end()) {
          partners.push_back(h);
        }
      }
    }
    if (partners.size() > 1) {
      err.prependErrorText("In Equation: " + b.fluxName +
                           (b.forward ? "you have combined more than 2 educts."
                                      : "you split educt(s) in more than two products."));
      return false;
    }
    const String gName = b.givingName(eq, g);
    const std::vector<String> gMasks = isoMasks(atomsInReaction(b.givingAtoms(eq, g)));
    if (partners.size() == 1 && _options_combinedEducts == 1) {
      const int h = static_cast<int>(partners[0]);
      const String hName = b.givingName(eq, h);
      const std::vector<String> hMasks = isoMasks(atomsInReaction(b.givingAtoms(eq, h)));
      for (const String& s : gMasks) {
        const QNY_Word c = w(isoIndexByNameAndMask(gName, s));
        for (const String& u : hMasks) {
          _isoTrans4DMatr.addValue_At(-1.0, c, c, w(isoIndexByNameAndMask(hName, u)), b.plane);
        }
      }
    } else {
      for (const String& s : gMasks) {
        const QNY_Word c = w(isoIndexByNameAndMask(gName, s));
        _isoTrans3DMatr.addValue_At(-1.0, c, c, b.plane);
      }
    }
  }
  return true;
}

// ---- Inner transfer, receiving side: every isotopomer of a receiving
// metabolite is formed from the isotopomers of its one source that agree on
// the atoms passed on (three-dimensional tensor), or from the pairs of such
// isotopomers of its two sources (four-dimensional tensor). More than two
// sources are refused.
bool MMFdbData::addIsoFormation(const FLXEquation& eq, IsoBuild& b, FLXError& err) {
  const long give = b.giveIsEduct();
  for (int r = 0; r < b.noOfReceiving(eq); ++r) {
    const std::vector<_atomMap>& am = b.recvMaps[static_cast<std::size_t>(r)];
    const std::vector<long>& sources = b.recvSources[static_cast<std::size_t>(r)];
    const String rName = b.receivingName(eq, r);
    const std::vector<String> rMasks = isoMasks(atomsInReaction(b.receivingAtoms(eq, r)));
    if (sources.size() == 1) {
      for (const String& t : rMasks) {
        const QNY_Word row = w(isoIndexByNameAndMask(rName, t));
        for (long c : buildIsoDepEductIdxList(eq, t, sources[0], am, give)) {
          _isoTrans3DMatr.addValue_At(1.0, row, w(c), b.plane);
        }
      }
      continue;
    }
    if (sources.size() != 2) {
      err.prependErrorText("In EQUATIONS: " + b.fluxName +
                           (b.forward ? " more than two educts feed into one product."
                                      : " an educt is split in more than two products."));
      return false;
    }
    for (const String& t : rMasks) {
      const QNY_Word row = w(isoIndexByNameAndMask(rName, t));
      const std::vector<long> c1 = buildIsoDepEductIdxList(eq, t, sources[0], am, give);
      const std::vector<long> c2 = buildIsoDepEductIdxList(eq, t, sources[1], am, give);
      for (long a : c1) {
        for (long c : c2) _isoTrans4DMatr.addValue_At(1.0, row, w(a), w(c), b.plane);
      }
    }
  }
  return true;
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
