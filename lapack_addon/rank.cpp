/*
 * Rank is counted from singular values only.
 */
#include "lapack_addon/rank.h"

#include "lapack_addon/svd.h"

int rank(const LaVectorDouble& s, double tol) {
  if (s.size() == 0) return 0;
  // E.g. s = {2, 1e-16}: tol = 2e-15, rank 1.
  if (tol == -1.0) tol = s[0] * kRankCut;
  int r = 0;
  for (int i = 0; i < s.size(); ++i)
    if (s[i] > tol) ++r;
  return r;
}

int rank(const LaGenMatDouble& A, double tol) {
  LaGenMatDouble unusedU, unusedV;
  return rank(la_svd(A, unusedU, unusedV, 1), tol);
}
