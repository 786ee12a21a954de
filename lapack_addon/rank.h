#pragma once
// Numerical rank from singular values.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The rank cut: a value at most this (relative to the largest singular value
// in rank()) counts as zero. The same cut clears the remainders of the
// elimination in incRankTest and drops the flux inequalities that the listed
// fluxes do not reach in NumericTheta::thetaInEqCnstrMat.
constexpr double kRankCut = 1e-15;

// Number of entries of s strictly greater than tol; tol -1.0 stands for
// s[0] * kRankCut (s in non-increasing order, s[0] the largest).
int rank(const LaVectorDouble& s, double tol);
// rank of the singular values of A.
int rank(const LaGenMatDouble& A, double tol);
