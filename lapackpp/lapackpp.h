#pragma once
// The whole dense-matrix layer.
#include "lapackpp/blaspp.h"
#include "lapackpp/gmd.h"
#include "lapackpp/gmli.h"
#include "lapackpp/laindex.h"
#include "lapackpp/laslv.h"
#include "lapackpp/lavd.h"
#include "lapackpp/lavli.h"
