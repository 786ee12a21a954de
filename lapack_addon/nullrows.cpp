#include "lapack_addon/nullrows.h"

#include <algorithm>
#include <cmath>

#include "lapack_addon/svd.h"
#include "lapackpp/lavd.h"
#include "misc/check.h"

std::vector<int> la_nullRows(const LaGenMatDouble& A) {
  const int m = A.size(0);
  const int n = A.size(1);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) FLUX_CHECK(std::isfinite(A(i, j)));
  std::vector<int> rows;
  if (m == 0) return rows;
  LaGenMatDouble U, V;
  const LaVectorDouble s = la_svd(A, U, V, 0);
  const int k = s.size();
  const double tol = k > 0 ? 1e-12 * std::max(m, n) * s(0) : 0.0;
  // The left singular vectors of the null space: those of the small singular
  // values and those beyond the min(m, n) values
  // (the values are non-increasing: all from the first small one on).
  int first = k;
  for (int c = 0; c < k; ++c) {
    if (s(c) <= tol) {
      first = c;
      break;
    }
  }
  if (first == m) first = m - 1;  // none small and m <= n: the smallest one
  for (int i = 0; i < m; ++i) {
    for (int c = first; c < m; ++c) {
      if (std::fabs(U(i, c)) > 1e-8) {
        rows.push_back(i);
        break;
      }
    }
  }
  return rows;
}
