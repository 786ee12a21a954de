/*
 * M(0,0) seeds the maximum, so a NaN there is what gets returned.
 */
#include "lapack_addon/max.h"

double la_max(const LaGenMatDouble& M) {
  FLUX_CHECK(M.size(0) > 0 && M.size(1) > 0);
  double mx = M(0, 0);
  for (int i = 0; i < M.size(0); ++i)
    for (int j = 0; j < M.size(1); ++j)
      if (mx < M(i, j)) mx = M(i, j);
  return mx;
}
