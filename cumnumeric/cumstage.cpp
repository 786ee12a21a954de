/*
 * Turns one stage's sparse tensors into flat entry lists, where each entry carries the slot it
 * writes to, so every later assembly is a single loop of multiply-adds. The constructor must run
 * first. It fixes the compressed-column pattern of the stage matrix, hands that pattern to the
 * SparseLU and numbers the entries of M = dB/dc. assembleMatrix and assembleRhs feed a stage
 * solve, while the Jacobian assemblers and addAdjointTerms reuse the same entries for
 * sensitivities. Both Jacobian assemblers finish through subtractLowerStages, which overwrites the
 * caller's Mv work array.
 */
#include "cumnumeric/cumstage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "misc/check.h"

CumStage::CumStage(const std::vector<long>& cums, const QNY_Sparse3DMatrix& A,
                   const QNY_Sparse4DMatrix& B, const QNY_Sparse3DMatrix& C)
    : _cums(cums) {
  const int d = dim();
  FLUX_CHECK(A.rows() == d && A.cols() == d && B.rows() == d && C.rows() == d);

  // The pattern of the stage matrix: every position of A's entries once,
  // column by column, rows ascending.
  std::map<std::pair<int, int>, int> positions;  // (column, row) -> value position
  // std::map orders keys by column, then row, so positions come out in compressed-column order. A
  // entries that share a (row, column) under different fluxes collapse into one key, and
  // assembleMatrix sums them there.
  for (QNY_LongWord e = 0; e < A.getNoOfElem(); ++e)
    positions.emplace(
        std::make_pair(static_cast<int>(A.getColNo(e)), static_cast<int>(A.getRowNo(e))), 0);
  std::vector<int> colPtr(static_cast<std::size_t>(d) + 1, 0);
  std::vector<int> rowIdx;
  rowIdx.reserve(positions.size());
  // Each key gets the next value index, and its column's count goes one slot ahead, so the prefix
  // sum below turns counts into column starts. For d = 2 with counts {0, 2, 1}, colPtr becomes {0,
  // 2, 3}.
  for (auto& p : positions) {
    p.second = static_cast<int>(rowIdx.size());
    rowIdx.push_back(p.first.second);
    ++colPtr[static_cast<std::size_t>(p.first.first) + 1];
  }
  for (int col = 0; col < d; ++col)
    colPtr[static_cast<std::size_t>(col) + 1] += colPtr[static_cast<std::size_t>(col)];
  _a.reserve(A.getNoOfElem());
  for (QNY_LongWord e = 0; e < A.getNoOfElem(); ++e) {
    const int row = A.getRowNo(e);
    const int col = A.getColNo(e);
    _a.push_back({positions.at(std::make_pair(col, row)), row, col, A.getPlaneNo(e), A.getVal(e)});
  }
  _lu = SparseLU(d, std::move(colPtr), std::move(rowIdx));

  // M = dB/dc: entry (row, j) from the first educt, (row, k) from the second.
  std::map<std::pair<int, int>, int> slots;  // (column, row) -> entry of M
  // Both educts need an M entry. When j equals k, the second emplace finds the key already there,
  // so slotJ and slotK name one entry, and subtractLowerStages adds both halves of the derivative
  // to it.
  for (QNY_LongWord e = 0; e < B.getNoOfElem(); ++e) {
    const int row = B.getRowNo(e);
    slots.emplace(std::make_pair(static_cast<int>(B.getColNo(e)), row), 0);
    slots.emplace(std::make_pair(static_cast<int>(B.getPlaneNo(e)), row), 0);
  }
  for (auto& s : slots) {
    s.second = static_cast<int>(_mRow.size());
    _mCol.push_back(s.first.first);
    _mRow.push_back(s.first.second);
  }
  _b.reserve(B.getNoOfElem());
  for (QNY_LongWord e = 0; e < B.getNoOfElem(); ++e) {
    const int row = B.getRowNo(e);
    const int j = B.getColNo(e);
    const int k = B.getPlaneNo(e);
    _b.push_back({row, j, k, B.getCubeNo(e), slots.at(std::make_pair(j, row)),
                  slots.at(std::make_pair(k, row)), B.getVal(e)});
  }

  _c.reserve(C.getNoOfElem());
  for (QNY_LongWord e = 0; e < C.getNoOfElem(); ++e)
    _c.push_back({C.getRowNo(e), C.getColNo(e), C.getPlaneNo(e), C.getVal(e)});
}

void CumStage::assembleMatrix(const double* fb, double* Ax) const {
  // Zeroing first is required because several A entries may add into one position.
  std::fill(Ax, Ax + noOfMatrixEntries(), 0.0);
  for (const AEntry& e : _a) Ax[e.pos] += e.val * fb[e.flux];
}

void CumStage::assembleRhs(const double* fb, const double* c, const double* u, double* rhs) const {
  std::fill(rhs, rhs + dim(), 0.0);
  for (const BEntry& e : _b) rhs[e.row] -= e.val * fb[e.flux] * c[e.k] * c[e.j];
  for (const CEntry& e : _c) rhs[e.row] -= e.val * fb[e.flux] * u[e.inp];
}

void CumStage::assembleJacobianRhs(const double* fb, const double* xs, const double* c,
                                   const double* u, const double* J, int nCum, int nFB, double* Mv,
                                   double* R) const {
  const std::size_t d = _cums.size();
  std::fill(R, R + d * static_cast<std::size_t>(nFB), 0.0);
  // The derivatives by fb_f of the three parts at fixed c: one term per entry.
  for (const AEntry& e : _a) R[static_cast<std::size_t>(e.flux) * d + e.row] -= e.val * xs[e.col];
  for (const BEntry& e : _b)
    R[static_cast<std::size_t>(e.flux) * d + e.row] -= e.val * c[e.k] * c[e.j];
  for (const CEntry& e : _c) R[static_cast<std::size_t>(e.flux) * d + e.row] -= e.val * u[e.inp];

  // The lower stages' dependence on fb.
  subtractLowerStages(fb, c, J, nCum, nFB, Mv, R);
}

void CumStage::subtractLowerStages(const double* fb, const double* c, const double* J, int nCum,
                                   int columns, double* Mv, double* R) const {
  // M J, column by column of J, so that one column of J and of R is read and
  // written at a time.
  const std::size_t d = _cums.size();
  const std::size_t m = _mRow.size();
  std::fill(Mv, Mv + m, 0.0);
  // Mv is rebuilt from zero at the current fb and c. Take val 2, fb 3, c_k 5 and c_j 7: the entry
  // adds 6*5 = 30 at slotJ (the derivative by c_j) and 6*7 = 42 at slotK.
  for (const BEntry& e : _b) {
    const double w = e.val * fb[e.flux];
    Mv[e.slotJ] += w * c[e.k];
    Mv[e.slotK] += w * c[e.j];
  }
  const int* mRow = _mRow.data();
  const int* mCol = _mCol.data();
  for (int f = 0; f < columns; ++f) {
    const double* Jf = J + static_cast<std::size_t>(f) * static_cast<std::size_t>(nCum);
    double* Rf = R + static_cast<std::size_t>(f) * d;
    for (std::size_t s = 0; s < m; ++s) Rf[mRow[s]] -= Mv[s] * Jf[mCol[s]];
  }
}

void CumStage::assembleThetaJacobianRhs(const double* fb, const double* c, const double* u,
                                        const int* dStart, const int* dCol, const double* dVal,
                                        const double* Jt, int nCum, int nT, double* Mv,
                                        double* R) const {
  const std::size_t d = _cums.size();
  const long* cums = _cums.data();
  std::fill(R, R + d * static_cast<std::size_t>(nT), 0.0);
  // Each entry's derivative by its flux, spread over the free fluxes that
  // flux depends on.
  auto spread = [&](int flux, int row, double v) {
    // A flux with an empty row of D, where dStart[f] equals dStart[f+1], adds nothing.
    for (int k = dStart[flux]; k < dStart[flux + 1]; ++k)
      R[static_cast<std::size_t>(dCol[k]) * d + row] -= v * dVal[k];
  };
  for (const AEntry& e : _a) spread(e.flux, e.row, e.val * c[cums[e.col]]);
  for (const BEntry& e : _b) spread(e.flux, e.row, e.val * c[e.k] * c[e.j]);
  for (const CEntry& e : _c) spread(e.flux, e.row, e.val * u[e.inp]);

  // The lower stages' dependence on theta.
  subtractLowerStages(fb, c, Jt, nCum, nT, Mv, R);
}

void CumStage::addAdjointTerms(const double* fb, const double* c, const double* u,
                               const double* lambda, double* wc, double* g) const {
  const long* cums = _cums.data();
  for (const AEntry& e : _a) g[e.flux] -= e.val * lambda[e.row] * c[cums[e.col]];
  // g and wc are only accumulated into and never reset, so the caller zeroes them and may sum
  // several stages into them.
  for (const BEntry& e : _b) {
    const double l = e.val * lambda[e.row];
    g[e.flux] -= l * c[e.k] * c[e.j];
    const double lf = l * fb[e.flux];
    wc[e.j] -= lf * c[e.k];
    wc[e.k] -= lf * c[e.j];
  }
  for (const CEntry& e : _c) g[e.flux] -= e.val * lambda[e.row] * u[e.inp];
}
