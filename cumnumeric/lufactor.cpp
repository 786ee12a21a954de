#include "cumnumeric/lufactor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cumnumeric/sparsedgetrf.h"
#include "lapack_addon/solve.h"
#include "lapackpp/f77lapack.h"
#include "misc/check.h"

void LUFactor::factoriseAndSolve(const LaGenMatDouble& A, LaGenMatDouble& x,
                                 const LaGenMatDouble& b) {
  _rowScale.clear();
  la_solve(A, x, b, _lu, _ipiv, 0);
  _piv.resize(static_cast<std::size_t>(_ipiv.size()));
  for (int i = 0; i < _ipiv.size(); ++i)
    _piv[static_cast<std::size_t>(i)] = static_cast<int>(_ipiv(i));
  _factorised = true;
}

namespace {

// Multiplies each row of A whose largest magnitude is 2 or more by the power
// of two that brings it into [1, 2) and puts the factors into scale (1 for
// the rows left as they are): only the exponents change, so the rows are the
// same equations exactly (but for an entry that falls below the normal
// numbers, 2^-1022, and keeps fewer digits). False, with A unchanged, when A
// holds a value that is not finite: such a row has no scale.
bool scaleRows(LaGenMatDouble& A, std::vector<double>& scale) {
  const int rows = A.size(0);
  const int cols = A.size(1);
  std::vector<double> largest(static_cast<std::size_t>(rows), 0.0);
  for (int j = 0; j < cols; ++j)
    for (int i = 0; i < rows; ++i) {
      const double v = std::fabs(A(i, j));
      if (!std::isfinite(v)) return false;
      largest[static_cast<std::size_t>(i)] = std::max(largest[static_cast<std::size_t>(i)], v);
    }
  scale.assign(static_cast<std::size_t>(rows), 1.0);
  for (int i = 0; i < rows; ++i) {
    int exponent = 0;  // largest = f 2^exponent, f in [0.5, 1)
    std::frexp(largest[static_cast<std::size_t>(i)], &exponent);
    if (exponent > 1) scale[static_cast<std::size_t>(i)] = std::ldexp(1.0, 1 - exponent);
  }
  for (int j = 0; j < cols; ++j)
    for (int i = 0; i < rows; ++i) A(i, j) = A(i, j) * scale[static_cast<std::size_t>(i)];
  return true;
}

}  // namespace

void LUFactor::factorise(LaGenMatDouble A, const std::function<LaGenMatDouble()>& original,
                         const std::function<void(int info)>& failed) {
  const int n = A.size(0);
  FLUX_CHECK(n == A.size(1));
  _rowScale.clear();
  _lu = std::move(A);
  int column = 0;
  int info = sparseDgetrf(_lu, _piv, &column);
  if (info == kSparseDgetrfNotFinite) {
    // The elimination overflowed: again on the rows scaled into [1, 2).
    _lu = original();
    FLUX_CHECK(_lu.size(0) == n && _lu.size(1) == n);
    // An entry that is not finite leaves the rows as they are: the first
    // elimination named its column.
    if (scaleRows(_lu, _rowScale)) info = sparseDgetrf(_lu, _piv, &column);
    if (info == kSparseDgetrfNotFinite) info = column;
  }
  if (info != 0) {
    _factorised = false;
    _rowScale.clear();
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
  _rowScale.clear();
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
  if (!_rowScale.empty()) {
    // The rows of the right-hand side as those of the factorised matrix.
    for (int c = 0; c < nrhs; ++c)
      for (int i = 0; i < n; ++i) x(i, c) = x(i, c) * _rowScale[static_cast<std::size_t>(i)];
  }
  const int ld = std::max(n, 1);
  int info = 0;
  dgetrs_("N", &n, &nrhs, _lu.addr(), &ld, _piv.data(), x.addr(), &ld, &info, 1);
  // With factors of the right order only an argument fault gives info != 0.
  FLUX_CHECK(info == 0);
}
