// The objective's evaluations through NumericCumMeas allocate nothing once the
// first evaluation has sized the work space: value (residuals, simulated
// measurements, scales) and gradient (the residual Jacobians on top of the
// chain's derivatives) at ever new free fluxes, with fitted scales, on a
// small network and on a generated one.
//
// A test program of its own: it replaces the global operator new to count
// the allocations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <ostream>
#include <streambuf>

#include "cumnumeric/numcummeas.h"
#include "flxdata/flxerr.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/netgen.h"

namespace {
long allocations = 0;
}

// GCC takes the replaced operators for the built-in ones and warns of free()
// on memory of operator new; both are malloc and free here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Takes every character and keeps none.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Allocations of the value and the gradient at free fluxes theta, the lower
// layers' share (flux solve, cumomer fractions and their Jacobian) apart from
// the measurement layer's.
struct Count {
  long lower = 0;
  long measurements = 0;
};

Count evaluate(NumericCumMeas& num, const LaVectorDouble& theta) {
  Count n;
  long before = allocations;
  FLXError err;
  num.changeTheta(theta, err);
  num.fluxIneqConstrChkVect(err);
  FLXError cumErr;
  num.cumFractVect(cumErr, 0);
  num.fluxForwBackVect();
  n.lower += allocations - before;

  before = allocations;
  const double value = num.residuum_cumMeas_simCumMeas() + num.residuum_fluxMeas_simFluxMeas();
  num.simCumMeas();
  num.simFluxMeas();
  num.groupScales();
  n.measurements += allocations - before;

  before = allocations;
  num.fluxForwBackJMatr_theta();
  num.cumFractJMatr_fluxForwBack();
  n.lower += allocations - before;

  before = allocations;
  num.residuum_fluxMeas_simFluxMeasJMatr();
  num.residuum_cumMeas_simCumMeasJMatr_cum();
  n.measurements += allocations - before;
  EXPECT_TRUE(!err);
  EXPECT_GT(value, 0.0);
  return n;
}

void expectNoAllocations(const std::string& flx, const std::string& name) {
  Discard discard;
  std::ostream trace(&discard);
  auto model = numtest::buildModelFromText(flx);
  NumericCumMeas num(*model, trace);
  num.changeAlpha(0.01);
  const LaVectorDouble start = num.theta();
  const int noOfNet = static_cast<int>(model->indicesOfNetFreeFluxesAsSet().size());
  LaVectorDouble theta = start;
  // The first evaluation sizes the work space and factorises the
  // covariances.
  const Count first = evaluate(num, theta);
  EXPECT_GT(first.measurements, 0) << name;
  for (int point = 1; point <= 5; ++point) {
    // The net free fluxes scaled together, the exchange values in [0, 1]
    // form lowered.
    for (int i = 0; i < theta.size(); ++i)
      theta(i) = start(i) * (i < noOfNet ? 1.0 + 0.02 * point : 1.0 - 0.05 * point);
    const Count n = evaluate(num, theta);
    EXPECT_EQ(n.measurements, 0) << name << " point " << point;
    EXPECT_EQ(n.lower, 0) << name << " point " << point;
  }
}

class NumericCumMeasAllocation : public numtest::NumericTest {};

TEST_F(NumericCumMeasAllocation, EvaluationsAllocateNothing) {
  expectNoAllocations(numtest::fixtureText("meas.flx"), "meas");
  fluxtest::NetGenOptions o;
  o.reactions = 60;
  o.seed = 7;
  expectNoAllocations(fluxtest::generateNetwork(o).flx, "generated");
}

}  // namespace
