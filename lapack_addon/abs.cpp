/*
 * Builds a new matrix element by element; M itself is never modified.
 */
#include "lapack_addon/abs.h"

#include <cmath>

LaGenMatDouble la_abs(const LaGenMatDouble& M) {
  LaGenMatDouble R(M.size(0), M.size(1));
  for (int i = 0; i < M.size(0); ++i)
    for (int j = 0; j < M.size(1); ++j) R(i, j) = std::fabs(M(i, j));
  return R;
}
