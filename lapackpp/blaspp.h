#pragma once
// BLAS-backed products beyond the operators: the scalar product and the
// products with a transposed factor.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// Sum of x(i) * y(i) (BLAS ddot); requires equal element counts.
double Blas_Dot_Prod(const LaVectorDouble& x, const LaVectorDouble& y);

// C := A B (BLAS dgemm) into C, which must already have the product's shape:
// nothing is allocated, so kept storage serves repeated products.
void Blas_Mat_Mat_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C);

// C := alpha A' B + beta C (BLAS dgemm); requires A.size(0) == B.size(0).
// With beta 0, C takes the result's shape; otherwise it must have it already.
void Blas_Mat_Trans_Mat_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C,
                             double alpha = 1.0, double beta = 0.0);

// C := alpha A B' + beta C (BLAS dgemm); requires A.size(1) == B.size(1).
// With beta 0, C takes the result's shape; otherwise it must have it already.
void Blas_Mat_Mat_Trans_Mult(const LaGenMatDouble& A, const LaGenMatDouble& B, LaGenMatDouble& C,
                             double alpha = 1.0, double beta = 0.0);
