/*
 * Multiplying the singular values gives |det M|, so the sign of the determinant is lost.
 */
#include "lapack_addon/det.h"

#include <iostream>

#include "lapack_addon/svd.h"

double la_determinante(LaGenMatDouble M) {
  FLUX_CHECK(M.size(0) > 0);
  FLUX_CHECK(M.size(0) == M.size(1));
  LaGenMatDouble unusedU, unusedV;
  // Flag 1 asks for singular values only; U and V stay unfilled.
  const LaVectorDouble sigma = la_svd(M, unusedU, unusedV, 1);
  std::cout << "Det:\n" << sigma << std::endl;
  double det = 1.0;
  for (int i = 0; i < sigma.size(); ++i) det *= sigma(i);
  return det;
}
