#include "lapack_addon/incRank.h"

#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

#include "lapack_addon/rank.h"

bool incRankTest(const LaGenMatDouble& neueZeile, LaGenMatDouble& erg, long& rank,
                 LaGenMatDouble& Perm, const int flag, const char INFO) {
  const int noCols = neueZeile.size(1);

  if (INFO == 'I') {
    erg.resize(noCols, noCols);  // all 0
    Perm.resize(1, noCols);
    for (int j = 0; j < noCols; ++j) Perm(0, j) = j + 1;
    rank = 0;
    return false;
  }
  if (INFO != 'C') {
    std::cout << "INCRANKTEST: Wrong flag for incRankTest choosen. Should be "
                 "'I' or 'C'";
    return false;
  }

  FLUX_CHECK(rank < noCols && "new row can't be added to matrix");
  const int r = static_cast<int>(rank);

  // The new row in the current column order, stored as row r.
  std::vector<double> tmp(static_cast<std::size_t>(noCols));
  for (int j = 0; j < noCols; ++j)
    tmp[static_cast<std::size_t>(j)] = neueZeile(0, static_cast<int>(Perm(0, j)) - 1);
  for (int j = 0; j < noCols; ++j) erg(r, j) = tmp[static_cast<std::size_t>(j)];

  // Eliminate against the accepted rows, in their order.
  for (int l = 0; l < r; ++l) {
    if (erg(r, l) == 0.0) continue;
    const double L = -erg(r, l) / erg(l, l);
    for (int m = l; m < noCols; ++m) {
      const double v = L * erg(l, m) + erg(r, m);
      erg(r, m) = std::fabs(v) < kRankCut ? 0.0 : v;
    }
    // Column l is eliminated: keep no rounding residue there, which could
    // otherwise become a pivot left of the diagonal.
    erg(r, l) = 0.0;
  }

  int p = 0;
  while (p < noCols && erg(r, p) == 0.0) ++p;
  if (p == noCols) return false;  // dependent; row r is all zero

  // Bring the pivot onto the diagonal.
  for (int i = 0; i <= r; ++i) std::swap(erg(i, p), erg(i, r));
  std::swap(Perm(0, p), Perm(0, r));

  if (flag == 0) {
    ++rank;
  } else {
    for (int j = 0; j < noCols; ++j) erg(r, j) = 0.0;
  }
  return true;
}
