/*
 * Formats the model's stoichiometric matrix, flux index lists and paired flux vectors as
 * tab-separated strings; nothing is written here, and the caller decides where each text goes.
 */
#include "labelsim/labelsimreport.h"

#include <sstream>

#include "lapackpp/gmd.h"
#include "misc/check.h"

std::string stoichiometryTable(const MMFdbData& model) {
  const LaGenMatDouble S = model.fluxStochiometrieMatr();
  const std::vector<String> equations = model.fluxEqualEquationsNameVect();
  const std::vector<String> rows = model.fluxEqualConstrNameVect();
  // The name lists may be longer than the matrix but never shorter, since the [] indexing below is
  // not bounds-checked.
  FLUX_CHECK(equations.size() >= static_cast<size_t>(S.size(1)) &&
             rows.size() >= static_cast<size_t>(S.size(0)));
  std::ostringstream os;
  os << "\t\t\t";
  for (int j = 0; j < S.size(1); ++j) os << equations[j] << "\t";
  os << "\n";
  for (int i = 0; i < S.size(0); ++i) {
    os << rows[i] << ":\t";
    for (int j = 0; j < S.size(1); ++j) os << S(i, j) << "\t";
    os << "\n";
  }
  return os.str();
}

std::string fluxList(const MMFdbData& model, const char* heading,
                     const std::vector<long>& indices) {
  std::ostringstream os;
  os << heading;
  for (long k : indices) os << model.netXchFluxName(k) << ": " << k << "\n";
  return os.str();
}

std::string fluxTable(const std::vector<String>& names, const char* first, const char* second,
                      const LaVectorDouble& v) {
  // The first half of v fills the first column and the second half the second: with 6 values, row
  // 1 pairs v(1) and v(4).
  const int N = v.size() / 2;
  FLUX_CHECK(names.size() >= static_cast<size_t>(N));
  std::ostringstream os;
  os << "\nFluxes\n"
     << "Name\t" << first << "\t" << second << "\n";
  for (int i = 0; i < N; ++i) os << names[i] << "\t" << v(i) << "\t" << v(N + i) << "\n";
  return os.str();
}
