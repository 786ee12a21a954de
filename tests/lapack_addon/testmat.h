/*
 * Provides expectNear, which compares two matrices element by element within tol. The default tol
 * of 0 demands exact equality. The ASSERT on shapes returns from the helper before the loop can
 * index out of range. Each failing element is labelled with its (i,j).
 */
#pragma once
// Small helpers for the dense-matrix helper tests.
#include <gtest/gtest.h>

#include "lapackpp/gmd.h"
#include "tests/lapackpp/testmat.h"
#include "tests/misc/testutil.h"

using fluxtest::literalRegex;

inline void expectNear(const LaGenMatDouble& A, const LaGenMatDouble& B, double tol = 0.0) {
  ASSERT_EQ(A.size(0), B.size(0));
  ASSERT_EQ(A.size(1), B.size(1));
  for (int i = 0; i < A.size(0); ++i)
    for (int j = 0; j < A.size(1); ++j)
      EXPECT_NEAR(A(i, j), B(i, j), tol) << "(" << i << "," << j << ")";
}
