/*
 * Tests whether a matrix row has a single non-zero entry.
 */
#include "lapack_addon/isSimpleRow.h"

#include <cmath>

bool isSimpleRow(const LaGenMatDouble& M, const long& row, long& col, double& val) {
  FLUX_CHECK(row >= 0 && row < M.size(0) && "row is out of bounds");
  int count = 0;
  for (int j = 0; j < M.size(1); ++j) {
    const double x = M(static_cast<int>(row), j);
    // NaN fails this test too, so a NaN entry counts like a zero.
    if (std::fabs(x) > 0) {
      ++count;
      col = j;
      val = x;
    }
  }
  return count == 1;
}
