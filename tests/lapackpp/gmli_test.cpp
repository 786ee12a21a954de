/*
 * Checks the long-integer matrix and vector: new storage reads 0, elements lie column by column,
 * copies are deep, assigning a scalar fills every element, and printing writes one row per line.
 */
#include "lapackpp/gmli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "lapackpp/lavli.h"

namespace {

TEST(LaGenMatLongInt, ZeroFilledDeepCopiesAndPrinter) {
  LaGenMatLongInt A(2, 2);
  EXPECT_EQ(A(1, 1), 0L);
  A(0, 1) = 7;
  A(1, 0) = -3;
  // With 2 rows, element (0,1) sits at offset 0 + 1*2 = 2.
  EXPECT_EQ(A.addr()[2], 7L);  // column-major
  LaGenMatLongInt B(A);
  A = 1L;
  EXPECT_EQ(B(0, 1), 7L);
  EXPECT_EQ(A(0, 1), 1L);
  std::ostringstream os;
  // The 0-by-4 matrix prints nothing, so only B's two rows appear.
  os << B << LaGenMatLongInt(0, 4);
  EXPECT_EQ(os.str(), "0  7  \n-3  0  \n");
  A.resize(0, 0);
  EXPECT_EQ(A.size(0), 0);
}

TEST(LaVectorLongInt, LengthAccessAndResize) {
  LaVectorLongInt p;
  EXPECT_EQ(p.size(), 0);
  p.resize(3);
  EXPECT_EQ(p.size(), 3);
  EXPECT_EQ(p.size(1), 1);
  p(0) = 2;
  p[2] = 5;
  EXPECT_EQ(p(0, 0), 2L);
  EXPECT_EQ(p[1], 0L);
  EXPECT_EQ(p(2), 5L);
  p = 4L;
  EXPECT_EQ(p(1), 4L);
  // Index 3 is past the last of three elements.
  EXPECT_DEATH(p(3) = 1, "Assertion");
}

}  // namespace
