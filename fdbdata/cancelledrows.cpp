/*
 * Tells whether a flux inequality row with no non-zero factor has a right-hand side above 0.
 */
#include "fdbdata/cancelledrows.h"

#include <vector>

#include "misc/check.h"

bool aCancelledInequalityFails(const MMFdbData& model) {
  const QNY_SparseMatrix& G = model.fluxInequalConstrMatr();
  const LaVectorDouble& h = model.fluxInequalConstrVect();
  FLUX_CHECK(h.size() == static_cast<int>(G.rows()));
  // Rows are marked from the stored sparse elements. A stored 0.0 does not count as a factor, and
  // a row with no stored element stays unmarked.
  std::vector<bool> hasFactor(static_cast<std::size_t>(h.size()), false);
  for (QNY_LongWord k = 0; k < G.getNoOfElem(); ++k) {
    if (G.getVal(k) != 0.0) hasFactor[G.getRowNo(k)] = true;
  }
  for (int i = 0; i < h.size(); ++i) {
    if (!hasFactor[static_cast<std::size_t>(i)] && 0.0 - h(i) < 0.0) return true;
  }
  return false;
}
