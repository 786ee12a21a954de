#pragma once
// LUFactor: the LU factors of a square matrix that does not change, made at
// its first solve and reused by every later one. The results are those of a
// fresh la_solve at every solve (the same factors, the same triangular
// solves), without factorising again; only a matrix whose elimination
// overflows is factorised on scaled rows (factorise), where la_solve would
// give factors that are not finite. A small matrix that changes at every
// solve is factorised anew in the same storage (refactoriseAndSolve).
#include <functional>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavli.h"

class LUFactor {
 public:
  // Whether the factors are there.
  bool factorised() const { return _factorised; }

  // Factorises A and solves A x = b through la_solve, so that a singular A
  // ends the run here with la_solve's message and its dump of A and b. x must
  // have b's shape.
  void factoriseAndSolve(const LaGenMatDouble& A, LaGenMatDouble& x, const LaGenMatDouble& b);

  // Factorises A without a solve, in A's own storage, which the factors take
  // over (no copy of A): the factors of factoriseAndSolve to the last bit,
  // by the elimination over A's entries other than 0 (sparseDgetrf), for a
  // matrix with few of them (the equality system of a network).
  //
  // Where that elimination overflows (rows whose entries lie near the largest
  // double, as in 1.7e308 v2 - 1.7e308 v3 = 0 beside 1.7e308 v2 + 1.7e308 v3
  // = 1.7e308), the copy of A that original gives is factorised instead with
  // every row whose largest entry is 2 or more scaled by a power of two, so
  // that it lies in [1, 2): the same equations (exactly, but for an entry
  // that falls below the normal numbers), and later solves scale the
  // right-hand side's rows alike, so that they solve A x = b.
  //
  // When A is singular, or its factors are not finite even so (an entry of A
  // that is not finite, or an elimination that overflows on the scaled rows),
  // failed(info) is called with dgetrf's info (the 1-based column of the
  // first zero pivot), or with the 1-based column where the elimination met
  // the value that is not finite; it must end the run as la_solve ends it for
  // a singular matrix, with la_solveFailed and its dump of the matrix as given
  // and a right-hand side.
  void factorise(LaGenMatDouble A, const std::function<LaGenMatDouble()>& original,
                 const std::function<void(int info)>& failed);

  // Factorises A anew, in place of earlier factors, and solves A x = b: the
  // results of a fresh la_solve (the same LAPACK calls on the same data),
  // without its allocations once the kept storage has A's order. For a matrix
  // that changes from solve to solve. A singular A ends the run with
  // la_solve's message and its dump of A and b. x must have b's shape.
  void refactoriseAndSolve(const LaGenMatDouble& A, LaGenMatDouble& x, const LaGenMatDouble& b);

  // Solves A x = b with the factors of the earlier factorise,
  // factoriseAndSolve or refactoriseAndSolve. x must have b's shape; then
  // nothing is allocated.
  void solve(LaGenMatDouble& x, const LaGenMatDouble& b) const;

  // Whether the factors are those of A with scaled rows (factorise).
  bool rowsScaled() const { return !_rowScale.empty(); }

  // The order of the factorised matrix (0 before the factorisation).
  int order() const { return _lu.size(0); }

 private:
  bool _factorised = false;
  LaGenMatDouble _lu;     // L and U of the row-permuted matrix
  LaVectorLongInt _ipiv;  // the row interchanges, 1-based
  std::vector<int> _piv;  // the same as LAPACK takes them
  // The power of two each row of A was multiplied by before factorise
  // factorised it; empty when the rows are A's own.
  std::vector<double> _rowScale;
};
