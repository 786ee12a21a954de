#pragma once
// CumStage: one stage of the cumomer balances in the form the sparse stage
// solve works on, made once from the stage's tensors:
//
//   A_s (d x d x nFB)            linear part:   A(fb) x_s
//   B_s (d x nCum x nCum x nFB)  bilinear part: B(fb, c, c), c of lower stages
//   C_s (d x nCumInp x nFB)      input part:    C(fb, u)
//
// with the balances A(fb) x_s + B(fb, c, c) + C(fb, u) = 0 of the stage's d
// cumomers. The entries are kept in the tensors' order, each with the
// position it adds to: A's in the compressed-column values of the stage
// matrix (whose pattern is analysed once, in a SparseLU), B's in the sparse
// matrix M = dB/dc that the Jacobian needs. Assembling a stage for new fluxes
// is then one pass over its entries, with no search and no allocation.
//
// Vectors are plain arrays: fb (nFB), c (nCum), u (nCumInp), and the
// Jacobian J = dc/dfb as an nCum x nFB column-major array.
#include <vector>

#include "cumnumeric/sparselu.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparse4dmatrix.h"

class CumStage {
 public:
  // A stage without cumomers.
  CumStage() = default;
  // The stage of the cumomers cums (its tensors' positions 0 .. d-1).
  CumStage(const std::vector<long>& cums, const QNY_Sparse3DMatrix& A, const QNY_Sparse4DMatrix& B,
           const QNY_Sparse3DMatrix& C);

  // Number of cumomers.
  int dim() const { return static_cast<int>(_cums.size()); }
  // The cumomer at position p.
  const std::vector<long>& cums() const { return _cums; }
  // The analysed pattern of the stage matrix: every copy of it factorises
  // matrices of that pattern.
  const SparseLU& solverPattern() const { return _lu; }
  // Number of values of the stage matrix and of M.
  int noOfMatrixEntries() const { return _lu.noOfEntries(); }
  int noOfMEntries() const { return static_cast<int>(_mRow.size()); }

  // The values of A(fb) in the pattern's order (noOfMatrixEntries()).
  void assembleMatrix(const double* fb, double* Ax) const;
  // rhs = -(B(fb, c, c) + C(fb, u)) (dim() values): A(fb) x_s = rhs.
  void assembleRhs(const double* fb, const double* c, const double* u, double* rhs) const;
  // The right-hand sides of the stage's Jacobian rows, A(fb) X = R:
  //   R(p, f) = -(dA/dfb_f x_s + dB/dfb_f(c, c) + dC/dfb_f u + (M J)(p, f))
  // for the stage solution xs (dim() values, by position), with
  // M(p, j) = dB(fb, c, c)_p / dc_j over the lower-stage cumomers j. R is
  // dim() x nFB column-major; Mv holds noOfMEntries() values of work.
  void assembleJacobianRhs(const double* fb, const double* xs, const double* c, const double* u,
                           const double* J, int nCum, int nFB, double* Mv, double* R) const;
  // The right-hand sides of the stage's Jacobian rows by the free fluxes
  // theta, A(fb) X = R, for fb depending on theta through D = dfb/dtheta:
  //   R(p, t) = -(sum_f (dA/dfb_f x_s + dB/dfb_f(c, c) + dC/dfb_f u)(p) D(f, t)
  //               + (M Jt)(p, t))
  // with x_s read from c and Jt = dc/dtheta of the lower stages (nCum x nT,
  // column-major). D comes in compressed rows (the row of fb_f holds the
  // entries dStart[f] .. dStart[f+1]-1, at columns dCol, values dVal), since
  // each flux depends on a few free fluxes only. R is dim() x nT
  // column-major; Mv holds noOfMEntries() values of work.
  void assembleThetaJacobianRhs(const double* fb, const double* c, const double* u,
                                const int* dStart, const int* dCol, const double* dVal,
                                const double* Jt, int nCum, int nT, double* Mv, double* R) const;
  // The adjoint step of the stage for the row w' J of the Jacobian, with
  // lambda = A(fb)^-T w_s (dim() values, by position) solved by the caller:
  //   g  += lambda' R0 (nFB values), R0 the part of R at fixed c (the first
  //         three terms of R, with xs the stage's values in c),
  //   wc -= M' lambda  (nCum values: the weights that the lower stages' rows
  //         get through this stage).
  void addAdjointTerms(const double* fb, const double* c, const double* u, const double* lambda,
                       double* wc, double* g) const;

 private:
  struct AEntry {
    int pos;  // position in the compressed-column values
    int row;  // stage position of the balance
    int col;  // stage position of the cumomer
    int flux;
    double val;
  };
  struct BEntry {
    int row;
    int j;  // first educt cumomer
    int k;  // second educt cumomer
    int flux;
    int slotJ;  // the entry (row, j) of M
    int slotK;  // the entry (row, k) of M
    double val;
  };
  struct CEntry {
    int row;
    int inp;  // input cumomer
    int flux;
    double val;
  };

  // R -= M J for the lower stages' Jacobian J (nCum x columns, column-major;
  // R dim() x columns), with M = dB/dc at fb and c formed in Mv.
  void subtractLowerStages(const double* fb, const double* c, const double* J, int nCum,
                           int columns, double* Mv, double* R) const;

  std::vector<long> _cums;
  std::vector<AEntry> _a;
  std::vector<BEntry> _b;
  std::vector<CEntry> _c;
  // M's entries: row (stage position) and column (cumomer), ordered by
  // column, then row.
  std::vector<int> _mRow;
  std::vector<int> _mCol;
  SparseLU _lu;
};
