/*
 * Keeps a copy of the general inequality rows in file-level storage and tests trial points against
 * them. Until setNotSimpleConstraints has run, the storage is empty and conFcn accepts every
 * point. The two accessors return references to that same storage, so they show whatever the last
 * fill left.
 */
#include "esfit/notsimpleconstraints.h"

#include <iostream>

#include "lapack_addon/max.h"
#include "misc/check.h"

namespace {

// Built before main, filled once by setNotSimpleConstraints.
LaGenMatDouble notSimpleConstrMatData;
LaVectorDouble notSimpleConstrVectData;

}  // namespace

void setNotSimpleConstraints(const LaGenMatDouble& M, const LaVectorDouble& b,
                             const std::vector<long>& rows, std::ostream& out) {
  const int kept = static_cast<int>(rows.size());
  // Every element of the new size is written in the loop below, so nothing left over by resize
  // survives. An empty row list leaves zero kept rows.
  notSimpleConstrMatData.resize(kept, M.size(1));
  notSimpleConstrVectData.resize(kept);
  for (int k = 0; k < kept; ++k) {
    const long row = rows[static_cast<std::size_t>(k)];
    // The rows are rows of M and of b.
    FLUX_CHECK(row >= 0 && row < M.size(0) && row < b.size());
    for (int j = 0; j < M.size(1); ++j) notSimpleConstrMatData(k, j) = M(static_cast<int>(row), j);
    notSimpleConstrVectData(k) = b(static_cast<int>(row));
  }
  out << "\n notSimpleConstrMat:\n" << notSimpleConstrMatData << "\n";
  out << "\n notSimpleConstrVect:\n" << notSimpleConstrVectData << "\n";
}

const LaGenMatDouble& notSimpleConstrMat() { return notSimpleConstrMatData; }

const LaVectorDouble& notSimpleConstrVect() { return notSimpleConstrVectData; }

int conFcn(Vector<double>& v) {
  std::cout << "Test der Constraints: " << v;
  // This test comes before the size check, so without kept rows a v of any length passes.
  if (notSimpleConstrVectData.size() == 0) return 1;
  // One parameter per column of the kept rows.
  FLUX_CHECK(v.size() == notSimpleConstrMatData.size(1));
  // r starts as b over the kept rows, and subtracting M·v row by row leaves b - M·v. M v >= b
  // holds exactly where no element is above 0. Example: b = 2, row (1, 1) and v = (1, 0.5) give r
  // = 0.5, so the result is -1.
  LaVectorDouble r(notSimpleConstrVectData);
  for (int k = 0; k < r.size(); ++k) {
    double mv = 0.0;
    for (int j = 0; j < v.size(); ++j) mv += notSimpleConstrMatData(k, j) * v[j];
    r(k) -= mv;
  }
  const double m = la_max(r);
  std::cout << "\nIneqality:\n" << r << "\n";
  return m > 0 ? -1 : 1;
}
