#pragma once
// Helpers of the dense-matrix tests: a matrix from its elements row by row,
// and an exact element-wise comparison.
#include <gtest/gtest.h>

#include <initializer_list>

#include "lapackpp/gmd.h"

inline LaGenMatDouble mat(int m, int n, std::initializer_list<double> rowMajor) {
  LaGenMatDouble A(m, n);
  auto it = rowMajor.begin();
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) A(i, j) = *it++;
  return A;
}

inline void expectEqual(const LaGenMatDouble& A, const LaGenMatDouble& B) {
  ASSERT_EQ(A.size(0), B.size(0));
  ASSERT_EQ(A.size(1), B.size(1));
  for (int i = 0; i < A.size(0); ++i)
    for (int j = 0; j < A.size(1); ++j) EXPECT_EQ(A(i, j), B(i, j)) << i << "," << j;
}
