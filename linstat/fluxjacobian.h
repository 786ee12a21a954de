#pragma once
// The derivative of the forward and backward fluxes by the free fluxes that
// linstat's measurement Jacobian is built on:
//
//   W = (dFlux_dXch dXch_dXch01) dXch01_dTheta      (2N x n)
//
// dFlux_dXch holds four entries per flux i: (i, i) and (N+i, i), the
// derivatives of the forward and the backward flux by the net flux (byNet(i)
// and byNet(N+i)), and (i, N+i) and (N+i, N+i), which are 1; dXch_dXch01 is
// diagonal (netXchDiag). Formed from those entries in O(N n) instead of the
// 8 N^3 of the dense product of the two 2N x 2N matrices, and equal to the
// dense products (BLAS dgemm, each sum from 0 in increasing order) to the
// last bit: every term the dense products add beside those of the entries is
// a 0 (a finite factor times 0), which changes no sum. Where a factor holds a
// value that is not finite, such a term is not 0 (0 times an infinity is
// NaN), and W is the dense products themselves.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// byNet: 2N entries, netXchDiag: 2N entries, dXch01_dTheta: 2N x n.
LaGenMatDouble forwBackByFreeFluxes(const LaVectorDouble& byNet, const LaVectorDouble& netXchDiag,
                                    const LaGenMatDouble& dXch01_dTheta);
// The dense products W stands for, on the dense forms of the first two
// factors through the BLAS products: the form for factors that are not
// finite, and the reference of the one above.
LaGenMatDouble forwBackByFreeFluxesDense(const LaVectorDouble& byNet,
                                         const LaVectorDouble& netXchDiag,
                                         const LaGenMatDouble& dXch01_dTheta);
