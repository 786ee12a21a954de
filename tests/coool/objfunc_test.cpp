// ObjectiveFunction of the optimisation framework: the evaluation counter over
// all element types, the default gradient and float evaluation, the class name.
#include "coool/objfunc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A quadratic: the sum of squares of the parameters (long models count twice).
class SumOfSquares : public ObjectiveFunction {
 public:
  explicit SumOfSquares(int n) : ObjectiveFunction(n) {}
  const Vector<double>* heldGradient() const { return gradient.get(); }

 protected:
  double realPerformance(const Model<long>& m) override {
    return 2.0 * realPerformance(Model<double>(m));
  }
  double realPerformance(const Model<double>& m) override {
    double s = 0;
    for (int i = 0; i < m.modSize(); ++i) s += m[i] * m[i];
    return s;
  }
};

TEST(CooolObjectiveFunction, PerformanceCountsEveryEvaluation) {
  SumOfSquares f(2);
  EXPECT_EQ(f.iterations(), 0);
  Model<double> m(2);
  m[0] = 3;
  m[1] = 4;
  EXPECT_EQ(f.performance(m), 25.0);
  Model<long> l(1);
  l[0] = 2;
  EXPECT_EQ(f.performance(l), 8.0);
  EXPECT_EQ(f.performance(Model<float>(3)), 0.0);
  EXPECT_EQ(f.iterations(), 3);
}

TEST(CooolObjectiveFunction, BaseGradientIsReleasedAndNullOnEveryCall) {
  SumOfSquares f(3);
  ASSERT_NE(f.heldGradient(), nullptr);
  EXPECT_EQ(f.heldGradient()->size(), 3);
  EXPECT_EQ((*f.heldGradient())[2], 0.0);
  EXPECT_EQ(f.getGradient(Model<double>(3)), nullptr);
  EXPECT_EQ(f.heldGradient(), nullptr);
  EXPECT_EQ(f.getGradient(Model<double>(3)), nullptr);
  EXPECT_EQ(f.getGradient(Model<float>(3)), nullptr);
  EXPECT_EQ(f.getGradient(Model<long>(3)), nullptr);
  EXPECT_EQ(f.iterations(), 0);
}

TEST(CooolObjectiveFunction, ClassNameOfTheBase) {
  const SumOfSquares f(1);
  EXPECT_EQ(std::string(f.className()), "objective base function");
}

}  // namespace
