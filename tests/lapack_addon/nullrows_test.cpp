// la_nullRows: the rows a singular matrix's singularity comes from.
#include "lapack_addon/nullrows.h"

#include <cmath>
#include <vector>

#include "tests/lapack_addon/testmat.h"

namespace {

TEST(LaNullRows, TheRowsOfTheLeftNullSpace) {
  struct Case {
    const char* name;
    LaGenMatDouble A;
    std::vector<int> rows;
  } cases[] = {
      // A zero row (a balance without any flux).
      {"zero row", mat(3, 3, {-2, 1, 0, 0, 0, 0, 1, 0, -3}), {1}},
      // Rows 0 and 2 only balance each other (a cycle nothing enters); row 1
      // is fed from outside.
      {"cycle", mat(3, 3, {-4, 0, 4, 1, -2, 0, 4, 0, -4}), {0, 2}},
      // Two zero rows: a null space of two dimensions.
      {"two zero rows", mat(3, 3, {0, 0, 0, 1, -1, 0, 0, 0, 0}), {0, 2}},
      // Regular: the vector of the smallest singular value (here one row).
      {"regular", mat(2, 2, {1, 0, 0, 1e-3}), {1}},
      // More rows than columns: the rows beyond the column space.
      {"tall", mat(3, 2, {1, 0, 0, 1, 0, 0}), {2}},
      {"zero matrix", mat(2, 2, {0, 0, 0, 0}), {0, 1}},
      {"empty", LaGenMatDouble(0, 0), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(la_nullRows(c.A), c.rows) << c.name;
}

TEST(LaNullRowsDeath, NotFiniteEntriesStop) {
  EXPECT_DEATH(la_nullRows(mat(2, 2, {1, NAN, 0, 1})), "std::isfinite");
}

}  // namespace
