/*
 * Builds, once per object, the cumomer balances of each stage from the model's isotopomer
 * transition tensors, and solves them at the current forward/backward fluxes and input fractions.
 * A stage groups the cumomers with the same number of marked atoms. Stage 0 is fixed at fraction
 * 1, and stage s is solved after every lower stage, because its right-hand side reads their
 * fractions. One set of work buffers, sized to the largest stage, serves every stage. The same
 * per-stage LU factors are reused for the Jacobian by the forward/backward fluxes, for the adjoint
 * gradient (run from the top stage down) and for the Jacobian by theta. When a stage is singular,
 * the trace gets the cause before the LU object handles the failure.
 */
#include "cumnumeric/numcuminp.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/finite.h"
#include "lapack_addon/nullrows.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"

std::ofstream NumericCumInp::dummy_ofstream;

int timeval_subtract(timeval* result, timeval* x, timeval* y) {
  if (x->tv_usec < y->tv_usec) {
    const long k = (y->tv_usec - x->tv_usec) / 1000000 + 1;
    y->tv_usec -= 1000000 * k;
    y->tv_sec += k;
  }
  result->tv_sec = x->tv_sec - y->tv_sec;
  result->tv_usec = x->tv_usec - y->tv_usec;
  return x->tv_sec < y->tv_sec ? 1 : 0;
}

namespace {

// The wall-clock time since start, as "s:" seconds " mus:" microseconds.
void writeElapsed(std::ostream& os, timeval start) {
  timeval now;
  timeval diff;
  gettimeofday(&now, nullptr);
  // start is a copy here, so the adjustment timeval_subtract makes to its third argument leaves
  // the caller's timeval unchanged.
  timeval_subtract(&diff, &now, &start);
  os << "s:" << diff.tv_sec << " mus:" << diff.tv_usec << "\n";
}

timeval wallClock() {
  timeval t;
  gettimeofday(&t, nullptr);
  return t;
}

// The line that says why the matrix A of stage s (the balances of the
// cumomers cums) is singular at the current fluxes (net and [0,1] exchange
// fluxes netXch01): an exchange flux whose [0,1] value is 1 is infinite; a
// matrix of finite numbers is singular where no flux passes into a group of
// its balances from the rest of the network (a metabolite without any flux,
// a cycle that nothing enters): the rows of its left null space name them.
std::string singularStageCause(const MMFdbData& model, std::size_t s, const std::vector<long>& cums,
                               const LaGenMatDouble& A, const LaVectorDouble& netXch01) {
  std::ostringstream os;
  os << "Singular stage " << s << " of the cumomer balances: ";
  const std::vector<String>& fluxes = model.fluxNameVect();
  const std::size_t n = fluxes.size();
  std::vector<std::string> infinite;
  // The exchange values are read at n + i, behind the n net values, and only when the vector has
  // that 2n layout.
  if (static_cast<std::size_t>(netXch01.size()) == 2 * n) {
    for (std::size_t i = 0; i < n; ++i)
      if (netXch01(static_cast<int>(n + i)) == 1.0) infinite.push_back(fluxes[i].chars());
  }
  // An infinite exchange flux is reported first and ends the message, so the finiteness and
  // null-space checks run only when there is none.
  if (!infinite.empty()) {
    if (infinite.size() == 1)
      os << "the exchange flux of " << infinite[0]
         << " is infinite at this point (its value in [0,1] is 1).\n";
    else
      os << "the exchange fluxes of " << joinedNames(infinite)
         << " are infinite at this point (their values in [0,1] are 1).\n";
    return os.str();
  }
  int row = 0, col = 0;
  if (!la_isFinite(A, row, col)) {
    os << "its matrix holds numbers that are not finite at this point.\n";
    return os.str();
  }
  std::vector<std::string> metabolites, cumomers;
  // la_nullRows gives positions within the stage; cums maps each position to the cumomer's index
  // in the model.
  for (int p : la_nullRows(A)) {
    const long cum = cums[static_cast<std::size_t>(p)];
    const std::string meta = model.isoFractVectMetaName(cum).chars();
    String mask = model.isoFractVectMetaMask(cum);
    // Example: the mask "0110" is written as "x11x".
    mask.gsub("0", "x");
    cumomers.push_back(meta + "#" + mask.chars());
    // Each metabolite is listed once, in the order its first cumomer appears.
    if (std::find(metabolites.begin(), metabolites.end(), meta) == metabolites.end())
      metabolites.push_back(meta);
  }
  const bool one = metabolites.size() == 1;
  os << "no flux passes into the metabolite" << (one ? " " : "s ") << joinedNames(metabolites)
     << " from the rest of the network at this point (cumomer"
     << (cumomers.size() == 1 ? " " : "s ") << joinedNames(cumomers) << "), so "
     << (one ? "its" : "their") << " labelling is not determined.\n";
  return os.str();
}

}  // namespace

void NumericCumInp::failSingularStage(std::size_t s, const double* rhs) const {
  const SparseLU& lu = _stageLU[s];
  std::ostream& out = trace();
  // The message is flushed before failSingular runs, so the cause is already in the trace whatever
  // failSingular then does.
  out << singularStageCause(_fdbdata, s, _stageData->stageToCumMap[s], lu.denseMatrix(_Ax.data()),
                            _fluxNetXch01Vect);
  out.flush();
  lu.failSingular(_Ax.data(), rhs);
}

NumericCumInp::NumericCumInp(const MMFdbData& fdbdata, std::ostream& trace)
    : NumericAlpha(fdbdata, trace), _cumInp(fdbdata.cumInputFractVect()) {
  buildStageMatrizes();
}

// The input fractions start as the model's. cumInp replaces them only when its size matches;
// otherwise err gets the text and the stages are still built.
NumericCumInp::NumericCumInp(const NumericAlpha& numAlpha, const LaVectorDouble& cumInp,
                             FLXError& err)
    : NumericAlpha(numAlpha), _cumInp(numAlpha.fdbdata().cumInputFractVect()) {
  if (cumInp.size() == _cumInp.size()) {
    _cumInp = cumInp;
  } else {
    err.prependErrorText("NumericCumInp::changeCumInput(): cumInp has wrong dimension.");
  }
  buildStageMatrizes();
}

void NumericCumInp::changeCumInput(const LaVectorDouble& cumInp, FLXError& err) {
  // A rejected vector leaves both the fractions and their counter unchanged. An accepted one moves
  // the counter, so the next cumFractVect solves anew.
  if (cumInp.size() != _cumInp.size()) {
    err.prependErrorText("NumericCumInp::changeCumInput(): cumInp has wrong dimension.");
    return;
  }
  _cumInp = cumInp;
  ++_cumInp_res_counter;
}

// Counts the set bits among the lowest noOfAtoms bits of mask. Example: mask 0b1011 with 3 atoms
// has the bits 1, 1, 0, which gives 2.
long NumericCumInp::countNoMarkedAtoms(long mask, long noOfAtoms) const {
  long count = 0;
  for (long i = 0; i < noOfAtoms; ++i) {
    count += mask & 1;
    mask >>= 1;
  }
  return count;
}

// The cumomers of a metabolite with k atoms take 2^k consecutive indices, offset + mask. Example:
// metabolites with 2 and 3 atoms have offsets 0 and 4, so stage 1 gets 1, 2, 5, 6 and 8.
void NumericCumInp::buildStageToCumMap(long stage, const MMFdbData& fdbdata) {
  _stageToCumMap.clear();
  long offset = 0;
  for (long k : fdbdata.metaNoOfAtomsVect()) {
    const long n = 1L << k;
    for (long v = 0; v < n; ++v) {
      if (countNoMarkedAtoms(v, k) == stage) _stageToCumMap.push_back(offset + v);
    }
    offset += n;
  }
}

// The stage of each cumomer is the count of marked atoms in its isotope mask, counted over the
// longest molecule's atom count.
void NumericCumInp::buildCumToStageMap() {
  const long nCum = _fdbdata.cumFractVect().size();
  const long L = _fdbdata.maxLentghOfInnerMolecules();
  _cumToStage_Map.clear();
  _cumToStage_Map.reserve(static_cast<std::size_t>(nCum));
  for (long i = 0; i < nCum; ++i)
    _cumToStage_Map.push_back(countNoMarkedAtoms(_fdbdata.isoFractVectIsotop(i), L));
}

void NumericCumInp::buildStageMatrizes() {
  // _stageMatrizes marks the build as done, so later calls, such as the one in cumFractVect,
  // return at once.
  if (_stageMatrizes != 0) return;
  _stageMatrizes = 1;
  buildCumToStageMap();

  const MMFdbData& fdb = _fdbdata;
  const long L = fdb.maxLentghOfInnerMolecules();
  // A cumomer marks 0 to L atoms, which gives L + 1 stages.
  const std::size_t nStages = static_cast<std::size_t>(L) + 1;
  const long nCum = fdb.cumFractVect().size();
  const long nCumInp = _cumInp.size();
  const long nFB = 2 * static_cast<long>(fdb.fluxNameVect().size());
  // The tensors' indices are 16 bits wide.
  FLUX_CHECK(nCum <= QNY_MaxWord && nCumInp <= QNY_MaxWord && nFB <= QNY_MaxWord);
  FLUX_CHECK(fdb.cumInputFractVect().size() == nCumInp);

  std::shared_ptr<StageData> data(new StageData);
  data->cumA.resize(nStages);
  data->cumB.resize(nStages);
  data->cumBcumInp.resize(nStages);
  data->stageToCumMap.resize(nStages);

  // Each cumomer's position in its stage's list.
  std::vector<int> pos(static_cast<std::size_t>(nCum), -1);
  for (std::size_t s = 0; s < nStages; ++s) {
    buildStageToCumMap(static_cast<long>(s), fdb);
    data->stageToCumMap[s] = _stageToCumMap;
    const long d = static_cast<long>(_stageToCumMap.size());
    FLUX_CHECK(d <= QNY_MaxWord);
    for (long p = 0; p < d; ++p)
      pos[static_cast<std::size_t>(_stageToCumMap[static_cast<std::size_t>(p)])] =
          static_cast<int>(p);
    const QNY_Word dw = static_cast<QNY_Word>(d);
    // For each stage: cumA is d x d per forward/backward flux, the coupling within the stage. cumB
    // is d x nCum x nCum per flux, the products of two lower-stage fractions, indexed by cumomer.
    // cumBcumInp is d x nCumInp per flux.
    data->cumA[s].resize(dw, dw, static_cast<QNY_Word>(nFB));
    data->cumB[s].resize(dw, static_cast<QNY_Word>(nCum), static_cast<QNY_Word>(nCum),
                         static_cast<QNY_Word>(nFB));
    data->cumBcumInp[s].resize(dw, static_cast<QNY_Word>(nCumInp), static_cast<QNY_Word>(nFB));
  }
  FLUX_CHECK(_cumToStage_Map.size() == static_cast<std::size_t>(nCum));
  distributeTransitions(*data, pos);
  buildStageSolves(*data, nFB, nCum);
  // The shared stage data is installed only after the transitions and solve forms are complete.
  _stageData = data;
}

void NumericCumInp::distributeTransitions(StageData& stages, const std::vector<int>& pos) const {
  const MMFdbData& fdb = _fdbdata;
  const long nCum = fdb.cumFractVect().size();
  const long nCumInp = _cumInp.size();
  const long nFB = 2 * static_cast<long>(fdb.fluxNameVect().size());
  auto stageOf = [this](long cum) { return _cumToStage_Map[static_cast<std::size_t>(cum)]; };
  auto posOf = [&pos](long cum) {
    return static_cast<QNY_Word>(pos[static_cast<std::size_t>(cum)]);
  };

  // One pass over each tensor, every entry to the stage of its product
  // cumomer; the entries of a stage keep the tensor's order. The stage rules
  // turn the isotopomer transitions into cumomer transitions: of the educt
  // isotopomers that a product cumomer's tensor rows name, only the one
  // whose marked atoms are exactly the product's belongs to the product's
  // stage, and an educt without marked atoms has the fraction 1, so its term
  // is linear in the other educt.
  const QNY_Sparse4DMatrix& T4 = fdb.isoTrans4DMatr();
  FLUX_CHECK(T4.rows() == nCum && T4.cols() == nCum && T4.planes() == nCum && T4.cubes() == nFB);
  for (QNY_LongWord e = 0; e < T4.getNoOfElem(); ++e) {
    const long r = T4.getRowNo(e);
    const long j = T4.getColNo(e);
    const long k = T4.getPlaneNo(e);
    const QNY_Word f = T4.getCubeNo(e);
    const double v = T4.getVal(e);
    const long s = stageOf(r);
    const std::size_t si = static_cast<std::size_t>(s);
    // A product term of two lower stages whose marked atoms add up to the product's stage is kept
    // as a product in cumB, with model-wide educt indices. Example: product stage 3, educt stages
    // 1 and 2.
    if (stageOf(j) < s && stageOf(k) < s && stageOf(j) + stageOf(k) == s) {
      stages.cumB[si].addValue_At(v, posOf(r), static_cast<QNY_Word>(j), static_cast<QNY_Word>(k),
                                  f);
    } else if (stageOf(j) == s && stageOf(k) == 0) {
      stages.cumA[si].addValue_At(v, posOf(r), posOf(j), f);
    } else if (stageOf(k) == s && stageOf(j) == 0) {
      stages.cumA[si].addValue_At(v, posOf(r), posOf(k), f);
    }
  }
  const QNY_Sparse3DMatrix& T3 = fdb.isoTrans3DMatr();
  FLUX_CHECK(T3.rows() == nCum && T3.cols() == nCum && T3.planes() == nFB);
  for (QNY_LongWord e = 0; e < T3.getNoOfElem(); ++e) {
    const long r = T3.getRowNo(e);
    const long j = T3.getColNo(e);
    // Single-educt transitions enter the matrix only when the educt is in the product's stage.
    if (stageOf(j) != stageOf(r)) continue;
    stages.cumA[static_cast<std::size_t>(stageOf(r))].addValue_At(T3.getVal(e), posOf(r), posOf(j),
                                                                  T3.getPlaneNo(e));
  }
  const QNY_Sparse3DMatrix& T3in = fdb.isoInputTrans3DMatr();
  FLUX_CHECK(T3in.rows() == nCum && T3in.cols() == nCumInp && T3in.planes() == nFB);
  // Every input transition goes to its product's stage, indexed by the input cumomer.
  for (QNY_LongWord e = 0; e < T3in.getNoOfElem(); ++e) {
    const long r = T3in.getRowNo(e);
    stages.cumBcumInp[static_cast<std::size_t>(stageOf(r))].addValue_At(
        T3in.getVal(e), posOf(r), T3in.getColNo(e), T3in.getPlaneNo(e));
  }
}

void NumericCumInp::buildStageSolves(StageData& stages, long nFB, long nCum) {
  // The sparse solve's form of every stage (stage 0 is never solved).
  const std::size_t nStages = stages.cumA.size();
  stages.stages.resize(nStages);
  std::size_t maxEntries = 0, maxDim = 0, maxM = 0;
  // stages[0] stays default-constructed, but it still gets its entry in _stageLU.
  for (std::size_t s = 1; s < nStages; ++s) {
    stages.stages[s] =
        CumStage(stages.stageToCumMap[s], stages.cumA[s], stages.cumB[s], stages.cumBcumInp[s]);
    const CumStage& st = stages.stages[s];
    maxEntries = std::max(maxEntries, static_cast<std::size_t>(st.noOfMatrixEntries()));
    maxDim = std::max(maxDim, static_cast<std::size_t>(st.dim()));
    maxM = std::max(maxM, static_cast<std::size_t>(st.noOfMEntries()));
  }

  _stageLU.clear();
  for (const CumStage& st : stages.stages) _stageLU.push_back(st.solverPattern());
  // _Ax, _rhs and _Mv are sized to the largest stage, so every stage can assemble into them in
  // turn. _R grows on demand in stageRhsWork.
  _Ax.assign(maxEntries, 0.0);
  _rhs.assign(maxDim, 0.0);
  _maxStageDim = maxDim;
  _R.clear();
  _Mv.assign(maxM, 0.0);
  _wc.assign(static_cast<std::size_t>(nCum), 0.0);
  _cumFractGradient_fluxForwBack.resize(1, static_cast<int>(nFB));
}

// Returns room for a stage's cols right-hand-side columns, with columns d apart for the stage of
// dimension d. The buffer only grows, and its old contents are not cleared.
double* NumericCumInp::stageRhsWork(std::size_t cols) {
  const std::size_t size = _maxStageDim * cols;
  if (_R.size() < size) _R.assign(size, 0.0);
  return _R.data();
}

long NumericCumInp::noOfStages() const { return static_cast<long>(_stageData->cumA.size()); }

const QNY_Sparse3DMatrix& NumericCumInp::cumA_byStage(long stage) const {
  // Stages run from 0 to L, so valid indices are below noOfStages().
  FLUX_CHECK(stage >= 0 && stage < noOfStages());
  return _stageData->cumA[static_cast<std::size_t>(stage)];
}

const QNY_Sparse4DMatrix& NumericCumInp::cumB_byStage(long stage) const {
  FLUX_CHECK(stage >= 0 && stage < noOfStages());
  return _stageData->cumB[static_cast<std::size_t>(stage)];
}

const QNY_Sparse3DMatrix& NumericCumInp::cumBcumInp_byStage(long stage) const {
  FLUX_CHECK(stage >= 0 && stage < noOfStages());
  return _stageData->cumBcumInp[static_cast<std::size_t>(stage)];
}

const std::vector<long>& NumericCumInp::stageToCumMap_byStage(long stage) const {
  FLUX_CHECK(stage >= 0 && stage < noOfStages());
  return _stageData->stageToCumMap[static_cast<std::size_t>(stage)];
}

const LaVectorDouble& NumericCumInp::cumFractVect(FLXError& /*err*/, unsigned int flags,
                                                  std::ostream& /*os1*/, std::ostream& /*os2*/) {
  // Bit 4 widens the request to every bit, 7.
  if (flags & 4) flags = 7;
  // Brings the forward/backward fluxes up to date first, so their result counter can be compared
  // below.
  fluxForwBackVect();
  NumInput inputs[] = {{_cumFractVect_inp_fluxForwBackVect_counter, _fluxForwBackVect_res_counter},
                       {_cumFractVect_inp_cumInp_counter, _cumInp_res_counter}};
  // A Jacobian asked for must have been made: after a computation with flags
  // 2 alone, flags 3 share a bit with it but find no Jacobian.
  const bool jacobianThere = !(flags & 1) || (_allreadyCalculatedDerivation & 1);
  // Cached when no input moved and either no derivative is asked for or the request shares a bit
  // with the flags of the last computation. Example: after flags 3, a request with flags 1 returns
  // the cache.
  if (numUpToDate(inputs) && (flags == 0 || (flags & _allreadyCalculatedDerivation) != 0) &&
      jacobianThere)
    return _cumFractVect;

  const timeval prepStart = wallClock();
  buildStageMatrizes();
  std::ostream& out = trace();
  out << "preparing matrizes A,b : ";
  writeElapsed(out, prepStart);

  solveStages((flags & 1) != 0);

  numRecomputed(inputs, _cumFractVect_res_counter);
  // The flags of this computation replace the earlier ones, so a plain solve after a Jacobian one
  // makes a later Jacobian request recompute.
  _allreadyCalculatedDerivation = flags;
  // The Jacobian's counter moves only when the Jacobian was actually computed.
  if (flags & 1) ++_cumFractJMatr_fluxForwBack_res_counter;
  return _cumFractVect;
}

void NumericCumInp::solveStages(bool jacobian) {
  // Reads the cached fluxes directly and relies on the caller having refreshed them.
  const LaVectorDouble& fbVect = _fluxForwBackVect;
  const int nCum = static_cast<int>(_cumToStage_Map.size());
  const int nFB = fbVect.size();
  if (_cumFractVect.size() != nCum) _cumFractVect.resize(nCum);
  if (jacobian &&
      (_cumFractJMatr_fluxForwBack.size(0) != nCum || _cumFractJMatr_fluxForwBack.size(1) != nFB))
    _cumFractJMatr_fluxForwBack.resize(nCum, nFB);

  const double* fb = fbVect.addr();
  const double* u = _cumInp.addr();
  double* c = _cumFractVect.addr();
  double* J = _cumFractJMatr_fluxForwBack.addr();
  // J is column-major: the column of flux f starts at f * nCum.
  const std::size_t ldJ = static_cast<std::size_t>(nCum);

  std::ostream& out = trace();
  const timeval loopStart = wallClock();
  const std::vector<CumStage>& stages = _stageData->stages;
  // Stages run upward because each right-hand side reads the fractions, and for the Jacobian the
  // rows, of lower stages already stored in c and J.
  for (std::size_t s = 0; s < stages.size(); ++s) {
    const std::vector<long>& cums = _stageData->stageToCumMap[s];
    const std::size_t d = cums.size();
    out << "dimStage of stage " << s << ": " << d << "\n";
    if (s == 0) {
      for (long cum : cums) c[cum] = 1.0;
      if (jacobian) {
        for (int f = 0; f < nFB; ++f)
          for (long cum : cums)
            J[static_cast<std::size_t>(f) * ldJ + static_cast<std::size_t>(cum)] = 0.0;
      }
      continue;
    }

    const CumStage& stage = stages[s];
    SparseLU& lu = _stageLU[s];
    double* x = _rhs.data();
    stage.assembleMatrix(fb, _Ax.data());
    stage.assembleRhs(fb, c, u, x);
    // The matrix is assembled into the shared _Ax and factorised for this stage. A singular one
    // goes to failSingularStage together with its right-hand side.
    if (!lu.tryFactorise(_Ax.data())) failSingularStage(s, x);
    // Solves in place in x, in stage positions; cums scatters the values to the model's cumomer
    // indices.
    lu.solve(x, 1);
    for (std::size_t p = 0; p < d; ++p) c[cums[p]] = x[p];
    if (!jacobian) continue;

    const timeval buildStart = wallClock();
    double* R = stageRhsWork(static_cast<std::size_t>(nFB));
    stage.assembleJacobianRhs(fb, x, c, u, J, nCum, nFB, _Mv.data(), R);
    out << "Building Eq. System for stage " << s << " (using prepared ones): ";
    writeElapsed(out, buildStart);

    const timeval solveStart = wallClock();
    // The one factorisation serves all nFB columns of the derivative system.
    lu.solve(R, nFB);
    out << "solving dCFVdv stage " << s << " (using prepared ones): ";
    writeElapsed(out, solveStart);

    for (int f = 0; f < nFB; ++f) {
      const double* Rf = R + static_cast<std::size_t>(f) * d;
      double* Jf = J + static_cast<std::size_t>(f) * ldJ;
      for (std::size_t p = 0; p < d; ++p) Jf[cums[p]] = Rf[p];
    }
  }
  out << "solving all stages (using prepared ones): ";
  writeElapsed(out, loopStart);
}

const LaGenMatDouble& NumericCumInp::cumFractJMatr_fluxForwBack() {
  FLXError err;
  cumFractVect(err, 1);
  return _cumFractJMatr_fluxForwBack;
}

const LaGenMatDouble& NumericCumInp::cumFractGradient_fluxForwBack(const LaVectorDouble& w) {
  FLXError err;
  cumFractVect(err, 0);
  const int nCum = static_cast<int>(_cumToStage_Map.size());
  const int nFB = _fluxForwBackVect.size();
  FLUX_CHECK(w.size() == nCum && static_cast<int>(_wc.size()) == nCum);
  FLUX_CHECK(_cumFractGradient_fluxForwBack.size(0) == 1 &&
             _cumFractGradient_fluxForwBack.size(1) == nFB);
  const double* fb = _fluxForwBackVect.addr();
  const double* u = _cumInp.addr();
  const double* c = _cumFractVect.addr();
  double* g = _cumFractGradient_fluxForwBack.addr();
  double* wc = _wc.data();
  // The _rhs buffer, of the largest stage's size, holds the adjoint vector lambda.
  double* lambda = _rhs.data();
  // wc is a working copy of the weights, so w itself is not changed.
  std::copy(w.addr(), w.addr() + nCum, wc);
  std::fill(g, g + nFB, 0.0);

  // Stage 0 has constant fractions: its rows of the Jacobian are zero.
  const std::vector<CumStage>& stages = _stageData->stages;
  // Runs s from the top stage down to 1. addAdjointTerms gets wc writable, so a stage reads wc
  // only after every higher stage has been through it.
  for (std::size_t s = stages.size(); s-- > 1;) {
    const std::vector<long>& cums = _stageData->stageToCumMap[s];
    const std::size_t d = cums.size();
    if (d == 0) continue;
    // lambda serves as scratch space for a refactorisation before it is loaded with the weights.
    ensureStageFactors(s, fb, c, u, lambda);
    for (std::size_t p = 0; p < d; ++p) lambda[p] = wc[cums[p]];
    // Solves with the transposed stage matrix, A_s^T lambda = w_s, using the factors from the
    // forward solve.
    _stageLU[s].solveTransposed(lambda, 1);
    stages[s].addAdjointTerms(fb, c, u, lambda, wc, g);
  }
  return _cumFractGradient_fluxForwBack;
}

void NumericCumInp::ensureStageFactors(std::size_t s, const double* fb, const double* c,
                                       const double* u, double* work) {
  // A copy of the object has the fractions of the current fluxes but no
  // factors of its own: the stage matrix is factorised for them here.
  if (_stageLU[s].hasFactors()) return;
  const CumStage& stage = _stageData->stages[s];
  stage.assembleMatrix(fb, _Ax.data());
  // The right-hand side is assembled only for failSingularStage to receive.
  stage.assembleRhs(fb, c, u, work);
  if (!_stageLU[s].tryFactorise(_Ax.data())) failSingularStage(s, work);
}

const LaGenMatDouble& NumericCumInp::cumFractJMatr_theta(const LaGenMatDouble& D) {
  FLXError err;
  cumFractVect(err, 0);
  const int nCum = static_cast<int>(_cumToStage_Map.size());
  const int nFB = _fluxForwBackVect.size();
  const int nT = D.size(1);
  // D has one row per forward/backward flux.
  FLUX_CHECK(D.size(0) == nFB && nT <= nFB);
  if (_cumFractJMatr_theta.size(0) != nCum || _cumFractJMatr_theta.size(1) != nT)
    _cumFractJMatr_theta.resize(nCum, nT);

  // D by rows, its zeros left out.
  _dStart.assign(static_cast<std::size_t>(nFB) + 1, 0);
  _dCol.clear();
  _dVal.clear();
  for (int f = 0; f < nFB; ++f) {
    for (int t = 0; t < nT; ++t)
      if (D(f, t) != 0.0) {
        _dCol.push_back(t);
        _dVal.push_back(D(f, t));
      }
    _dStart[static_cast<std::size_t>(f) + 1] = static_cast<int>(_dCol.size());
  }

  const double* fb = _fluxForwBackVect.addr();
  const double* u = _cumInp.addr();
  const double* c = _cumFractVect.addr();
  double* J = _cumFractJMatr_theta.addr();
  const std::size_t ldJ = static_cast<std::size_t>(nCum);
  const std::vector<CumStage>& stages = _stageData->stages;
  // Stage 0 has constant fractions: its rows are zero.
  for (long cum : _stageData->stageToCumMap[0])
    for (int t = 0; t < nT; ++t)
      J[static_cast<std::size_t>(t) * ldJ + static_cast<std::size_t>(cum)] = 0.0;
  // Stages run upward, since each right-hand side reads the columns of J already filled for lower
  // stages.
  for (std::size_t s = 1; s < stages.size(); ++s) {
    const std::vector<long>& cums = _stageData->stageToCumMap[s];
    const std::size_t d = cums.size();
    if (d == 0) continue;
    ensureStageFactors(s, fb, c, u, _rhs.data());
    double* R = stageRhsWork(static_cast<std::size_t>(nT));
    stages[s].assembleThetaJacobianRhs(fb, c, u, _dStart.data(), _dCol.data(), _dVal.data(), J,
                                       nCum, nT, _Mv.data(), R);
    // The stage's factors solve all nT theta columns at once.
    _stageLU[s].solve(R, nT);
    for (int t = 0; t < nT; ++t) {
      const double* Rt = R + static_cast<std::size_t>(t) * d;
      double* Jt = J + static_cast<std::size_t>(t) * ldJ;
      for (std::size_t p = 0; p < d; ++p) Jt[cums[p]] = Rt[p];
    }
  }
  return _cumFractJMatr_theta;
}

const LaGenMatDouble& NumericCumInp::cumFractJMatr_cumInp() {
  FLXError err;
  cumFractVect(err, 2);
  return _cumFractJMatr_cumInp;
}
