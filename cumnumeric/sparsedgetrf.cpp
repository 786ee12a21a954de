#include "cumnumeric/sparsedgetrf.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "misc/check.h"

int sparseDgetrf(LaGenMatDouble& A, std::vector<int>& ipiv, int* notFiniteColumn) {
  const int n = A.size(0);
  FLUX_CHECK(n == A.size(1));
  ipiv.assign(static_cast<std::size_t>(n), 0);
  if (n == 0) return 0;
  const std::size_t ld = static_cast<std::size_t>(n);
  double* a = A.addr();
  const auto notFinite = [notFiniteColumn](std::size_t column) {
    if (notFiniteColumn != nullptr) *notFiniteColumn = static_cast<int>(column) + 1;
    return kSparseDgetrfNotFinite;
  };

  // The rows keep their place in A while they are eliminated: perm[q] is the
  // row that stands at position q in dgetrf's order; they move into that
  // order at the end. Per row the columns where it may have an entry other
  // than 0 (with a mark per entry), grown by the fill of the updates.
  std::vector<int> perm(ld);
  std::iota(perm.begin(), perm.end(), 0);
  std::vector<std::uint8_t> marked(ld * ld, 0);
  std::vector<std::vector<int>> rowCols(ld);
  for (std::size_t j = 0; j < ld; ++j)
    for (std::size_t i = 0; i < ld; ++i) {
      const double v = a[j * ld + i];
      if (v == 0.0) continue;
      if (!std::isfinite(v)) return notFinite(j);
      marked[j * ld + i] = 1;
      rowCols[i].push_back(static_cast<int>(j));
    }

  std::vector<int> lRows, uCols;
  std::vector<double> uVals;
  for (int k = 0; k < n; ++k) {
    double* colK = a + static_cast<std::size_t>(k) * ld;
    // idamax over the rows k .. n-1: the first of the largest magnitude.
    int best = k;
    double largest = std::fabs(colK[perm[static_cast<std::size_t>(k)]]);
    for (int q = k + 1; q < n; ++q) {
      const double v = std::fabs(colK[perm[static_cast<std::size_t>(q)]]);
      if (v > largest) {
        best = q;
        largest = v;
      }
    }
    ipiv[static_cast<std::size_t>(k)] = best + 1;
    const double pivot = colK[perm[static_cast<std::size_t>(best)]];
    if (pivot == 0.0) return k + 1;
    if (!std::isfinite(pivot)) return notFinite(static_cast<std::size_t>(k));
    std::swap(perm[static_cast<std::size_t>(k)], perm[static_cast<std::size_t>(best)]);
    const int pivotRow = perm[static_cast<std::size_t>(k)];

    // The multipliers, every entry below the pivot scaled as dscal scales it
    // (a 0 becomes a 0 of the pivot's sign, as in dgetrf's L).
    const bool byReciprocal = std::fabs(pivot) >= DBL_MIN;
    const double reciprocal = 1.0 / pivot;
    lRows.clear();
    for (int q = k + 1; q < n; ++q) {
      const int row = perm[static_cast<std::size_t>(q)];
      double& v = colK[row];
      v = byReciprocal ? reciprocal * v : v / pivot;
      if (v == 0.0) continue;
      if (!std::isfinite(v)) return notFinite(static_cast<std::size_t>(k));
      lRows.push_back(row);
    }

    // The pivot row right of the pivot.
    uCols.clear();
    uVals.clear();
    for (int j : rowCols[static_cast<std::size_t>(pivotRow)]) {
      if (j <= k) continue;
      const double u = a[static_cast<std::size_t>(j) * ld + static_cast<std::size_t>(pivotRow)];
      if (u == 0.0) continue;
      if (!std::isfinite(u)) return notFinite(static_cast<std::size_t>(k));
      uCols.push_back(j);
      uVals.push_back(u);
    }

    for (int row : lRows) {
      const std::size_t r = static_cast<std::size_t>(row);
      const double l = colK[row];
      for (std::size_t t = 0; t < uCols.size(); ++t) {
        const std::size_t at = static_cast<std::size_t>(uCols[t]) * ld + r;
        if (!marked[at]) {
          marked[at] = 1;
          rowCols[r].push_back(uCols[t]);
        }
        a[at] = a[at] - l * uVals[t];
      }
    }
  }

  // The rows into dgetrf's order, column by column.
  std::vector<double> column(ld);
  for (std::size_t j = 0; j < ld; ++j) {
    double* c = a + j * ld;
    for (std::size_t q = 0; q < ld; ++q) column[q] = c[perm[q]];
    for (std::size_t q = 0; q < ld; ++q) c[q] = column[q];
  }
  return 0;
}
