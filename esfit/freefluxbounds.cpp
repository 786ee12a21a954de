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
  // The bounds as the rows give them, before the margin.
  std::vector<double> upper(static_cast<std::size_t>(n), kUnboundedValue);
  std::vector<double> lower(static_cast<std::size_t>(n), -kUnboundedValue);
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
      upper[static_cast<std::size_t>(j)] = std::min(upper[static_cast<std::size_t>(j)], q);
    } else {
      bounds.minp[j] = std::max(bounds.minp[j], q) + savetyOffset;
      lower[static_cast<std::size_t>(j)] = std::max(lower[static_cast<std::size_t>(j)], q);
    }
  }
  // Rows that pin a free flux (or leave it less room than the two margins)
  // would cross its bounds: the flux keeps the middle of its rows, its value
  // where they pin it.
  for (int j = 0; j < n; ++j) {
    const double lo = lower[static_cast<std::size_t>(j)];
    const double hi = upper[static_cast<std::size_t>(j)];
    if (bounds.minp[j] > bounds.maxp[j] && lo <= hi) {
      bounds.minp[j] = lo == hi ? lo : lo + 0.5 * (hi - lo);
      bounds.maxp[j] = bounds.minp[j];
    }
  }
  out << "\nMaxp:\n" << bounds.maxp << "Minp:\n" << bounds.minp << "\n";
  return bounds;
}
