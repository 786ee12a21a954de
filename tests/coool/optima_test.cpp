// Optima and NonQuadraticOptima of the optimisation framework: the defaults,
// the residue history, the objective's count and name, the names and the
// empty error estimate.
#include "coool/optima.h"

#include <gtest/gtest.h>

#include <string>

#include "coool/nonquadraticoptima.h"

namespace {

// Every evaluation returns 1, and className is overridden so that objName can be shown to come
// from the objective rather than the optimiser.
class Constant : public ObjectiveFunction {
 public:
  Constant() : ObjectiveFunction(1) {}
  const char* className() const override { return "Constant"; }

 protected:
  double realPerformance(const Model<long>&) override { return 1; }
  double realPerformance(const Model<double>&) override { return 1; }
};

// The smallest optimiser: it evaluates the start model once.
class OneLook : public NonQuadraticOptima {
 public:
  // The objective is stored in the base's fp after the base is built with the verbosity level; the
  // three accessors below expose the protected iterMax, tol and isVerbose.
  explicit OneLook(ObjectiveFunction* f, int v = 0) : NonQuadraticOptima(v) { fp = f; }
  Model<double> optimizer(Model<double>& m) override {
    // Each call evaluates the objective once, so numIterations, which reads the objective's
    // counter, rises by one per call: the two calls below give 2.
    appendResidue(fp->performance(m));
    return m;
  }
  Model<long> optimizer(Model<long>& m) override { return m; }
  int verbose() const { return isVerbose; }
  int limit() const { return iterMax; }
  double tolerance() const { return tol; }
};

TEST(CooolOptima, DefaultsNamesAndObjective) {
  Constant f;
  OneLook o(&f);
  EXPECT_EQ(o.limit(), 1000);
  EXPECT_EQ(o.tolerance(), 0.0);
  EXPECT_EQ(o.verbose(), 0);
  EXPECT_EQ(OneLook(&f, 3).verbose(), 3);
  EXPECT_EQ(o.ifSuccess(), 0);
  EXPECT_EQ(std::string(o.optName()), "Abstract Optima");
  EXPECT_EQ(std::string(o.objName()), "Constant");
  EXPECT_EQ(o.finalError().size(), 0);
  Model<double> m(1);
  o.optimizer(m);
  o.optimizer(m);
  EXPECT_EQ(o.numIterations(), 2);
}

TEST(CooolOptima, ResidueHistory) {
  Constant f;
  OneLook o(&f);
  EXPECT_EQ(o.allResidue().size(), 0);
  EXPECT_EQ(o.appendResidue(4).size(), 1);
  const List<double> all = o.appendResidue(1);
  EXPECT_EQ(all.size(), 2);
  EXPECT_EQ(all[1], 1);
  EXPECT_EQ(o.firstResidue(), 4);
  EXPECT_EQ(o.finalResidue(), 1);
  EXPECT_EQ(o.allResidue().size(), 2);
  // normResidue divides each residue by the first one: 1 / 4 = 0.25.
  EXPECT_EQ(o.normResidue()[1], 0.25);
}

// Without an objective, numIterations and objName stop on the assertion fp != nullptr.
TEST(CooolOptimaDeathTest, NoObjectiveNoCount) {
  const OneLook o(nullptr);
  EXPECT_DEATH(o.numIterations(), "fp != nullptr");
  EXPECT_DEATH(o.objName(), "fp != nullptr");
}

}  // namespace
