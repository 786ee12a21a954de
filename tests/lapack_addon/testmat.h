#pragma once
// Small helpers for the dense-matrix helper tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "lapackpp/gmd.h"

inline LaGenMatDouble mat(int m, int n, std::initializer_list<double> rowMajor) {
  LaGenMatDouble A(m, n);
  auto it = rowMajor.begin();
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) A(i, j) = *it++;
  return A;
}

inline void expectNear(const LaGenMatDouble& A, const LaGenMatDouble& B,
                       double tol = 0.0) {
  ASSERT_EQ(A.size(0), B.size(0));
  ASSERT_EQ(A.size(1), B.size(1));
  for (int i = 0; i < A.size(0); ++i)
    for (int j = 0; j < A.size(1); ++j)
      EXPECT_NEAR(A(i, j), B(i, j), tol) << "(" << i << "," << j << ")";
}

// The text as an extended regular expression that matches it literally.
inline std::string literalRegex(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
    r += c;
  }
  return r;
}
