#pragma once
// The rows of a singular matrix that its singularity comes from.
#include <vector>

#include "lapackpp/gmd.h"

// The rows (0-based, increasing) that take part in the left null space of
// the m x n matrix A: the rows i with an entry above 1e-8 in a left singular
// vector (of unit length) whose singular value is at most
// 1e-12 * max(m, n) * the largest one, or that has none (m > n). When no
// singular value is that small, the vector of the smallest one is taken. For
// a zero row that row alone; for rows that only balance each other (a
// cycle that nothing enters) those rows. A must hold finite numbers only
// (the SVD of LAPACK need not end on others).
std::vector<int> la_nullRows(const LaGenMatDouble& A);
