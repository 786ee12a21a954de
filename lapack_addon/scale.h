#pragma once
// Scaling of a dense matrix by a number.
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// A matrix of M's shape with M(i,j) * scale.
LaGenMatDouble la_scale(const LaGenMatDouble& M, double scale);
