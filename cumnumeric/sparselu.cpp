/*
 * Wraps KLU so that one symbolic analysis of a fixed column pattern, held in a shared Analysis,
 * serves every copy, while each object owns a Factors block with its own KLU settings and numeric
 * factors. tryFactorise refactors in the old pivot order when factors exist and keeps the result
 * when its reciprocal pivot growth reaches kMinRGrowth; otherwise it frees them and calls
 * factoriseFresh. solve and solveTransposed need factors from a successful factorisation, and
 * failSingular rebuilds the dense matrix and right-hand side for the dense-solve diagnostic.
 */
#include "cumnumeric/sparselu.h"

#include <klu.h>

#include "lapack_addon/solve.h"
#include "misc/check.h"

// KLU takes its pattern and values through pointers to non-const data but
// only reads them.
struct SparseLU::Analysis {
  int n = 0;
  std::vector<int> colPtr;
  std::vector<int> rowIdx;
  klu_symbolic* symbolic = nullptr;

  Analysis() = default;
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;
  // The Analysis keeps no klu_common of its own, so a default one is made just to free; for order
  // 0 symbolic stays null and nothing is freed.
  ~Analysis() {
    if (symbolic == nullptr) return;
    klu_common common;
    klu_defaults(&common);
    klu_free_symbolic(&symbolic, &common);
  }
  int* Ap() const { return const_cast<int*>(colPtr.data()); }
  int* Ai() const { return const_cast<int*>(rowIdx.data()); }
};

struct SparseLU::Factors {
  // Kept per object because status, singular_col and rgrowth are read from it after each KLU call.
  klu_common common;
  klu_numeric* numeric = nullptr;

  Factors() { klu_defaults(&common); }
  Factors(const Factors&) = delete;
  Factors& operator=(const Factors&) = delete;
  ~Factors() {
    if (numeric != nullptr) klu_free_numeric(&numeric, &common);
  }
};

// Order 0 with colPtr {0} and no row indices passes the checks of the other constructor and skips
// the analysis.
SparseLU::SparseLU() : SparseLU(0, std::vector<int>(1, 0), std::vector<int>()) {}

SparseLU::SparseLU(int n, std::vector<int> colPtr, std::vector<int> rowIdx)
    : _factors(new Factors) {
  // For n = 2, colPtr must have 3 entries starting at 0, and rowIdx must then hold colPtr[2]
  // indices.
  FLUX_CHECK(n >= 0 && colPtr.size() == static_cast<std::size_t>(n) + 1 && colPtr[0] == 0);
  FLUX_CHECK(rowIdx.size() == static_cast<std::size_t>(colPtr[static_cast<std::size_t>(n)]));
  std::shared_ptr<Analysis> a(new Analysis);
  a->n = n;
  a->colPtr = std::move(colPtr);
  a->rowIdx = std::move(rowIdx);
  // At order 0 no analysis runs; tryFactorise, solve and hasFactors treat that order as always
  // factorised.
  if (n > 0) {
    klu_common common;
    klu_defaults(&common);
    a->symbolic = klu_analyze(n, a->Ap(), a->Ai(), &common);
    // Only a malformed pattern (a fault of the caller) or a lack of memory
    // makes the analysis fail.
    FLUX_CHECK(a->symbolic != nullptr);
  }
  _analysis = std::move(a);
}

// The counters start at 0 through their default initialisers, so they count only this object's
// factorisations.
SparseLU::SparseLU(const SparseLU& other) : _analysis(other._analysis), _factors(new Factors) {}

SparseLU& SparseLU::operator=(const SparseLU& other) {
  if (this != &other) {
    _analysis = other._analysis;
    _factors.reset(new Factors);
    // Reset with the factors so the counters never describe factors that were discarded.
    _fresh = 0;
    _refactored = 0;
    _lastRGrowth = 0.0;
  }
  return *this;
}

SparseLU::~SparseLU() = default;

int SparseLU::order() const { return _analysis->n; }

int SparseLU::noOfEntries() const { return static_cast<int>(_analysis->rowIdx.size()); }

void SparseLU::factorise(const double* Ax, const double* rhs) {
  if (!tryFactorise(Ax)) failSingular(Ax, rhs);
}

bool SparseLU::tryFactorise(const double* Ax) {
  const Analysis& a = *_analysis;
  // Nothing to factor: counted neither as fresh nor as a refactorisation.
  if (a.n == 0) return true;
  Factors& f = *_factors;
  if (f.numeric != nullptr) {
    double* ax = const_cast<double*>(Ax);
    // A zero pivot makes the refactorisation fail; its factors are then
    // incomplete and are replaced below.
    if (klu_refactor(a.Ap(), a.Ai(), ax, a.symbolic, f.numeric, &f.common) &&
        klu_rgrowth(a.Ap(), a.Ai(), ax, a.symbolic, f.numeric, &f.common)) {
      // Stored before the threshold test, so a rejected refactorisation still leaves its growth
      // here: 5e-3 is below 1e-2, the factors are dropped and refactored fresh, and lastRGrowth
      // reports 5e-3.
      _lastRGrowth = f.common.rgrowth;
      if (_lastRGrowth >= kMinRGrowth) {
        ++_refactored;
        return true;
      }
    }
    // klu_free_numeric sets f.numeric to null, which factoriseFresh and hasFactors rely on.
    klu_free_numeric(&f.numeric, &f.common);
  }
  return factoriseFresh(Ax);
}

bool SparseLU::factoriseFresh(const double* Ax) {
  const Analysis& a = *_analysis;
  Factors& f = *_factors;
  f.numeric = klu_factor(a.Ap(), a.Ai(), const_cast<double*>(Ax), a.symbolic, &f.common);
  // The status decides singularity; whatever numeric object came back is freed so hasFactors
  // reports false and solve refuses to run.
  if (f.common.status == KLU_SINGULAR) {
    if (f.numeric != nullptr) klu_free_numeric(&f.numeric, &f.common);
    return false;
  }
  // Otherwise only a lack of memory can make the factorisation fail.
  FLUX_CHECK(f.numeric != nullptr && f.common.status == KLU_OK);
  // Counts only fresh factorisations that succeed.
  ++_fresh;
  return true;
}

LaGenMatDouble SparseLU::denseMatrix(const double* Ax) const {
  const Analysis& a = *_analysis;
  LaGenMatDouble A(a.n, a.n);
  // Zero first and then add, so positions outside the pattern stay 0.
  A = 0.0;
  for (int col = 0; col < a.n; ++col)
    for (int e = a.colPtr[static_cast<std::size_t>(col)];
         e < a.colPtr[static_cast<std::size_t>(col) + 1]; ++e)
      A(a.rowIdx[static_cast<std::size_t>(e)], col) += Ax[e];
  return A;
}

void SparseLU::failSingular(const double* Ax, const double* rhs) const {
  const Analysis& a = *_analysis;
  const LaGenMatDouble A = denseMatrix(Ax);
  LaGenMatDouble b(a.n, 1);
  for (int i = 0; i < a.n; ++i) b(i, 0) = rhs[i];
  // The column KLU found singular, 1-based, stands where dgetrf's info code
  // (the column of its zero pivot) stands in the dense solve.
  const int col = _factors->common.singular_col;
  // A column outside 0 .. n-1 is reported as n.
  la_solveFailed(col >= 0 && col < a.n ? col + 1 : a.n, A, b, true);
}

void SparseLU::solve(double* B, int nrhs) {
  const Analysis& a = *_analysis;
  if (a.n == 0 || nrhs == 0) return;
  Factors& f = *_factors;
  // A copy, or an object whose last tryFactorise failed, has no numeric factors and stops here.
  FLUX_CHECK(f.numeric != nullptr);
  const int ok = klu_solve(a.symbolic, f.numeric, a.n, nrhs, B, &f.common);
  FLUX_CHECK(ok);
}

void SparseLU::solveTransposed(double* B, int nrhs) {
  const Analysis& a = *_analysis;
  if (a.n == 0 || nrhs == 0) return;
  Factors& f = *_factors;
  FLUX_CHECK(f.numeric != nullptr);
  const int ok = klu_tsolve(a.symbolic, f.numeric, a.n, nrhs, B, &f.common);
  FLUX_CHECK(ok);
}

// Order 0 counts as having factors, matching tryFactorise's early success.
bool SparseLU::hasFactors() const { return _analysis->n == 0 || _factors->numeric != nullptr; }
