// Fits of the flux objective in a row, as the Monte-Carlo and bootstrap runs
// make them (new measured values, the best value forgotten, a start point,
// the solve): each run starts from nothing of the runs before it, so the same
// measured values and start give the same fit whatever ran before.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CumSimFun/cumsimfun.h"
#include "cumnumeric/numtheta.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "logger/loggerhelper.h"
#include "sqpfit/fitproblem.h"
#include "sqpsolver/donlp2.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/testutil.h"

namespace {

using numtest::vec;

// What a run leaves.
struct RunResult {
  std::vector<double> x;
  double fx = 0.0;
  int steps = 0;
  long values = 0;
  long gradients = 0;
  SqpStatus status = SqpStatus::NotRun;

  bool operator==(const RunResult& o) const {
    return x == o.x && fx == o.fx && steps == o.steps && values == o.values &&
           gradients == o.gradients && status == o.status;
  }
};

// The objective on fit.flx (free fluxes u, v and the [0,1] exchange flux of
// v; four cumomer and two flux measurements) and its fit under the flux
// inequalities, in a fresh directory.
class FitRuns : public fluxtest::TempDirTest {
 protected:
  void SetUp() override {
    fluxtest::TempDirTest::SetUp();
    const std::string path = std::string(FLUX_TEST_DATA_DIR) + "/CumSimFun/fit.flx";
    FLXError err;
    FLXData flx(FLXReader(String(path.c_str())).read(), err);
    ASSERT_TRUE(!err);
    model.reset(new MMFdbData);
    model->parse(flx, err);
    ASSERT_TRUE(!err);
    theta.reset(new NumericTheta(*model, trace));
    const std::vector<long> free = model->fluxIndicesOfFreeFluxes();
    A = theta->thetaInEqCnstrMat(free);
    b = theta->thetaInEqCnstrVect(free);
    log.reset(new LoggerHelper("out.fimprove.donlp2.txt", -1, true, String(""), 0));
  }
  void TearDown() override {
    theta.reset();
    log.reset();
    model.reset();
    fluxtest::TempDirTest::TearDown();
  }

  // An objective and its problem, made anew, both tracing to a stream of
  // their own.
  struct Fit {
    explicit Fit(const FitRuns& t)
        : objective(static_cast<int>(t.model->fluxFreeDim()), *t.model, *t.log, 0, 0.0, trace),
          problem(objective, t.A, t.b, trace) {}
    std::ostringstream trace;
    CumSimFun objective;
    SqpFitProblem problem;
  };
  std::unique_ptr<Fit> makeFit() const { return std::unique_ptr<Fit>(new Fit(*this)); }

  // One run: the measured values y, the best value forgotten, the start point
  // moved onto the rows when it lies outside, the solve.
  static RunResult run(Fit& fit, const std::vector<double>& y, const std::vector<double>& start) {
    fit.objective.changeMeasVect(vec(y));
    fit.objective.resetBestMin();
    std::ostringstream out;
    std::vector<double> x{0.0};
    x.insert(x.end(), start.begin(), start.end());
    EXPECT_TRUE(fit.problem.setStart(x, out));
    RunResult r;
    r.status = donlp2(fit.problem);
    r.x = fit.problem.x;
    r.fx = fit.problem.fx;
    r.steps = fit.problem.gradientCalls;
    r.values = fit.problem.icf;
    r.gradients = fit.problem.icgf;
    return r;
  }

  std::ostringstream trace;  // the trace of theta
  std::unique_ptr<MMFdbData> model;
  std::unique_ptr<NumericTheta> theta;
  std::unique_ptr<LoggerHelper> log;
  LaGenMatDouble A;
  LaVectorDouble b;
};

TEST_F(FitRuns, TheSameMeasurementsAndStartGiveTheSameFitWhateverRanBefore) {
  // The measured values of fit.flx perturbed three ways (cumomers c1, c2 of
  // A, #1 of B, #12 of C; the fluxes w and out), and uniform-like starts.
  const std::vector<double> y1{0.46, 0.19, 0.31, 0.152, 0.47, 1.01};
  const std::vector<double> y2{0.40, 0.25, 0.28, 0.14, 0.52, 1.2};
  const std::vector<double> y3{0.5, 0.15, 0.35, 0.16, 0.4, 0.9};
  const std::vector<double> s1{0.8, 0.3, 0.6};
  const std::vector<double> s2{0.1, 0.9, 0.95};
  const std::vector<double> s3{0.5, 0.05, 0.01};

  std::unique_ptr<Fit> alone = makeFit();
  const RunResult first = run(*alone, y1, s1);
  EXPECT_NE(first.status, SqpStatus::NotRun);
  EXPECT_GT(first.steps, 0);

  // Other runs first, on another objective and problem: far starts, other
  // measurements, an exchange flux driven to its bound.
  std::unique_ptr<Fit> after = makeFit();
  const RunResult other = run(*after, y2, s2);
  run(*after, y3, s3);
  EXPECT_NE(other.x, first.x);
  EXPECT_EQ(run(*after, y1, s1), first);
  // And again on the first objective, after both.
  run(*alone, y3, s2);
  EXPECT_EQ(run(*alone, y1, s1), first);
}

}  // namespace
