#include "cumnumeric/lufactor.h"

#include <algorithm>
#include <utility>

#include "cumnumeric/sparsedgetrf.h"
#include "lapack_addon/solve.h"
#include "lapackpp/f77lapack.h"
#include "misc/check.h"

void LUFactor::factoriseAndSolve(const LaGenMatDouble& A, LaGenMatDouble& x,
                                 const LaGenMatDouble& b) {
  la_solve(A, x, b, _lu, _ipiv, 0);
  _piv.resize(static_cast<std::size_t>(_ipiv.size()));
  for (int i = 0; i < _ipiv.size(); ++i)
    _piv[static_cast<std::size_t>(i)] = static_cast<int>(_ipiv(i));
  _factorised = true;
}

void LUFactor::factorise(LaGenMatDouble A, const std::function<LaGenMatDouble()>& original,
                         const std::function<void(int info)>& failed) {
  const int n = A.size(0);
  FLUX_CHECK(n == A.size(1));
  _lu = std::move(A);
  int info = sparseDgetrf(_lu, _piv);
  if (info == kSparseDgetrfNotFinite) {
    // la_solve's factorisation: dgetrf on the matrix.
    _lu = original();
    FLUX_CHECK(_lu.size(0) == n && _lu.size(1) == n);
    _piv.resize(static_cast<std::size_t>(n));
    const int lda = std::max(n, 1);
    dgetrf_(&n, &n, _lu.addr(), &lda, _piv.data(), &info);
  }
  if (info != 0) {
    _factorised = false;
    failed(info);
    FLUX_CHECK(!"LUFactor::factorise: the failure of a singular matrix must end the run");
  }
  _ipiv.resize(n);
  for (int i = 0; i < n; ++i) _ipiv(i) = _piv[static_cast<std::size_t>(i)];
  _factorised = true;
}

void LUFactor::refactoriseAndSolve(const LaGenMatDouble& A, LaGenMatDouble& x,
                                   const LaGenMatDouble& b) {
  const int n = A.size(0);
  FLUX_CHECK(n == A.size(1));
  if (_lu.size(0) != n || _lu.size(1) != n) _lu.resize(n, n);
  std::copy(A.addr(), A.addr() + static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
            _lu.addr());
  _piv.resize(static_cast<std::size_t>(n));
  const int lda = std::max(n, 1);
  int info = 0;
  dgetrf_(&n, &n, _lu.addr(), &lda, _piv.data(), &info);
  if (info != 0) {
    _factorised = false;
    la_solveFailed(info, A, b, true);
  }
  if (_ipiv.size() != n) _ipiv.resize(n);
  for (int i = 0; i < n; ++i) _ipiv(i) = _piv[static_cast<std::size_t>(i)];
  _factorised = true;
  solve(x, b);
}

void LUFactor::solve(LaGenMatDouble& x, const LaGenMatDouble& b) const {
  FLUX_CHECK(_factorised);
  const int n = _lu.size(0);
  FLUX_CHECK(b.size(0) == n && x.size(0) == n && x.size(1) == b.size(1));
  x = b;
  const int nrhs = b.size(1);
  const int ld = std::max(n, 1);
  int info = 0;
  dgetrs_("N", &n, &nrhs, _lu.addr(), &ld, _piv.data(), x.addr(), &ld, &info, 1);
  // With factors of the right order only an argument fault gives info != 0.
  FLUX_CHECK(info == 0);
}
