#include "lapack_addon/diag.h"

#include <algorithm>

LaVectorDouble la_diag(const LaGenMatDouble& M) {
  LaVectorDouble d(std::min(M.size(0), M.size(1)));
  for (int i = 0; i < d.size(); ++i) d(i) = M(i, i);
  return d;
}

LaGenMatDouble la_diag(const LaVectorDouble& v) {
  LaGenMatDouble D(v.size(), v.size());  // all 0
  for (int i = 0; i < v.size(); ++i) D(i, i) = v(i);
  return D;
}
