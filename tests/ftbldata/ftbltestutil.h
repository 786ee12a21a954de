#pragma once
// Small helpers shared by the ftbldata tests.
#include <string>
#include <vector>

#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

namespace ftbltest {

// The characters of a String, for comparisons and failure output.
inline std::string str(const String &s) { return std::string((const char *)s); }

// All cells of a matrix, row by row.
inline std::vector<std::vector<std::string>> cells(const StringMatrix &m) {
  std::vector<std::vector<std::string>> result(m.rows());
  for (int r = 0; r < m.rows(); ++r)
    for (int c = 0; c < m.cols(); ++c)
      result[r].push_back(str(m(r, c)));
  return result;
}

typedef std::vector<std::vector<std::string>> Cells;

} // namespace ftbltest
