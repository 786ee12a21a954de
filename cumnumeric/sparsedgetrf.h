#pragma once
// sparseDgetrf: the LU factorisation with partial pivoting of a square dense
// matrix whose entries are mostly 0 (the equality system of a network), with
// the results of the reference LAPACK's dgetrf to the last bit, at the cost of
// its entries other than 0 instead of the cube of the order.
//
// dgetrf, however it blocks the work (recursive panels, triangular solves,
// matrix products), takes each entry through the steps of the plain
// right-looking elimination in the order of the pivots: at step k the pivot
// is the first largest |a(i, k)| of the rows k .. n-1 in their current order
// (idamax), rows k and the pivot row swap whole, the entries below the pivot
// are multiplied by 1 / pivot (divided by it where |pivot| is below the
// smallest normal number), and every later entry (i, j) becomes
// a(i, j) - l(i, k) u(k, j). Here the steps are the same, but an update whose
// l or u is 0 is left out: with finite values it changes nothing (a - 0 is a,
// and no entry of the trailing matrix is ever -0). A value that is not finite
// (an overflow) would make such an update count (0 times infinity): then the
// elimination stops and says so (dgetrf's factors would not be finite either:
// every value met is one of them or enters one).
//
// The claim of identical factors holds on two conditions:
// - A holds no -0: the elimination takes a -0 as a 0, whose updates it leaves
//   out, while dgetrf may turn -0 - (-0) into +0. Such an input changes only
//   the sign of zeros in the factors (a -0 where dgetrf has +0 or the other
//   way round), never a value other than 0 nor a pivot.
// - dgetrf runs on the reference BLAS and LAPACK as the project builds with
//   them (Debian's libblas3 and liblapack3, the netlib code compiled for the
//   baseline x86-64, without fused multiply-adds), whose matrix product and
//   triangular solve take each update a(i, j) - l(i, k) u(k, j) in turn, in
//   the order of k, each rounded. Another BLAS (OpenBLAS, MKL) or a build that
//   fuses or reorders those sums gives factors that differ in the last bits.
#include <vector>

#include "lapackpp/gmd.h"

// What sparseDgetrf returns when it met a value that is not finite.
constexpr int kSparseDgetrfNotFinite = -1;

// Factorises A in place, as dgetrf does: L (unit, below the diagonal) and U
// in A, the 1-based row interchanges in ipiv (n values). Returns 0; or, for a
// singular A, the 1-based column of the first zero pivot (dgetrf's info; A
// and ipiv then hold no factors); or kSparseDgetrfNotFinite (A spoilt), and
// then, when notFiniteColumn is given, the 1-based column where the value was
// met (of the entry, or of the elimination step) is put there.
int sparseDgetrf(LaGenMatDouble& A, std::vector<int>& ipiv, int* notFiniteColumn = nullptr);
