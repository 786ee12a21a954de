/*
 * Copies each M(j, i) into (i, j) of a new cols x rows matrix.
 */
#include "lapack_addon/transpose.h"

LaGenMatDouble la_transpose(const LaGenMatDouble& M) {
  LaGenMatDouble R(M.size(1), M.size(0));
  for (int i = 0; i < R.size(0); ++i)
    for (int j = 0; j < R.size(1); ++j) R(i, j) = M(j, i);
  return R;
}
