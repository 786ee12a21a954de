// CumSimFun: the value against the residuals of a chain of its own and the
// weights it reports; the exact texts of the trace stream (timings masked), of
// the scan file and of the improved-point log for an improving, a
// non-improving and an infeasible point, with and without log-all; the penalty
// sequence; free fluxes that are not finite numbers; the reset of the best
// value; the gradient against central differences (alpha 0.01 and 0.5, and
// alpha 0 at a net flux of 0); new measured values; integer models; the
// guards.
#include "CumSimFun/cumsimfun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxerr.h"
#include "logger/loggerhelper.h"
#include "misc/largevalue.h"
#include "tests/cumnumeric/numeric_test_util.h"
#include "tests/misc/netgen.h"
#include "tests/misc/testutil.h"

namespace {

using numtest::vec;

const char* const kLogFile = "out.fimprove.donlp2.txt";
const char* const kScanFile = "out.residuumscanner.txt";
const char* const kRule = "---------------------------------------------------\n";

std::unique_ptr<MMFdbData> buildFixture(const std::string& name) {
  const std::string path = std::string(FLUX_TEST_DATA_DIR) + "/CumSimFun/" + name;
  FLXError err;
  FLXData flx(FLXReader(String(path.c_str())).read(), err);
  EXPECT_TRUE(!err) << fluxtest::str(err.errorText());
  std::unique_ptr<MMFdbData> model(new MMFdbData);
  model->parse(flx, err);
  EXPECT_TRUE(!err) << fluxtest::str(err.errorText());
  return model;
}

// A double as the standard stream writes it.
std::string num(double x) {
  std::ostringstream os;
  os << x;
  return os.str();
}

// The file as a single logging handle with the empty label writes the lines
// of text: ": " in front of the first line, two blanks in front of the others.
std::string logged(const std::string& text) {
  std::string out;
  bool first = true;
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size() - 1;
    out += (first ? ": " : "  ") + text.substr(p, e - p + 1);
    first = false;
    p = e + 1;
  }
  return out;
}

// The timings of the stage solver's trace replaced by "#".
std::string masked(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == ':' && i > 0 && text[i - 1] == 's' && i + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      out += '#';
      while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) ++i;
    }
  }
  return out;
}

// Every number followed by two blanks (a matrix element as the printer writes
// it) replaced by "N".
std::string numbersMasked(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t e = text.find_first_not_of("-0123456789.e+", i);
    if (e != i && e != std::string::npos && text.compare(e, 2, "  ") == 0) {
      out += "N  ";
      i = e + 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The free-flux model at the given values.
Model<double> point(const std::vector<double>& theta) {
  Model<double> m(static_cast<int>(theta.size()));
  for (std::size_t j = 0; j < theta.size(); ++j) m[static_cast<int>(j)] = theta[j];
  return m;
}

// The start point of fit.flx (u, v, x01 of v) and points around it: w = u - v
// must stay at least 0.1.
const std::vector<double> kStart = {1.0, 0.6, 0.4};
const std::vector<double> kWorse = {1.2, 0.3, 0.5};
const std::vector<double> kInfeasible = {1.0, 0.95, 0.4};

// What the objective should report at a point: a chain of its own with the
// same alpha and measured values.
struct Reference {
  // The chain traces to a stream of its own.
  Reference(const MMFdbData& model, double alpha, const std::vector<double>& theta)
      : chain(model, trace) {
    chain.changeAlpha(alpha);
    FLXError err;
    chain.changeTheta(vec(theta), err);
    r = chain.residuum_cumMeas_simCumMeas() + chain.residuum_fluxMeas_simFluxMeas();
  }
  double cumError(int i) { return chain.simCumMeas()(i) - chain.cumMeasVect()(i); }
  double fluxError(int i) { return chain.simFluxMeas()(i) - chain.fluxMeasVect()(i); }

  std::ostringstream trace;
  NumericCumMeas chain;
  double r = 0.0;
};

// The deviations of fit.flx's measurements and their rows: group, value,
// constraint (cumomer); short name, whole name, value (flux).
const double kCumSd[] = {0.02, 0.02, 0.02, 0.01};
const char* const kCumRow[][3] = {
    {"A", "0.45", "c1"}, {"A", "0.2", "c2"}, {"B", "0.3", "#1"}, {"C", "0.15", "#12"}};
const double kFluxSd[] = {0.05, 0.1};
const char* const kFluxRow[][3] = {{"mw", "mw", "0.45"}, {"out", "out=1.05+-0.1;", "1.05"}};

// The report texts of an improving point of fit.flx.
struct Report {
  std::string out, scan, log;
};

Report report(Reference& ref, const std::vector<double>& theta) {
  Report t;
  std::string head = "Residuum:\t" + num(ref.r) + "\twith following values\n";
  const char* const names[] = {"fu", "fv", "xv"};
  for (int j = 0; j < 3; ++j) head += std::string(names[j]) + ":\t" + num(theta[j]) + "\n";
  t.out = head + "cumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n";
  t.scan = t.out;
  t.log = "\tcumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n";
  for (int i = 0; i < 4; ++i) {
    const double e = ref.cumError(i);
    const std::string rest = num(e) + "\t" + num(std::sqrt(kCumSd[i] * kCumSd[i])) + "\t" +
                             num(e * e / (kCumSd[i] * kCumSd[i])) + "\t" + kCumRow[i][2] + "\n";
    t.out += std::string(kCumRow[i][0]) + "\t\t" + kCumRow[i][1] + "\t" + rest;
    t.log += "\t" + std::string(kCumRow[i][0]) + "\t\t" + kCumRow[i][1] + "\t" + rest;
    t.scan += std::string(kCumRow[i][0]) + "\t" + kCumRow[i][1] + "\t" + rest;
  }
  t.log += "\n";
  t.scan += "\n";
  t.out += "fluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n";
  t.log += "\tfluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n";
  for (int i = 0; i < 2; ++i) {
    const double e = ref.fluxError(i);
    const double var = kFluxSd[i] * kFluxSd[i];
    const std::string rest = std::string(kFluxRow[i][2]) + "\t" + num(e) + "\t" +
                             num(std::sqrt(var)) + "\t" + num(e * e / var) + "\n";
    t.out += std::string(kFluxRow[i][0]) + "\t\t" + rest;
    t.log += "\t" + std::string(kFluxRow[i][1]) + "\t" + rest;
  }
  t.log += "\n";
  const double s = ref.chain.groupScales()(0);
  t.out += "Group Scales:\tValue:\nA:ga\t" + num(s) + "\n";
  t.log += "\tGroup Scales of Meas:\tValue\n\tA:ga\t\t\t" + num(s) + "\n\n" + kRule + "\n";
  return t;
}

// The point record of fit.flx in the improved-point log.
std::string record(Reference& ref, const std::vector<double>& theta) {
  std::string t = "Residuum: " + num(ref.r) + "\n";
  for (double x : theta) t += "\t" + num(x);
  t += "\tFluxes\tnet\txch[0,1]\n";
  const char* const fluxes[] = {"u", "ug", "v", "w", "out", "outc"};
  const LaVectorDouble& x01 = ref.chain.fluxNetXch01Vect();
  const LaVectorDouble& v = ref.chain.fluxForwBackVect();
  for (int i = 0; i < 6; ++i)
    t += "\t" + std::string(fluxes[i]) + "\t" + num(x01(i)) + "\t" + num(x01(6 + i)) + "\n";
  t += "\n\tFluxes\tforward\tbackward\n";
  for (int i = 0; i < 6; ++i)
    t += "\t" + std::string(fluxes[i]) + "\t" + num(v(i)) + "\t" + num(v(6 + i)) + "\n";
  return t + "\n";
}

const std::string kLogHead =
    std::string("Relevant information given by optimization routine.\n") + kRule + "\n";

// The objective on fit.flx with its log and its trace stream, each test in a
// fresh directory.
class CumSimFunTest : public fluxtest::TempDirTest {
 protected:
  void make(long logall, double alpha, const std::string& fixture = "fit.flx") {
    model = buildFixture(fixture);
    log.reset(new LoggerHelper(kLogFile, -1, true, String(""), 0));
    fun.reset(
        new CumSimFun(static_cast<int>(model->fluxFreeDim()), *model, *log, logall, alpha, trace));
  }
  // The value at theta, with what it wrote on the trace stream.
  double eval(const std::vector<double>& theta, std::string* out = nullptr) {
    trace.str("");
    const double r = fun->performance(point(theta));
    if (out != nullptr) *out = trace.str();
    return r;
  }
  std::string logText() const { return fluxtest::readFile(kLogFile); }
  std::string scanText() const { return fluxtest::readFile(kScanFile); }
  void TearDown() override {
    fun.reset();
    log.reset();
    model.reset();
    fluxtest::TempDirTest::TearDown();
  }

  std::ostringstream trace;
  std::unique_ptr<MMFdbData> model;
  std::unique_ptr<LoggerHelper> log;
  std::unique_ptr<CumSimFun> fun;
};

TEST_F(CumSimFunTest, FirstEvaluationReportsEverywhere) {
  make(0, 0.01);
  EXPECT_EQ(logText(), logged(kLogHead));
  EXPECT_STREQ(fun->className(), "CumSimFun");
  EXPECT_EQ(fun->newCumNum().alpha(), 0.01);

  std::string out;
  const double r = eval(kStart, &out);
  Reference ref(*model, 0.01, kStart);
  EXPECT_EQ(r, ref.r);
  // The value is the sum of the weights it reports (both covariances are
  // diagonal).
  double weights = 0.0;
  for (int i = 0; i < 4; ++i) weights += std::pow(ref.cumError(i) / kCumSd[i], 2);
  for (int i = 0; i < 2; ++i) weights += std::pow(ref.fluxError(i) / kFluxSd[i], 2);
  EXPECT_NEAR(r, weights, 1e-12 * r);
  // w = 0.4 and out = 1.1 against 0.45 and 1.05.
  EXPECT_NEAR(ref.fluxError(0), -0.05, 1e-15);
  EXPECT_NEAR(ref.fluxError(1), 0.05, 1e-15);

  const Report rep = report(ref, kStart);
  EXPECT_EQ(masked(out),
            "\nrealPerformance  ---------------------------------------------\n"
            "\nrealPerformance::Free Fluxes:\n1  \n0.6  \n0.4  \n\n"
            "NumericTheta::_fluxNetXch01Vect_res_counter increased\n"
            "NumericTheta::_fluxNetXchVect_res_counter increased\n"
            "preparing matrizes A,b : s:# mus:#\n"
            "dimStage of stage 0: 3\n"
            "dimStage of stage 1: 6\n"
            "dimStage of stage 2: 3\n"
            "solving all stages (using prepared ones): s:# mus:#\n" +
                rep.out);
  EXPECT_EQ(scanText(), logged(rep.scan));
  EXPECT_EQ(logText(), logged(kLogHead + record(ref, kStart) + rep.log));
  EXPECT_EQ(fluxtest::fileMode(kScanFile) & 0600, 0600);
}

TEST_F(CumSimFunTest, PenaltySequenceAndBestValue) {
  make(0, 0.01);
  Reference start(*model, 0.01, kStart);
  Reference worse(*model, 0.01, kWorse);
  ASSERT_GT(worse.r, start.r);

  // Before any feasible point: the largest value, nothing simulated or
  // logged, the scan file empty.
  std::string out;
  EXPECT_EQ(eval(kInfeasible, &out), kUnboundedValue);
  EXPECT_EQ(out,
            "\nrealPerformance  ---------------------------------------------\n"
            "\nrealPerformance::Free Fluxes:\n1  \n0.95  \n0.4  \n\n"
            "NumericTheta::_theta_res_counter increased\n"
            "NumericTheta::_fluxNetXch01Vect_res_counter increased\n"
            "\nRealPerformance: testFluxConstrains failed, returning MAXDOUBLE as value"
            "NumericTheta::fluxIneqConstrChkVect(): Calculated netto- and exchange fluxes not "
            "allowed. Diff-0.05\n"
            "\nResiduum: 1.79769e+308 for infeasible point\n");
  EXPECT_EQ(scanText(), "");
  EXPECT_EQ(logText(), logged(kLogHead));

  // The first feasible point improves; twice its value is the penalty now.
  EXPECT_EQ(eval(kStart), start.r);
  const std::string afterStart = logText();
  EXPECT_NE(scanText(), "");
  EXPECT_EQ(eval(kInfeasible, &out), 2 * start.r);
  EXPECT_NE(out.find("\nResiduum: " + num(2 * start.r) + " for infeasible point\n"),
            std::string::npos);
  EXPECT_EQ(scanText(), "");

  // A worse point: no report, nothing logged, the scan file empty; the
  // penalty grows to twice its value.
  EXPECT_EQ(eval(kWorse, &out), worse.r);
  EXPECT_EQ(out.find("Residuum:\t"), std::string::npos);
  EXPECT_EQ(scanText(), "");
  EXPECT_EQ(logText(), afterStart);
  EXPECT_EQ(eval(kInfeasible), 2 * worse.r);

  // The best value again counts as improved: record and report once more.
  EXPECT_EQ(eval(kStart, &out), start.r);
  EXPECT_NE(out.find("Residuum:\t" + num(start.r) + "\twith following values\n"),
            std::string::npos);
  EXPECT_EQ(scanText(), logged(report(start, kStart).scan));
  EXPECT_EQ(logText(), afterStart + "  " +
                           logged(record(start, kStart) + report(start, kStart).log).substr(2));

  // After the reset the worse point improves; the penalty stays.
  trace.str("");
  fun->resetBestMin();
  EXPECT_EQ(trace.str(), "Residuum:\tbest filter reset");
  EXPECT_EQ(eval(kWorse, &out), worse.r);
  EXPECT_NE(out.find("Residuum:\t" + num(worse.r) + "\twith following values\n"),
            std::string::npos);
  EXPECT_EQ(scanText(), logged(report(worse, kWorse).scan));
  EXPECT_EQ(eval(kInfeasible), 2 * worse.r);
  EXPECT_EQ(fun->iterations(), 8);
}

// A NaN or an infinity among the free fluxes makes the point infeasible: the
// penalty with its trace, nothing simulated or logged, the scan file empty.
TEST_F(CumSimFunTest, FreeFluxesThatAreNotFiniteGetThePenalty) {
  make(1, 0.01);
  const double r = eval(kStart);
  const std::string afterStart = logText();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    for (int j = 0; j < 3; ++j) {
      std::vector<double> theta = kStart;
      theta[static_cast<std::size_t>(j)] = bad;
      std::string free;
      for (double x : theta) free += num(x) + "  \n";
      std::string out;
      EXPECT_EQ(eval(theta, &out), 2 * r) << bad << " " << j;
      EXPECT_EQ(out,
                "\nrealPerformance  ---------------------------------------------\n"
                "\nrealPerformance::Free Fluxes:\n" +
                    free +
                    "\n"
                    "\nRealPerformance: testFluxConstrains failed, returning MAXDOUBLE as "
                    "valueCumSimFun::realPerformance(): a free flux is not a finite number.\n"
                    "\nResiduum: " +
                    num(2 * r) + " for infeasible point\n")
          << bad << " " << j;
      EXPECT_EQ(scanText(), "");
    }
  }
  EXPECT_EQ(logText(), afterStart);
  // The chain kept the last feasible point.
  EXPECT_EQ(numtest::elems(fun->newCumNum().theta()), kStart);
}

// The scan file is opened once, with the object: the evaluations write on
// through that file (here under another name) and empty it in place, and no
// evaluation makes a file of that name again.
TEST_F(CumSimFunTest, TheScanFileIsOpenedOnceAndEmptiedInPlace) {
  make(0, 0.01);
  EXPECT_EQ(scanText(), "");
  ASSERT_EQ(std::rename(kScanFile, "moved.txt"), 0);
  Reference start(*model, 0.01, kStart);
  eval(kStart);
  EXPECT_EQ(fluxtest::readFile("moved.txt"), logged(report(start, kStart).scan));
  eval(kWorse);
  EXPECT_EQ(fluxtest::readFile("moved.txt"), "");
  eval(kInfeasible);
  eval(kStart);
  EXPECT_EQ(fluxtest::readFile("moved.txt"), logged(report(start, kStart).scan));
  EXPECT_FALSE(std::filesystem::exists(kScanFile));
}

TEST_F(CumSimFunTest, LogAllWritesEveryFeasiblePoint) {
  make(1, 0.01);
  Reference start(*model, 0.01, kStart);
  Reference worse(*model, 0.01, kWorse);
  eval(kStart);
  eval(kWorse);
  eval(kInfeasible);
  std::string out;
  eval(kWorse, &out);
  EXPECT_EQ(out.find("Residuum:\t"), std::string::npos);
  EXPECT_EQ(scanText(), "");
  EXPECT_EQ(logText(), logged(kLogHead + record(start, kStart) + report(start, kStart).log +
                              record(worse, kWorse) + record(worse, kWorse)));
}

TEST_F(CumSimFunTest, WithoutMeasurementsEveryValueIsZero) {
  // branch.flx has no measurements: every feasible value is 0, so the penalty
  // stays the largest value; the tables have their headings and no rows.
  model = numtest::buildModel("branch.flx");
  log.reset(new LoggerHelper(kLogFile, -1, true, String(""), 0));
  fun.reset(new CumSimFun(3, *model, *log, 0, 0.0, trace));
  std::string out;
  EXPECT_EQ(eval({2.0, 1.5, 0.5}, &out), 0.0);
  EXPECT_NE(out.find("Residuum:\t0\twith following values\nfu:\t2\nfv:\t1.5\n"
                     "fx:\t0.5\n"
                     "cumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n"
                     "fluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n"
                     "Group Scales:\tValue:\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(scanText(), logged("Residuum:\t0\twith following values\nfu:\t2\nfv:\t1.5\n"
                               "fx:\t0.5\n"
                               "cumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n"
                               "\n"));
  EXPECT_NE(logText().find("  \tcumGroup\tvalue\terror\tdeviation\tweight_in_SqS\tCumConstraint\n"
                           "  \n"
                           "  \tfluxMeas\tvalue\terror\tdeviation\tweight_in_SqS\n"
                           "  \n"
                           "  \tGroup Scales of Meas:\tValue\n"
                           "  \n  " +
                           std::string(kRule) + "  \n"),
            std::string::npos)
      << logText();
  EXPECT_EQ(eval({2.0, 4.0, 0.5}), kUnboundedValue);  // v <= 3
}

// Central differences of the value, step h per free flux.
std::vector<double> centralDifferences(CumSimFun& fun, const std::vector<double>& theta, double h) {
  std::vector<double> g;
  for (std::size_t j = 0; j < theta.size(); ++j) {
    std::vector<double> up = theta, down = theta;
    up[j] += h;
    down[j] -= h;
    g.push_back((fun.performance(point(up)) - fun.performance(point(down))) / (2 * h));
  }
  return g;
}

TEST_F(CumSimFunTest, GradientMatchesCentralDifferences) {
  const struct {
    double alpha;
    std::vector<double> theta;
  } cases[] = {
      {0.01, kStart},
      {0.01, kWorse},
      {0.5, kStart},           // strong smoothing; the inputs and outputs unsmoothed
      {0.0, {1.0, 0.0, 0.4}},  // v = 0: the kink of forward and backward flux
  };
  for (const auto& c : cases) {
    make(0, c.alpha);
    std::string out;
    Vector<double>* g = nullptr;
    trace.str("");
    g = fun->getGradient(point(c.theta));
    out = trace.str();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->size(), 3);
    const std::vector<double> fd = centralDifferences(*fun, c.theta, 1e-6);
    for (int j = 0; j < 3; ++j) {
      EXPECT_TRUE(std::isfinite((*g)[j]));
      EXPECT_NEAR((*g)[j], fd[static_cast<std::size_t>(j)],
                  1e-5 * std::max(1.0, std::fabs(fd[static_cast<std::size_t>(j)])))
          << "alpha " << c.alpha << " free flux " << j;
    }
    // The trace: the cumomer part, then the gradient, each a row.
    const std::size_t p = out.find("\nGetGradient: drescum_cum_dth:\n");
    ASSERT_NE(p, std::string::npos) << out;
    const std::string tail = out.substr(p);
    EXPECT_EQ(numbersMasked(tail),
              "\nGetGradient: drescum_cum_dth:\nN  N  N  \n\n\nGetGradient:\nN  N  N  \n\n");
    std::string expectedRow;
    for (int j = 0; j < 3; ++j) expectedRow += num((*g)[j]) + "  ";
    EXPECT_NE(tail.find("\nGetGradient:\n" + expectedRow + "\n"), std::string::npos);
    // The flux part: 2 df' Kf^-1 d(F v)/dtheta, with F v the net fluxes w = u
    // - v and out = 0.5 + v; the cumomer part is the rest.
    Reference ref(*model, c.alpha, c.theta);
    const double fw = 2 * ref.fluxError(0) / (0.05 * 0.05);
    const double fo = 2 * ref.fluxError(1) / (0.1 * 0.1);
    const double fluxPart[] = {fw, -fw + fo, 0.0};
    std::string cumRow;
    for (int j = 0; j < 3; ++j) {
      const double cumPart = (*g)[j] - fluxPart[j];
      std::istringstream printed(
          tail.substr(std::string("\nGetGradient: drescum_cum_dth:\n").size()));
      double x = 0.0;
      for (int k = 0; k <= j; ++k) printed >> x;
      EXPECT_NEAR(x, cumPart, 1e-5 * std::max(1.0, std::fabs(cumPart))) << j;  // six digits
    }
  }
}

// At v = 0 with alpha 0 (the kink of v's forward and backward fluxes) the
// gradient is the mean of two sides; gradientOnKinkSides gives each side's,
// the gradient just beside the kink on that side, without a trace line at a
// point the chain has already computed, and leaves the sides as they were.
TEST_F(CumSimFunTest, OneSidedGradientsAtAKinkAreThoseBesideIt) {
  make(0, 0.0);
  auto copied = [](const Vector<double>& g) {
    std::vector<double> v;
    for (int j = 0; j < g.size(); ++j) v.push_back(g[j]);
    return v;
  };
  const std::vector<double> at{1.0, 0.0, 0.4};
  const std::vector<double> right = copied(*fun->getGradient(point({1.0, 1e-9, 0.4})));
  const std::vector<double> left = copied(*fun->getGradient(point({1.0, -1e-9, 0.4})));
  const std::vector<double> mean = copied(*fun->getGradient(point(at)));
  const int v = 2;  // u, ug, v, ...
  trace.str("");
  const std::vector<double> up = copied(fun->gradientOnKinkSides(point(at), {v}, {1}));
  const std::vector<double> down = copied(fun->gradientOnKinkSides(point(at), {v}, {-1}));
  EXPECT_EQ(trace.str(), "");
  EXPECT_GT(std::fabs(up[1] - down[1]), 1e-3);  // a kink indeed
  for (int j = 0; j < 3; ++j) {
    const double scale = std::max(1.0, std::fabs(up[j]) + std::fabs(down[j]));
    EXPECT_NEAR(up[j], right[j], 1e-6 * scale) << j;
    EXPECT_NEAR(down[j], left[j], 1e-6 * scale) << j;
    EXPECT_NEAR(mean[j], 0.5 * (up[j] + down[j]), 1e-12 * scale) << j;
  }
  EXPECT_EQ(copied(*fun->getGradient(point(at))), mean);
}

// The gradient is formed as ((dres/dc) (dc/dv)) D; the products as written,
// (dres/dc) ((dc/dv) D) with D = ((dv/dnetxch) (dnetxch/dx01)) (dx01/dtheta)
// in dense matrices, agree to rounding. On fit.flx and on a generated network
// with scaled groups.
TEST_F(CumSimFunTest, GradientAgreesWithTheDenseProducts) {
  fluxtest::NetGenOptions o;
  o.reactions = 40;
  o.reversibleShare = 0.3;
  o.cumomerMeasuredShare = 0.5;
  o.cumomersPerGroup = 4;
  o.labelledCoSubstrates = true;
  const std::string generated = fluxtest::generateNetwork(o).text();
  for (int network = 0; network < 2; ++network) {
    if (network == 0) {
      make(0, 0.01);
    } else {
      model = numtest::buildModelFromText(generated);
      log.reset(new LoggerHelper(kLogFile, -1, true, String(""), 0));
      fun.reset(
          new CumSimFun(static_cast<int>(model->fluxFreeDim()), *model, *log, 0, 0.01, trace));
    }
    const LaVectorDouble start = model->getFreeFluxes_of_FluxEqualConstrVect();
    std::vector<double> theta;
    for (int j = 0; j < start.size(); ++j) theta.push_back(start(j) * (1.0 + 0.01 * (j % 3)));
    Vector<double> g;
    g = *fun->getGradient(point(theta));

    NumericCumMeas& chain = fun->newCumNum();
    const LaGenMatDouble D =
        (chain.fluxForwBackJMatr() * chain.fluxNetXchJMatr()) * chain.fluxNetXch01JMatr();
    const LaGenMatDouble E = chain.cumFractJMatr_fluxForwBack() * D;
    const LaGenMatDouble expected =
        LaGenMatDouble(chain.residuum_fluxMeas_simFluxMeasJMatr()) * D +
        LaGenMatDouble(chain.residuum_cumMeas_simCumMeasJMatr_cum()) * E;
    ASSERT_EQ(g.size(), expected.size(1));
    ASSERT_GT(g.size(), network == 0 ? 2 : 10);
    double scale = 0.0;
    for (int j = 0; j < g.size(); ++j) scale = std::max(scale, std::fabs(expected(0, j)));
    for (int j = 0; j < g.size(); ++j)
      EXPECT_NEAR(g[j], expected(0, j), 1e-12 * scale) << "network " << network << ", " << j;
  }
}

TEST_F(CumSimFunTest, GradientOfAnUnchangedPointSolvesNothingAgain) {
  make(0, 0.01);
  eval(kStart);
  Vector<double> first = *fun->getGradient(point(kStart));
  trace.str("");
  const Vector<double>* second = fun->getGradient(point(kStart));
  EXPECT_EQ(trace.str().find("solving all stages"), std::string::npos);
  for (int j = 0; j < 3; ++j) EXPECT_EQ((*second)[j], first[j]);
}

TEST_F(CumSimFunTest, NewMeasuredValuesKeepTheBestValue) {
  make(0, 0.01);
  const double r1 = eval(kStart);
  const std::vector<double> w = {0.5, 0.25, 0.4, 0.1, 0.5, 1.2};
  fun->changeMeasVect(vec(w));
  EXPECT_EQ(fun->newCumNum().cumMeasVect().size(), 4);
  EXPECT_EQ(fun->newCumNum().cumMeasVect()(3), 0.1);
  EXPECT_EQ(fun->newCumNum().fluxMeasVect()(1), 1.2);

  Reference ref(*model, 0.01, kStart);
  ref.chain.changeCumMeas(ref.chain.cumMeasScaled(), ref.chain.cumMeasNotScaled(),
                          ref.chain.cumMeasCovMatrix(), vec({0.5, 0.25, 0.4, 0.1}));
  ref.chain.changeFluxMeas(ref.chain.fluxMeasMatrix(), ref.chain.fluxMeasCovMatrix(),
                           vec({0.5, 1.2}));
  const double r2 =
      ref.chain.residuum_cumMeas_simCumMeas() + ref.chain.residuum_fluxMeas_simFluxMeas();
  ASSERT_GT(r2, r1);
  EXPECT_EQ(eval(kStart), r2);
  EXPECT_EQ(scanText(), "");  // the best value r1 stands

  fun->resetBestMin();
  EXPECT_EQ(eval(kStart), r2);
  // The value column shows the model's measured value, the error the new one.
  const std::string scan = scanText();
  EXPECT_NE(scan.find("  C\t0.15\t" + num(ref.chain.simCumMeas()(3) - 0.1) + "\t0.01\t"),
            std::string::npos)
      << scan;
}

TEST_F(CumSimFunTest, IntegerModels) {
  make(0, 0.01);
  Model<long> m(3);
  m[0] = 2;
  m[1] = 1;
  m[2] = 0;
  trace.str("");
  const double r = fun->performance(m);
  EXPECT_EQ(trace.str().rfind("Model-Size: 3\n\nrealPerformance  ---", 0), 0u);
  Reference ref(*model, 0.01, {2.0, 1.0, 0.0});
  EXPECT_EQ(r, ref.r);
  EXPECT_EQ(fun->iterations(), 1);
  EXPECT_EQ(fun->getGradient(m), nullptr);
}

TEST_F(CumSimFunTest, Inverse) {
  make(0, 0.01);
  LaGenMatDouble A(2, 2);
  A(0, 0) = 2.0;
  A(0, 1) = 1.0;
  A(1, 0) = 1.0;
  A(1, 1) = 1.0;
  trace.str("");
  const LaGenMatDouble X = fun->inverse(A);
  EXPECT_EQ(trace.str(), "inverse\n");
  const double expected[2][2] = {{1.0, -1.0}, {-1.0, 2.0}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(X(i, j), expected[i][j], 1e-15);
  EXPECT_EQ(fun->inverse(LaGenMatDouble(0, 0)).size(0), 0);
  Vector<double> any(2);
  EXPECT_EQ(constraintFunktion(any), 1);
}

using CumSimFunDeathTest = CumSimFunTest;

TEST_F(CumSimFunDeathTest, Guards) {
  make(0, 0.01);
  EXPECT_DEATH(fun->changeMeasVect(vec({0.5, 0.25, 0.4, 0.1, 0.5})),
               fluxtest::literalRegex("w.size() == noOfCumMeas + noOfFluxMeas"));
  EXPECT_DEATH(fun->performance(point({1.0, 0.6})),
               fluxtest::literalRegex("m.modSize() >= noOfFreeFluxes"));
  EXPECT_DEATH(fun->getGradient(point({1.0})),
               fluxtest::literalRegex("m.modSize() >= noOfFreeFluxes"));
}

// A scan file that cannot be opened is found at the first evaluation, after
// its first trace line, with the logger's message and exit code 1.
TEST_F(CumSimFunDeathTest, AScanFileThatCannotBeOpenedEndsTheFirstEvaluation) {
  std::filesystem::create_directory(kScanFile);
  make(0, 0.01);
  EXPECT_EXIT(eval(kStart), testing::ExitedWithCode(1),
              "^Output File out\\.residuumscanner\\.txt is notaccessable!\n$");
}

}  // namespace
