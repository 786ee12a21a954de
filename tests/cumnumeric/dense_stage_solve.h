#pragma once
// The stage solves of the cumomer simulation done the plain dense way, as the
// reference of the tests and benchmarks of the sparse stage solver: each stage
// matrix and right-hand side formed as dense matrices by the sparse tensors'
// own contractions, solved by a fresh dense LU (la_solve), the Jacobian's
// right-hand sides with the dense product M J and solved with the stage's LU
// factors. Works on any forward/backward flux vector and input cumomer vector.
#include <vector>

#include "cumnumeric/numcuminp.h"
#include "lapack_addon/solve.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "lapackpp/lavli.h"

namespace numtest {

// c = the inner cumomer fractions; with jacobian also J = dc/dfb.
inline void denseStageSolve(const NumericCumInp& num, const LaVectorDouble& fb,
                            const LaVectorDouble& u, bool jacobian, LaVectorDouble& c,
                            LaGenMatDouble& J) {
  long nCum = 0;
  for (long s = 0; s < num.noOfStages(); ++s)
    nCum += static_cast<long>(num.stageToCumMap_byStage(s).size());
  const int n = static_cast<int>(nCum);
  const int nFB = fb.size();
  c.resize(n);
  if (jacobian) J.resize(n, nFB);
  for (long s = 0; s < num.noOfStages(); ++s) {
    const std::vector<long>& cums = num.stageToCumMap_byStage(s);
    const int d = static_cast<int>(cums.size());
    if (s == 0) {
      for (long cum : cums) c(static_cast<int>(cum)) = 1.0;
      continue;  // J's rows stay 0
    }
    const QNY_Sparse3DMatrix& A3 = num.cumA_byStage(s);
    const QNY_Sparse4DMatrix& B4 = num.cumB_byStage(s);
    const QNY_Sparse3DMatrix& C3 = num.cumBcumInp_byStage(s);
    const LaGenMatDouble A = A3.product(fb);
    const LaVectorDouble b = B4.product(fb, c, c) + C3.product(fb, u);
    const LaGenMatDouble negB = -b;
    LaGenMatDouble x(d, 1), lu;
    LaVectorLongInt piv;
    la_solve(A, x, negB, lu, piv, 0);
    for (int p = 0; p < d; ++p) c(static_cast<int>(cums[static_cast<std::size_t>(p)])) = x(p, 0);
    if (!jacobian) continue;

    const LaVectorDouble xs = x;
    LaGenMatDouble R = LaGenMatDouble(A3.col_product(xs)) +
                       LaGenMatDouble(B4.plane_col_product(c, c)) +
                       LaGenMatDouble(C3.col_product(u));
    const LaGenMatDouble M =
        LaGenMatDouble(B4.product(fb, c)) + LaGenMatDouble(B4.cube_col_product(fb, c));
    R += M * J;
    const LaGenMatDouble negR = -R;
    LaGenMatDouble X(d, nFB);
    la_solve(A, X, negR, lu, piv, 1);
    for (int p = 0; p < d; ++p)
      for (int f = 0; f < nFB; ++f)
        J(static_cast<int>(cums[static_cast<std::size_t>(p)]), f) = X(p, f);
  }
}

}  // namespace numtest
