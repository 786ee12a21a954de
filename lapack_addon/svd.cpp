#include "lapack_addon/svd.h"

#include <algorithm>
#include <vector>

#include "lapack_addon/finite.h"
#include "lapack_addon/transpose.h"
#include "lapackpp/f77lapack.h"

LaVectorDouble la_svd(const LaGenMatDouble& A, LaGenMatDouble& left_sm, LaGenMatDouble& right_sm,
                      long sigma_only) {
  // LAPACK's iteration need not end on an infinity or a NaN: the callers test
  // their matrices first.
  int badRow = 0, badCol = 0;
  FLUX_CHECK(la_isFinite(A, badRow, badCol));
  const int m = A.size(0), n = A.size(1);
  LaGenMatDouble work(A);
  const int min_mn = std::min(m, n), max_mn = std::max(m, n);
  const char jobu = sigma_only ? 'O' : 'A';
  const char jobvt = sigma_only ? 'N' : 'A';
  if (!sigma_only) {
    left_sm.resize(m, m);
    right_sm.resize(n, n);
  }
  LaVectorDouble sigma(min_mn);

  if (min_mn == 0) {
    // Nothing to decompose: no singular values, and any orthogonal U and V
    // do; take the identities.
    if (!sigma_only) {
      for (int i = 0; i < m; ++i) left_sm(i, i) = 1.0;
      for (int i = 0; i < n; ++i) right_sm(i, i) = 1.0;
    }
    return sigma;
  }

  // LAPACK rejects (and stops the process on) leading dimensions or a work
  // size below 1; the sizes here are at least 1 since min_mn > 0.
  const int lwork = std::max(1, std::max(3 * min_mn + max_mn, 5 * min_mn));
  std::vector<double> wk(static_cast<std::size_t>(lwork));
  const int lda = m;
  const int ldu = m;
  const int ldvt = sigma_only ? 1 : n;
  double unused[1] = {0.0};
  double* u = sigma_only ? unused : left_sm.addr();
  double* vt = sigma_only ? unused : right_sm.addr();
  int info = 0;
  dgesvd_(&jobu, &jobvt, &m, &n, work.addr(), &lda, sigma.addr(), u, &ldu, vt, &ldvt, wk.data(),
          &lwork, &info, 1, 1);
  // dgesvd's info is not examined: a decomposition that did not converge
  // leaves what LAPACK delivered.
  if (!sigma_only) right_sm = la_transpose(right_sm);  // V' -> V
  return sigma;
}
