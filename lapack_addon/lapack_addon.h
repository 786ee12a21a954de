#pragma once
// All dense-matrix helpers.
#include "lapack_addon/abs.h"
#include "lapack_addon/det.h"
#include "lapack_addon/diag.h"
#include "lapack_addon/incRank.h"
#include "lapack_addon/isSimpleRow.h"
#include "lapack_addon/max.h"
#include "lapack_addon/negate.h"
#include "lapack_addon/rank.h"
#include "lapack_addon/scale.h"
#include "lapack_addon/solve.h"
#include "lapack_addon/svd.h"
#include "lapack_addon/transpose.h"
