#include "esfit/freefluxbounds.h"

#include <algorithm>
#include <ostream>

#include "lapack_addon/isSimpleRow.h"
#include "misc/check.h"
#include "misc/largevalue.h"

const double savetyOffset = 1e-14;

FreeFluxBounds freeFluxBounds(const LaGenMatDouble& M, const LaVectorDouble& b, int n,
                              std::ostream& out) {
  // One column per free flux, one right-hand side per row.
  FLUX_CHECK(M.size(1) == n && b.size() == M.size(0));
  FreeFluxBounds bounds;
  bounds.maxp.resetSize(n);
  bounds.minp.resetSize(n);
  bounds.maxp = kUnboundedValue;
  bounds.minp = -kUnboundedValue;

  // isSimpleRow leaves column and value as they were for a row without a
  // non-zero entry: the trace then shows those of the last row that had one.
  long flxIdx = 0;
  double val = 0.0;
  for (int i = 0; i < b.size(); ++i) {
    const bool simple = isSimpleRow(M, i, flxIdx, val);
    out << "simple: " << (simple ? 1 : 0) << " flxIdx: " << flxIdx << " val: " << val << "\n";
    if (!simple) {
      bounds.notSimpleConstrRows.push_back(i);
      continue;
    }
    const int j = static_cast<int>(flxIdx);
    const double q = b(i) / val;
    if (val < 0) {
      bounds.maxp[j] = std::min(bounds.maxp[j], q) - savetyOffset;
    } else {
      bounds.minp[j] = std::max(bounds.minp[j], q) + savetyOffset;
    }
  }
  out << "\nMaxp:\n" << bounds.maxp << "Minp:\n" << bounds.minp << "\n";
  return bounds;
}
