#include "cumnumeric/numtheta.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <sstream>
#include <utility>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxerr.h"
#include "lapack_addon/abs.h"
#include "lapack_addon/diag.h"
#include "lapack_addon/finite.h"
#include "lapack_addon/rank.h"
#include "lapack_addon/solve.h"
#include "misc/check.h"
#include "misc/largevalue.h"
#include "misc/rowrounding.h"
#include "stlAddOn/stlinlines.h"

const std::vector<long> NumericTheta::__zeroVectorLong__;

namespace {

// A double as the standard stream writes it by default.
String doubleText(double d) {
  std::ostringstream os;
  os << d;
  return String(os.str().c_str());
}

// Whether some element of b differs from the one of a: a difference that is
// not exactly 0, NaN included. Vectors without elements never differ.
bool valuesDiffer(const LaVectorDouble& a, const LaVectorDouble& b) {
  for (int i = 0; i < a.size(); ++i) {
    if (!(a(i) - b(i) == 0.0)) return true;
  }
  return false;
}

// The rows of a sparse matrix as its dense form holds them: per row the
// columns with an entry, in ascending order, each with the sum of its
// entries in their order from 0 (as the conversion to a dense matrix adds
// them up).
using SparseRow = std::vector<std::pair<int, double>>;
std::vector<SparseRow> rowsOf(const QNY_SparseMatrix& G) {
  const QNY_LongWord entries = G.getNoOfElem();
  std::vector<QNY_LongWord> order(static_cast<std::size_t>(entries));
  std::iota(order.begin(), order.end(), QNY_LongWord{0});
  std::stable_sort(order.begin(), order.end(), [&G](QNY_LongWord a, QNY_LongWord b) {
    if (G.getRowNo(a) != G.getRowNo(b)) return G.getRowNo(a) < G.getRowNo(b);
    return G.getColNo(a) < G.getColNo(b);
  });
  std::vector<SparseRow> rows(static_cast<std::size_t>(G.rows()));
  for (QNY_LongWord k : order) {
    SparseRow& row = rows[static_cast<std::size_t>(G.getRowNo(k))];
    const int col = static_cast<int>(G.getColNo(k));
    if (row.empty() || row.back().first != col) row.emplace_back(col, 0.0);
    row.back().second = row.back().second + G.getVal(k);
  }
  return rows;
}

// A row of a matrix times x, summed as the BLAS product of the dense matrix
// sums it: over the columns in ascending order from 0. The terms of the
// columns without an entry are zeros (x is finite), which leave the sum as
// it is.
double rowTimes(const SparseRow& row, const double* x) {
  double sum = 0.0;
  for (const auto& [col, value] : row) sum = sum + value * x[col];
  return sum;
}

}  // namespace

NumericTheta::NumericTheta(const MMFdbData& fdbdata, std::ostream& trace)
    : _fdbdata(fdbdata),
      _trace(&trace),
      _rhsReady(false),
      _luEqualSystem(std::make_shared<LUFactor>()) {
  _indepNotFreeFluxesIdxs = _fdbdata.fluxIndicesOfIndependentConstrainedFluxes();
  *_trace << "\nNumericTheta::NumericTheta: _indepNotFreeFluxesIdxs = \n";
  stlPrint(*_trace, _indepNotFreeFluxesIdxs);

  _indepNotFreeFluxes =
      _fdbdata.getIndepFluxes_of_FluxEqualConstrVect_by_Index(_indepNotFreeFluxesIdxs);
  *_trace << "\nNumericTheta::NumericTheta: _indepNotFreeFluxes = \n" << _indepNotFreeFluxes;

  _thetaIdxs = _fdbdata.fluxIndicesOfFreeFluxes();
  _theta = _fdbdata.getFreeFluxes_of_FluxEqualConstrVect();
  *_trace << "\nNumericTheta::NumericTheta: _theta = \n" << _theta;

  // changeTheta's default list is _thetaIdxs itself: value q goes to the first
  // position of _thetaIdxs[q].
  _thetaPos.reserve(_thetaIdxs.size());
  for (long idx : _thetaIdxs) _thetaPos.push_back(stlIndex(_thetaIdxs, idx));
  _thetaNew = _theta;
  _indepNotFreeFluxesNew = _indepNotFreeFluxes;
}

void NumericTheta::changeTheta(const LaVectorDouble& theta, FLXError& err, std::vector<long> idxs) {
  const bool allFree = idxs.empty();
  const std::size_t listSize = allFree ? _thetaIdxs.size() : idxs.size();
  if (static_cast<std::size_t>(theta.size()) != listSize) {
    err.prependErrorText("NumericTheta::changeTheta(): theta has wrong dimension.");
    return;
  }

  // The candidate values: the current ones with the listed fluxes set; a later
  // position overrides an earlier one of the same flux.
  _thetaNew = _theta;
  _indepNotFreeFluxesNew = _indepNotFreeFluxes;
  for (std::size_t q = 0; q < listSize; ++q) {
    const int qi = static_cast<int>(q);
    if (allFree) {
      _thetaNew(_thetaPos[q]) = theta(qi);
      continue;
    }
    const int freePos = stlIndex(_thetaIdxs, idxs[q]);
    if (freePos >= 0) {
      _thetaNew(freePos) = theta(qi);
      continue;
    }
    const int constrPos = stlIndex(_indepNotFreeFluxesIdxs, idxs[q]);
    if (constrPos >= 0) {
      _indepNotFreeFluxesNew(constrPos) = theta(qi);
      continue;
    }
    FLUX_CHECK(
        !"NumericTheta::changeTheta(): non independent flux index was given in idxs. Check i");
  }

  // An exact comparison: equal values keep every cache of the chain valid.
  if (!valuesDiffer(_theta, _thetaNew) &&
      !valuesDiffer(_indepNotFreeFluxes, _indepNotFreeFluxesNew))
    return;
  std::swap(_theta, _thetaNew);
  std::swap(_indepNotFreeFluxes, _indepNotFreeFluxesNew);
  ++_theta_res_counter;
  ++_indepNotFreeFluxes_res_counter;
  *_trace << "NumericTheta::_theta_res_counter increased\n";
}

void NumericTheta::shareEqualSystem(const NumericTheta& other) {
  FLUX_CHECK(&other._fdbdata == &_fdbdata);
  _luEqualSystem = other._luEqualSystem;
}

void NumericTheta::solveEqualSystem(LaGenMatDouble& x, const LaGenMatDouble& b) {
  if (!_luEqualSystem->factorised()) factoriseEqualSystem([&b] { return b; });
  _luEqualSystem->solve(x, b);
}

void NumericTheta::factoriseEqualSystem(const std::function<LaGenMatDouble()>& rhs) {
  // E as a dense matrix, factorised in its own storage (over its entries
  // other than 0, with dgetrf's factors). A singular E ends the run as
  // la_solve ends it, with the dump of E and of the right-hand side.
  const auto& E = _fdbdata.fluxEqualConstrMatr();
  LaGenMatDouble inverseN = E;
  FLUX_CHECK(inverseN.size(0) == inverseN.size(1));
  _luEqualSystem->factorise(
      std::move(inverseN), [&E] { return LaGenMatDouble(E); },
      [this, &rhs](int info) { equalSystemFailed(info, rhs()); });
}

void NumericTheta::equalSystemFailed(int info, const LaGenMatDouble& rhs) const {
  la_solveFailed(info, LaGenMatDouble(_fdbdata.fluxEqualConstrMatr()), rhs, true);
}

LaGenMatDouble NumericTheta::inverseColumns(const std::vector<int>& cols) {
  const int R = _fdbdata.fluxEqualConstrMatr().rows();
  const int noOfCols = static_cast<int>(cols.size());
  LaGenMatDouble unitCols(R, noOfCols);
  for (int q = 0; q < noOfCols; ++q) {
    const int col = cols[static_cast<std::size_t>(q)];
    FLUX_CHECK(col >= 0 && col < R);
    unitCols(col, q) = 1.0;
  }
  // A singular E is reported with the identity, the right-hand side of the
  // whole inverse.
  const auto unit = [R] {
    LaGenMatDouble I(R, R);
    for (int i = 0; i < R; ++i) I(i, i) = 1.0;
    return I;
  };
  if (!_luEqualSystem->factorised()) factoriseEqualSystem(unit);
  LaGenMatDouble N(R, noOfCols);
  _luEqualSystem->solve(N, unitCols);
  int row = 0, col = 0;
  if (!la_isFinite(N, row, col)) equalSystemFailed(cols[static_cast<std::size_t>(col)] + 1, unit());
  return N;
}

const LaVectorDouble& NumericTheta::fluxNetXch01Vect() {
  NumInput inputs[] = {{_fluxNetXch01Vect_inp_theta_counter, _theta_res_counter}};
  // The counter of the constrained values moves together with theta's.
  if (numUpToDate(inputs)) return _fluxNetXch01Vect;

  if (!_rhsReady) {
    // The right-hand side is the model's with the fixing row of each
    // independent flux set to its current value: every other row stays the
    // model's, so only those rows are rewritten at each solve.
    std::vector<long> idxs = _indepNotFreeFluxesIdxs;
    idxs.insert(idxs.end(), _thetaIdxs.begin(), _thetaIdxs.end());
    _rhsRows = _fdbdata.flxEqConstrVectRowsOfIndepFlux(idxs);
    for (long row : _rhsRows) FLUX_CHECK(row >= 0 && "flux index without a fixing row");
    _rhs = _fdbdata.fluxEqualConstrVect();
    _fluxNetXch01Vect.resize(_fdbdata.fluxEqualConstrMatr().cols());
    _rhsReady = true;
  }
  // Constrained values first, then the free ones; a later row of the list
  // overrides an earlier one.
  const std::size_t noOfConstr = _indepNotFreeFluxesIdxs.size();
  for (std::size_t k = 0; k < _rhsRows.size(); ++k) {
    const int row = static_cast<int>(_rhsRows[k]);
    const int pos = static_cast<int>(k);
    _rhs(row) =
        k < noOfConstr ? _indepNotFreeFluxes(pos) : _theta(pos - static_cast<int>(noOfConstr));
  }
  solveEqualSystem(_fluxNetXch01Vect, _rhs);

  numRecomputed(inputs, _fluxNetXch01Vect_res_counter);
  *_trace << "NumericTheta::_fluxNetXch01Vect_res_counter increased\n";
  return _fluxNetXch01Vect;
}

const LaVectorDouble& NumericTheta::finiteFluxNetXch01Vect() {
  const LaVectorDouble& x = fluxNetXch01Vect();
  for (int i = 0; i < x.size(); ++i)
    if (!std::isfinite(x(i))) equalSystemFailed(i + 1, _rhs);
  return x;
}

const LaVectorDouble& NumericTheta::fluxNetXchVect() {
  const LaVectorDouble& x01 = fluxNetXch01Vect();
  NumInput inputs[] = {
      {_fluxNetXchVect_inp_fluxNetXch01Vect_counter, _fluxNetXch01Vect_res_counter}};
  if (numUpToDate(inputs)) return _fluxNetXchVect;

  const int twoN = x01.size();
  const int n = twoN / 2;
  if (_fluxNetXchVect.size() != twoN) _fluxNetXchVect.resize(twoN);
  for (int i = 0; i < n; ++i) _fluxNetXchVect(i) = x01(i);
  for (int i = n; i < twoN; ++i)
    _fluxNetXchVect(i) = x01(i) == 1.0 ? kUnboundedValue : x01(i) / (1.0 - x01(i));

  numRecomputed(inputs, _fluxNetXchVect_res_counter);
  *_trace << "NumericTheta::_fluxNetXchVect_res_counter increased\n";
  return _fluxNetXchVect;
}

const LaGenMatDouble& NumericTheta::fluxNetXch01JMatr() {
  if (_fluxNetXch01JMatr_res_counter != 0) return _fluxNetXch01JMatr;
  // x = N b with N the inverse of E, and the free values stand in the last
  // rows of b in free-flux order: the last fluxFreeDim columns of N are
  // d(net, x01)/d(theta).
  const int freeDim = static_cast<int>(_fdbdata.fluxFreeDim());
  const int c = _fdbdata.fluxEqualConstrMatr().cols();
  FLUX_CHECK(0 <= freeDim && freeDim <= c);
  std::vector<int> cols;
  for (int j = 0; j < freeDim; ++j) cols.push_back(c - freeDim + j);
  _fluxNetXch01JMatr = inverseColumns(cols);
  ++_fluxNetXch01JMatr_res_counter;
  return _fluxNetXch01JMatr;
}

const LaVectorDouble& NumericTheta::fluxNetXchJDiag() {
  const LaVectorDouble& x01 = fluxNetXch01Vect();
  NumInput inputs[] = {
      {_fluxNetXchJMatr_inp_fluxNetXch01Vect_counter, _fluxNetXch01Vect_res_counter}};
  if (numUpToDate(inputs)) return _fluxNetXchJDiag;

  const int twoN = x01.size();
  const int n = twoN / 2;
  if (_fluxNetXchJDiag.size() != twoN) _fluxNetXchJDiag.resize(twoN);
  for (int i = 0; i < n; ++i) _fluxNetXchJDiag(i) = 1.0;
  for (int i = n; i < twoN; ++i) {
    const double d = 1.0 - x01(i);
    _fluxNetXchJDiag(i) = x01(i) == 1.0 ? kUnboundedValue : 1.0 / (d * d);
  }

  numRecomputed(inputs, _fluxNetXchJMatr_res_counter);
  return _fluxNetXchJDiag;
}

const LaGenMatDouble& NumericTheta::fluxNetXchJMatr() {
  const LaVectorDouble& diag = fluxNetXchJDiag();
  if (_fluxNetXchJMatr_dense_counter == _fluxNetXchJMatr_res_counter) return _fluxNetXchJMatr;

  // A diagonal matrix: only the diagonal is written, the rest stays 0.
  const int twoN = diag.size();
  if (_fluxNetXchJMatr.size(0) != twoN || _fluxNetXchJMatr.size(1) != twoN)
    _fluxNetXchJMatr.resize(twoN, twoN);
  for (int i = 0; i < twoN; ++i) _fluxNetXchJMatr(i, i) = diag(i);
  _fluxNetXchJMatr_dense_counter = _fluxNetXchJMatr_res_counter;
  return _fluxNetXchJMatr;
}

const LaVectorDouble& NumericTheta::fluxIneqConstrChkVect(FLXError& err) {
  const LaVectorDouble& x = fluxNetXch01Vect();
  const auto& G = _fdbdata.fluxInequalConstrMatr();
  const auto& h = _fdbdata.fluxInequalConstrVect();
  const int rows = G.rows();
  FLUX_CHECK(x.size() == G.cols() && h.size() == rows);

  // G x - h, summed entry by entry as the sparse product does.
  if (_fluxIneqConstrChkVect.size() != rows) _fluxIneqConstrChkVect.resize(rows);
  _fluxIneqConstrChkVect = 0.0;
  const QNY_LongWord entries = G.getNoOfElem();
  for (QNY_LongWord k = 0; k < entries; ++k) {
    const int i = G.getRowNo(k);
    _fluxIneqConstrChkVect(i) = G.getVal(k) * x(G.getColNo(k)) + _fluxIneqConstrChkVect(i);
  }
  for (int i = 0; i < rows; ++i) _fluxIneqConstrChkVect(i) = _fluxIneqConstrChkVect(i) - h(i);

  // Without inequality rows there is no slack to report. A row holds where
  // its slack is not below the rounding of its sum, |h_i| + sum_k |G_ik| m
  // with m the largest |x_k|: the equality solve gives every flux to the
  // rounding of the largest (a flux pinned by two rows at 0.1 beside fluxes
  // of 10 comes out as 0.1 + 8e-16, and must satisfy both).
  if (rows > 0) {
    double largest = 0.0;
    for (int k = 0; k < x.size(); ++k) largest = std::max(largest, std::fabs(x(k)));
    if (_rowRounding.size() != static_cast<std::size_t>(rows)) _rowRounding.resize(rows);
    for (int i = 0; i < rows; ++i) _rowRounding[static_cast<std::size_t>(i)] = std::fabs(h(i));
    for (QNY_LongWord k = 0; k < entries; ++k)
      _rowRounding[static_cast<std::size_t>(G.getRowNo(k))] += std::fabs(G.getVal(k)) * largest;
    bool violated = false;
    for (int i = 0; i < rows; ++i)
      if (!(_fluxIneqConstrChkVect(i) >= -kRowRounding * _rowRounding[static_cast<std::size_t>(i)]))
        violated = true;
    const double smallest = minValue(_fluxIneqConstrChkVect);
    if (violated) {
      err.prependErrorText(
          "NumericTheta::fluxIneqConstrChkVect(): Calculated netto- and exchange fluxes not "
          "allowed. Diff" +
          doubleText(smallest));
    }
  }
  return _fluxIneqConstrChkVect;
}

String NumericTheta::listIneqConstrState() const {
  const auto& names = _fdbdata.fluxInequalConstrNameVect();
  const int rows = _fluxIneqConstrChkVect.size();
  FLUX_CHECK(rows == 0 || static_cast<std::size_t>(rows) == names.size());
  std::ostringstream os;
  os << "\nfluxIneqConstrChkVect::Die Ungleichheit\n";
  for (int i = 0; i < rows; ++i)
    os << names[static_cast<std::size_t>(i)] << "\t" << _fluxIneqConstrChkVect(i) << "\n";
  // Before the first check, or without inequality rows, there is no smallest
  // slack: the line ends after its text.
  os << "fluxIneqConstrChkVect:: Ungleichheit nicht erfuellt um die Differenz: ";
  if (rows > 0) os << minValue(_fluxIneqConstrChkVect);
  os << "\n";
  return String(os.str().c_str());
}

const LaGenMatDouble& NumericTheta::thetaInEqCnstrMat(const std::vector<long>& idxs) {
  if (_thetaInEqCnstrMat_res_counter != 0) return _thetaInEqCnstrMat;

  const int R = _fdbdata.fluxEqualConstrMatr().rows();
  const int k = static_cast<int>(idxs.size());

  // The fixing row of each listed flux: a flux without one cannot be set.
  const std::vector<long> fixRows = _fdbdata.flxEqConstrVectRowsOfIndepFlux(idxs);
  for (long row : fixRows) {
    FLUX_CHECK(row >= 0 && "listed flux without a fixing row");
  }

  LaVectorDouble ones(R);
  for (long row : fixRows) ones(static_cast<int>(row)) = 1.0;
  *_trace << "\nNumericTheta::thetaInEqCnstrMat:Ones:\n" << ones;

  // With N the inverse of E, x = N (DiagRest e + Proj theta): DiagRest keeps
  // the rows of e other than the fixing rows (DiagOnes, the fixing rows, is
  // diag(ones)), Proj puts each listed value into its fixing row. So
  // G x >= h reads (G N Proj) theta >= h - G N DiagRest e. Of N only the
  // columns of the fixing rows and those of the other rows where e is not 0
  // enter; each sum below runs in the order, and from the 0, of the dense
  // products (G N) Proj and (N DiagRest) e, whose terms of the other columns
  // are zeros: the results are theirs to the last bit.
  const LaVectorDouble& e = _fdbdata.fluxEqualConstrVect();
  FLUX_CHECK(e.size() == R);
  std::vector<int> cols;
  for (int j = 0; j < R; ++j)
    if (ones(j) != 0.0) cols.push_back(j);
  const LaGenMatDouble N = inverseColumns(cols);
  std::vector<const double*> column(static_cast<std::size_t>(R), nullptr);
  for (std::size_t q = 0; q < cols.size(); ++q)
    column[static_cast<std::size_t>(cols[q])] = N.addr() + q * static_cast<std::size_t>(R);

  // The inequalities that depend on at least one listed flux: |G| (|N| ones).
  const QNY_SparseMatrix& Gs = _fdbdata.fluxInequalConstrMatr();
  FLUX_CHECK(Gs.cols() == R);
  const std::vector<SparseRow> G = rowsOf(Gs);
  std::vector<double> reach(static_cast<std::size_t>(R), 0.0);
  for (int j = 0; j < R; ++j) {
    if (ones(j) == 0.0) continue;
    const double* Nj = column[static_cast<std::size_t>(j)];
    for (int i = 0; i < R; ++i)
      reach[static_cast<std::size_t>(i)] = reach[static_cast<std::size_t>(i)] + std::fabs(Nj[i]);
  }
  const int rows = static_cast<int>(G.size());
  LaVectorDouble relevance(rows);
  for (int s = 0; s < rows; ++s) {
    double sum = 0.0;
    for (const auto& [col, value] : G[static_cast<std::size_t>(s)])
      sum = sum + std::fabs(value) * reach[static_cast<std::size_t>(col)];
    relevance(s) = sum;
  }
  *_trace << "\nRelevant inequals:\n" << relevance << "\n";

  // The diagonal matrices, written as the matrices would be, not formed.
  LaVectorDouble unitDiag(R), restDiag(R);
  for (int i = 0; i < R; ++i) {
    unitDiag(i) = 1.0;
    restDiag(i) = 1.0 - ones(i);
  }
  *_trace << "\nNumericTheta::thetaInEqCnstrMat:tmpUnit:\n";
  la_printDiag(*_trace, unitDiag);
  *_trace << "\nNumericTheta::thetaInEqCnstrMat:tmpDiagOnes:\n";
  la_printDiag(*_trace, ones);
  *_trace << "\nNumericTheta::thetaInEqCnstrMat:tmpDiagRest:\n";
  la_printDiag(*_trace, restDiag);

  LaGenMatDouble proj(R, k);
  for (int j = 0; j < k; ++j) proj(static_cast<int>(fixRows[static_cast<std::size_t>(j)]), j) = 1.0;
  *_trace << "\ntmpProjIndepFlx;\n" << proj << "\n";

  LaGenMatDouble cnstrMat(rows, k);
  for (int j = 0; j < k; ++j) {
    const double* Nj = column[static_cast<std::size_t>(fixRows[static_cast<std::size_t>(j)])];
    for (int s = 0; s < rows; ++s) cnstrMat(s, j) = rowTimes(G[static_cast<std::size_t>(s)], Nj);
  }
  *_trace << "\ntmpCnstrMat:\n" << cnstrMat << "\n";
  // The columns of the other rows where e is not 0, a block at a time in
  // ascending order (the order of the sum).
  LaVectorDouble rest(R);
  std::vector<int> restCols;
  for (int j = 0; j < R; ++j)
    if (ones(j) == 0.0 && e(j) != 0.0) restCols.push_back(j);
  constexpr std::size_t kBlock = 64;
  for (std::size_t first = 0; first < restCols.size(); first += kBlock) {
    const std::vector<int> block(
        restCols.begin() + static_cast<std::ptrdiff_t>(first),
        restCols.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBlock, restCols.size())));
    const LaGenMatDouble Nb = inverseColumns(block);
    for (std::size_t q = 0; q < block.size(); ++q) {
      const double ej = e(block[q]);
      const double* Nj = Nb.addr() + q * static_cast<std::size_t>(R);
      for (int i = 0; i < R; ++i) rest(i) = rest(i) + ej * Nj[i];
    }
  }
  LaVectorDouble Grest(rows);
  for (int s = 0; s < rows; ++s) Grest(s) = rowTimes(G[static_cast<std::size_t>(s)], rest.addr());
  const LaVectorDouble cnstrVect = _fdbdata.fluxInequalConstrVect() - Grest;

  std::vector<int> kept;
  for (int s = 0; s < relevance.size(); ++s)
    if (relevance(s) > kRankCut) kept.push_back(s);
  const int m = static_cast<int>(kept.size());
  _thetaInEqCnstrMat.resize(m, k);
  _thetaInEqCnstrVect.resize(m);
  for (int r = 0; r < m; ++r) {
    const int s = kept[static_cast<std::size_t>(r)];
    for (int j = 0; j < k; ++j) _thetaInEqCnstrMat(r, j) = cnstrMat(s, j);
    _thetaInEqCnstrVect(r) = cnstrVect(s);
  }
  ++_thetaInEqCnstrMat_res_counter;
  return _thetaInEqCnstrMat;
}

const LaVectorDouble& NumericTheta::thetaInEqCnstrVect(const std::vector<long>& idxs) {
  thetaInEqCnstrMat(idxs);
  return _thetaInEqCnstrVect;
}

LaGenMatDouble NumericTheta::inverse(const LaGenMatDouble& M) const {
  LaGenMatDouble unit(M.size(0), M.size(1));
  for (int i = 0; i < M.size(0) && i < M.size(1); ++i) unit(i, i) = 1.0;
  LaGenMatDouble X(M.size(0), M.size(1));
  LaGenMatDouble lu;
  LaVectorLongInt piv;
  la_solve(M, X, unit, lu, piv, 0);
  return X;
}

double NumericTheta::minValue(const LaVectorDouble& v) const {
  FLUX_CHECK(v.size() > 0);
  double smallest = v(0);
  for (int i = 1; i < v.size(); ++i)
    if (v(i) < smallest) smallest = v(i);
  return smallest;
}
