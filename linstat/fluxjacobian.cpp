#include "linstat/fluxjacobian.h"

#include <cmath>

#include "lapack_addon/finite.h"
#include "misc/check.h"

namespace {

bool allFinite(const LaGenMatDouble& M) {
  int row = 0;
  int col = 0;
  return la_isFinite(M, row, col);
}

}  // namespace

LaGenMatDouble forwBackByFreeFluxes(const LaVectorDouble& byNet, const LaVectorDouble& netXchDiag,
                                    const LaGenMatDouble& J01) {
  const int twoN = byNet.size();
  FLUX_CHECK(twoN % 2 == 0 && netXchDiag.size() == twoN && J01.size(0) == twoN);
  if (!allFinite(byNet) || !allFinite(netXchDiag) || !allFinite(J01))
    return forwBackByFreeFluxesDense(byNet, netXchDiag, J01);

  const int n = twoN / 2;
  const int freeDim = J01.size(1);
  LaGenMatDouble W(twoN, freeDim);
  for (int i = 0; i < n; ++i) {
    // (FB NX)(r, k) = 0 + NX(k, k) FB(r, k): in the rows r = i (forward)
    // and r = N + i (backward) not 0 only in the columns k = i and k = N + i.
    const double forwNet = 0.0 + netXchDiag(i) * byNet(i);
    const double backNet = 0.0 + netXchDiag(i) * byNet(n + i);
    const double xch = 0.0 + netXchDiag(n + i) * 1.0;
    // Times J01: the term of column i, then that of column N + i.
    for (int j = 0; j < freeDim; ++j) {
      const double dNet = J01(i, j);
      const double dXch = J01(n + i, j);
      W(i, j) = (0.0 + dNet * forwNet) + dXch * xch;
      W(n + i, j) = (0.0 + dNet * backNet) + dXch * xch;
    }
  }
  return W;
}

LaGenMatDouble forwBackByFreeFluxesDense(const LaVectorDouble& byNet,
                                         const LaVectorDouble& netXchDiag,
                                         const LaGenMatDouble& J01) {
  const int twoN = byNet.size();
  const int n = twoN / 2;
  LaGenMatDouble FB(twoN, twoN);
  LaGenMatDouble NX(twoN, twoN);
  for (int i = 0; i < n; ++i) {
    FB(i, i) = byNet(i);
    FB(i, n + i) = 1.0;
    FB(n + i, i) = byNet(n + i);
    FB(n + i, n + i) = 1.0;
  }
  for (int k = 0; k < twoN; ++k) NX(k, k) = netXchDiag(k);
  return (FB * NX) * J01;
}
