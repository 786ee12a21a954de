// The products of the active-set method's values (sqpsolver/vectorops.h):
// the plain form's bits where that is a normal number, a finite result where
// the plain form overflows or underflows and the true value does not.
#include "sqpsolver/vectorops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using activeset::halfSquareOver;
using activeset::productOver;
using activeset::sqrtOfProduct;

TEST(VectorOps, ProductsOfValuesFarFromOneStayWithinTheDoubles) {
  // Where the plain form is a normal number: its very bits.
  for (double a : {2.0, 0.3, 1e-7, 7e150}) {
    for (double b : {3.0, 1.7e-3, 5e140}) {
      SCOPED_TRACE(testing::Message() << a << " " << b);
      EXPECT_EQ(sqrtOfProduct(a, b), std::sqrt(a * b));
      EXPECT_EQ(productOver(a, b, 0.7), a * b / 0.7);
      EXPECT_EQ(halfSquareOver(a, b), 0.5 * a * a / b);
    }
  }
  EXPECT_EQ(sqrtOfProduct(0.0, 1e300), 0.0);
  EXPECT_EQ(halfSquareOver(0.0, 1e-300), 0.0);
  // Where it overflows or underflows: the value, to rounding.
  const struct {
    double got, want;
  } cases[] = {
      {sqrtOfProduct(1e300, 1e300), 1e300},          {sqrtOfProduct(1e-300, 1e-300), 1e-300},
      {sqrtOfProduct(1e-200, 1e-150), 1e-175},       {productOver(1e200, 1e200, 1e250), 1e150},
      {productOver(1e-200, 1e-200, 1e-250), 1e-150}, {halfSquareOver(2e200, 1e200), 2e200},
      {halfSquareOver(2e-160, 1e-160), 2e-160}};
  for (const auto& c : cases) EXPECT_NEAR(c.got / c.want, 1.0, 1e-13) << c.want;
}

}  // namespace
