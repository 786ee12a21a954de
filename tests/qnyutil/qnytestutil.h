#pragma once
// Helpers of the sparse-matrix tests: the stored entries of a two-dimensional
// matrix, a dense vector from its values, the text dump, the exact fatal-error
// report as a death test pattern, and (from the shared test helpers) a fresh
// working directory for tests that write files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lapackpp/lavd.h"
#include "qnyutil/sparsematrix.h"
#include "tests/misc/testutil.h"

namespace qnytest {

// One stored entry of a two-dimensional sparse matrix.
struct Entry2 {
  QNY_Word i, j;
  double val;
};

// The stored list, entry by entry.
inline std::vector<Entry2> entries(const QNY_SparseMatrix& s) {
  std::vector<Entry2> out;
  for (QNY_LongWord n = 0; n < s.getNoOfElem(); ++n)
    out.push_back({s.getRowNo(n), s.getColNo(n), s.getVal(n)});
  return out;
}

inline void expectEntries(const QNY_SparseMatrix& s, const std::vector<Entry2>& expected) {
  const std::vector<Entry2> got = entries(s);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t n = 0; n < got.size(); ++n) {
    EXPECT_EQ(got[n].i, expected[n].i) << "entry " << n;
    EXPECT_EQ(got[n].j, expected[n].j) << "entry " << n;
    EXPECT_EQ(got[n].val, expected[n].val) << "entry " << n;
  }
}

inline LaVectorDouble vec(const std::vector<double>& values) {
  LaVectorDouble v(static_cast<int>(values.size()));
  for (std::size_t n = 0; n < values.size(); ++n) v(static_cast<int>(n)) = values[n];
  return v;
}

// The text dump of a sparse matrix of any dimension.
template <class M>
std::string dump(const M& s) {
  std::ostringstream os;
  os << s;
  return os.str();
}

// Anchored pattern for the whole standard-error text of a QNY_Error report.
inline std::string quenbyReport(const std::string& cls, const std::string& method,
                                const std::string& message) {
  return "^" +
         fluxtest::literalRegex("\n\nQuenby:\nSerious error in " + cls + "::" + method + "\n   " +
                                message + "\n\n") +
         "$";
}

using fluxtest::TempDirTest;

}  // namespace qnytest
