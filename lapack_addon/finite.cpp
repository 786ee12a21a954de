/*
 * Scans column by column and stops at the first non-finite element.
 */
#include "lapack_addon/finite.h"

#include <cmath>

bool la_isFinite(const LaGenMatDouble& M, int& row, int& col) {
  for (int j = 0; j < M.size(1); ++j) {
    for (int i = 0; i < M.size(0); ++i) {
      if (!std::isfinite(M(i, j))) {
        row = i;
        col = j;
        return false;
      }
    }
  }
  return true;
}
