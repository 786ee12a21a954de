#pragma once
// The flux inequalities of a model rewritten over its n free fluxes, M x >= b
// (NumericTheta::thetaInEqCnstrMat and thetaInEqCnstrVect), split for the
// evolution strategy: a row with one non-zero entry val in column j bounds
// free flux j alone and becomes a bound of the box that Model<double>::update
// clips to; every other row stays a general row, tested by the constraint
// function (esfit/notsimpleconstraints.h).
//
// A bound taken from a row is moved inwards by 1e-14, so that a clipped
// parameter lies strictly inside the row's half-space; the margin is added at
// every such row, also at one that is looser than the bound already held.
#include <iosfwd>
#include <vector>

#include "coool/vector.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The margin by which a bound from an inequality row is moved inwards.
extern const double savetyOffset;

struct FreeFluxBounds {
  Vector<double> maxp;                    // upper bound per free flux
  Vector<double> minp;                    // lower bound per free flux
  std::vector<long> notSimpleConstrRows;  // the general rows of M, ascending
};

// The bounds and general rows of M x >= b (M with n columns, b one value per
// row). For each row i in ascending order, with q = b(i)/val:
//   val < 0 (x[j] <= q): maxp[j] = min(maxp[j], q) - savetyOffset
//   val > 0 (x[j] >= q): minp[j] = max(minp[j], q) + savetyOffset
// Where the margins would make minp[j] exceed maxp[j] although the rows
// leave room (a flux pinned by two rows), both are the middle of the rows'
// bounds: the pinned value. out receives "simple: <0|1> flxIdx: <j> val:
// <val>\n" per row (for a general row the column and value of its last
// non-zero entry; 0 and 0 for a row without any), then "\nMaxp:\n", maxp,
// "Minp:\n", minp and "\n".
FreeFluxBounds freeFluxBounds(const LaGenMatDouble& M, const LaVectorDouble& b, int n,
                              std::ostream& out);
