/*
 * Returns a new scaled matrix built element by element; M stays unchanged.
 */
#include "lapack_addon/scale.h"

LaGenMatDouble la_scale(const LaGenMatDouble& M, double scale) {
  LaGenMatDouble R(M.size(0), M.size(1));
  for (int i = 0; i < M.size(0); ++i)
    for (int j = 0; j < M.size(1); ++j) R(i, j) = M(i, j) * scale;
  return R;
}
