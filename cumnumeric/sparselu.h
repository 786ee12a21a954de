#pragma once
// SparseLU: the LU factors of a square sparse matrix whose pattern is fixed
// and whose values change, on SuiteSparse KLU.
//
// The pattern (compressed columns) is analysed once: KLU's block triangular
// form and a fill-reducing ordering of each block. The analysis never changes
// and is shared by every copy. Each object holds its own numeric factors: the
// first factorisation chooses the pivots; every later one keeps that pivot
// order and only recomputes the values (a refactorisation, without any search
// or allocation). A refactorisation cannot re-pivot, so its reciprocal pivot
// growth is checked, and when it falls below kMinRGrowth (or a pivot is zero)
// the matrix is factorised afresh with a new pivot choice.
//
// A matrix that is singular also under a fresh factorisation ends the run as a
// failed dense solve (la_solve) does: its diagnostic, with the 1-based column
// KLU finds singular as the info code, the dense matrix and the right-hand
// side, then exit status 2. A caller that says first why the matrix is
// singular factorises with tryFactorise and ends the run with failSingular.
#include <memory>
#include <vector>

#include "lapackpp/gmd.h"

class SparseLU {
 public:
  // The smallest reciprocal pivot growth for which a refactorisation is kept.
  // The error of a solve with growth g grows like g times the rounding unit;
  // 1e-2 keeps it a hundred times the rounding unit at most, well inside the
  // 1e-12 relative agreement with a fresh LU (tests/cumnumeric/sparselu_test).
  static constexpr double kMinRGrowth = 1e-2;

  // A matrix of order 0.
  SparseLU();
  // The n x n pattern by columns: colPtr (n + 1 entries, from 0) and the row
  // indices of each column; no position twice. The values given to factorise
  // follow this order.
  SparseLU(int n, std::vector<int> colPtr, std::vector<int> rowIdx);
  // Copies share the analysis and start without factors.
  SparseLU(const SparseLU& other);
  SparseLU& operator=(const SparseLU& other);
  ~SparseLU();

  int order() const;
  int noOfEntries() const;

  // Factorises the matrix with the values Ax (noOfEntries(), in pattern
  // order): a refactorisation when there are factors and it stays sound,
  // otherwise a fresh factorisation. rhs (order() values) is the right-hand
  // side of the coming solve, printed only when the matrix is singular.
  void factorise(const double* Ax, const double* rhs);
  // The same, but a singular matrix does not end the run: false, and no
  // factors (failSingular then ends the run as factorise would have).
  bool tryFactorise(const double* Ax);
  // The diagnostic of a singular matrix with the values Ax, after a failed
  // tryFactorise, and the end of the run (exit status 2); rhs (order()
  // values) is printed as the right-hand side.
  [[noreturn]] void failSingular(const double* Ax, const double* rhs) const;
  // The matrix with the values Ax (in pattern order) in dense form.
  LaGenMatDouble denseMatrix(const double* Ax) const;

  // Solves A X = B in place for the nrhs columns of B (leading dimension
  // order()), with the factors of the last factorise.
  void solve(double* B, int nrhs);
  // Solves A' X = B in the same way, with the same factors.
  void solveTransposed(double* B, int nrhs);
  // Whether there are factors to solve with: a copy starts without them.
  bool hasFactors() const;

  // How many fresh factorisations and kept refactorisations this object made,
  // and the reciprocal pivot growth of its last refactorisation.
  long freshFactorisations() const { return _fresh; }
  long refactorisations() const { return _refactored; }
  double lastRGrowth() const { return _lastRGrowth; }

 private:
  struct Analysis;  // the pattern and KLU's symbolic analysis
  struct Factors;   // KLU's settings and numeric factors

  // A fresh factorisation; false when the matrix is singular.
  bool factoriseFresh(const double* Ax);

  std::shared_ptr<const Analysis> _analysis;
  std::unique_ptr<Factors> _factors;
  long _fresh = 0;
  long _refactored = 0;
  double _lastRGrowth = 0.0;
};
