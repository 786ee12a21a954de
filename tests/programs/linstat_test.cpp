// linstat as a whole program: the built binary on FTBL and FLX files in a
// fresh directory, with its result files, standard output and error, exit
// status. The covariances it reports are compared with those of a Jacobian
// made here by finite differences of the simulated measurements.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cumnumeric/numcummeas.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"
#include "tests/programs/programtext.h"

namespace {

using fluxtest::changed;
using fluxtest::from;
using fluxtest::readFile;
using fluxtest::runProgram;
using fluxtest::withoutTimings;

// scaled.flx: two labelled inputs meet in B through a reversible step that
// turns the carbon chain round; a branch from A; free fluxes g__NET, w__NET,
// v__XCH; one scaled group (B, three measurements), one single measurement
// (A) and the measured free flux w. Full rank.
std::string scaled() { return readFile(FLUX_TEST_DATA_DIR "/linstat/scaled.flx"); }
// direct.flx: one input split three ways; the free fluxes w__NET and z__NET
// are measured directly (deviations 0.05 and 0.1) and change no labelling.
std::string direct() { return readFile(FLUX_TEST_DATA_DIR "/linstat/direct.flx"); }
// split.ftbl: one input split into a measured free branch; B a scaled group
// of two, C a single measurement.
std::string split() { return readFile(FLUX_TEST_DATA_DIR "/linstat/split.ftbl"); }

// The numbers that follow the line heading in text, count of them.
std::vector<double> numbersAfter(const std::string& text, const std::string& heading, int count) {
  const std::string rest = from(text, heading);
  EXPECT_FALSE(rest.empty()) << heading;
  std::istringstream in(rest.substr(std::min(rest.size(), heading.size())));
  std::vector<double> values;
  for (double x; static_cast<int>(values.size()) < count && in >> x;) values.push_back(x);
  EXPECT_EQ(static_cast<int>(values.size()), count) << heading;
  return values;
}

// The lines "<name>\t<value>..." after heading up to the first line that
// does not hold a tab: name -> the numbers of the line.
std::vector<std::pair<std::string, std::vector<double>>> tableAfter(const std::string& text,
                                                                    const std::string& heading) {
  std::vector<std::pair<std::string, std::vector<double>>> rows;
  std::istringstream in(from(text, heading).substr(heading.size()));
  for (std::string line; std::getline(in, line) && line.find('\t') != std::string::npos;) {
    std::istringstream cells(line);
    std::string name;
    std::getline(cells, name, '\t');
    std::vector<double> values;
    for (std::string cell; std::getline(cells, cell, '\t');)
      values.push_back(std::atof(cell.c_str()));
    rows.push_back({name, values});
  }
  return rows;
}

// The log without the logger's prefix (": " before a handle's first line,
// two blanks before every further one).
std::string withoutLogPrefix(const std::string& log) {
  std::istringstream in(log);
  std::string text;
  for (std::string line; std::getline(in, line);)
    text += line.substr(std::min<size_t>(2, line.size())) + "\n";
  return text;
}

// Whether the headings occur in text in this order.
bool inOrder(const std::string& text, const std::vector<std::string>& headings) {
  size_t at = 0;
  for (const std::string& h : headings) {
    at = text.find(h, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "missing or out of order: " << h;
      return false;
    }
    at += h.size();
  }
  return true;
}

class LinstatTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun linstat(const std::vector<std::string>& args) {
    return runProgram(LINSTAT_PROGRAM, "linstat", args);
  }
};

const char* const kRep = "linstat.rep";
const char* const kLog = "out.estimate.txt";
const char* const kMatlab = "out.linstat_for_visualization.m";

std::string echo(const std::vector<std::string>& args) {
  return fluxtest::commandEcho("linstat", args);
}

const std::string kProblem =
    "\nPROBLEM:\n-------\n"
    "Your Model has fluxes, that are not idenfyable \n"
    "from the given measurements. Please check the given list above and\n"
    "set the first flux to a constrained or relate it to a better determined flux.\n\n";
const std::string kAdvice =
    "\nFor a trustworthy calculation of Deviation of Fluxes\n"
    " 'fix' following free fluxes (one after another if more than one):\n";
const std::string kSecondHeading =
    "To get better deviation you might even set these fluxes to const:\n";

TEST_F(LinstatTest, WithoutArgumentsPrintsTheUsageText) {
  const fluxtest::ProgramRun run = linstat({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "linstat  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
            "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-r Ref-Flx-filename] "
            "[-s stopFlag] [-a alpha]\n"
            "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n"
            "   -flx\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).\n"
            "   -oflx Output-FLX-Filename\t\tFilename of FLX-file converted from FTBL-input. "
            "(default: Network-Model-Filename.flx\n"
            "   -olog Output-Log-Filename\t\tFilename of LOG-file of labelsim containing results. "
            "(default: Network-Model-Filename.log\n"
            "   -odebug Output-Debug-Filename\tFilename of DEBUG-file containing debugging "
            "infromation (errors,...). (default: Network-Model-Filename.debug\n"
            "   -r Ref-Flx-filename\t\t\tReference-FLX-File-name without .flx suffix for Group "
            "Scales.\n"
            "   -s stopFlag\t\t\t\tStop if System is rang deficient (1=on (default), 0=try it "
            "anyway).\n"
            "   -a alpha\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.\n"
            "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(files().empty());
}

TEST_F(LinstatTest, OptionErrorsPrintTheMarkedCommandLineAndExitWith1) {
  write("net.flx", scaled());
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"net.flx", "-s", "on"},
       "ERROR: linstat net.flx -s on \n"
       "                          ^^ invalid -s stopFlag argument\n"},
      {{"net.flx", "-r"},
       "ERROR: linstat net.flx -r \n"
       "                          ^ -r Ref-Flx-filename argument expected\n"},
      {{"net.flx", "-r", "a", "-r", "b"},
       "ERROR: linstat net.flx -r a -r b \n"
       "                            ^^ repeat tag\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = linstat(c.args);
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(files(), std::set<std::string>{"net.flx"});
}

// The FTBL road to the end, and every result file of a full run.
TEST_F(LinstatTest, AFullRunWritesItsFiles) {
  write("split.ftbl", split());
  const mode_t oldMask = ::umask(002);
  const fluxtest::ProgramRun run = linstat({"split.ftbl"});
  ::umask(oldMask);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  // The model writes the MATLAB file of its equality system too.
  EXPECT_EQ(files(),
            (std::set<std::string>{"split.ftbl", "split.ftbl.flx", "split.ftbl.rep",
                                   "split.ftbl.fdb", kRep, kLog, kMatlab, "feqm_whole.m"}));
  for (const char* name :
       {"split.ftbl.flx", "split.ftbl.rep", "split.ftbl.fdb", kRep, kLog, kMatlab}) {
    EXPECT_EQ(fluxtest::fileMode(name), 0664) << name;
  }
  const std::string head = echo({"split.ftbl"}) + "Library fdbdata - Version 1.0 ";
  EXPECT_EQ(run.out.compare(0, head.size(), head), 0) << run.out.substr(0, 300);
  ASSERT_GE(run.out.size(), 9u);
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");

  // Parameters: w__NET and the scale of group 0 (B); the labelling does not
  // depend on w, so w is known from its measurement alone (deviation 0.05),
  // the scale from the two B measurements (0.6 simulated for the first).
  EXPECT_NE(run.out.find(kAdvice + kSecondHeading +
                         "  w__NET\n"
                         "  (MeasGroup 0 is weak determined.)\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("\nSQRT(Diagonal-Elemente der Covarianzmatrix):\n"
                         "w__NET\t0.05\n"
                         "Scaling_Factor_Group 1\t0.0166667\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("Flux deviations:\n\tFlux\tnet\txch\n"
                         "upt\t0\t0\nv\t0.05\t0\nw\t0.05\t0\noutb\t0.05\t0\noutc\t0.05\t0\n"),
            std::string::npos);

  EXPECT_EQ(readFile(kRep), "detInvCovMatr\n1.44e+06\n");
  // Rows: B (scaled, two), C, the flux measurement of w; only the free-flux
  // column in %X; the cumomer names up to their "$", counted per metabolite.
  EXPECT_EQ(readFile(kMatlab),
            "%X\n0\n0\n0\n1\n\n"
            "%S\n0.0001  \n0.0001  \n0.0004  \n0.0025  \n\n"
            "%y\n0.6  \n0.02  \n0.55  \n0.3  \n\n"
            "%MessNamen\nB:#1\nB:#2\nC:#1\nw\n\n"
            "%a\n0.3  \n\n"
            "%ParaNamen\nw_{NET}\n\n");

  const std::string log = readFile(kLog);
  EXPECT_EQ(log.substr(0, 2), ": ");
  const std::string text = withoutLogPrefix(log);
  const std::string logHead =
      "Relevant information given by estimated statistics.\n"
      "---------------------------------------------------\n\n"
      "noOfFreeFluxes: 1\n";
  EXPECT_EQ(text.substr(0, logHead.size()), logHead);
  EXPECT_TRUE(inOrder(text, {"noOfFreeFluxes: 1\nnoOfCumMeas: 3\nnoOfFluxMeas: 1\n\n",
                             "svd_D (reciprocal length of principal axis):\n60  \n20  \n\n",
                             "svd_V (direction of the principal axis):\n", kAdvice + kSecondHeading,
                             "Inverse covariance matrix:\n400  0  \n0  3600  \n\n",
                             "Determinante of inverse covariance matrix:\n1.44e+06\n\n",
                             "Covarinace matrix of Fluxes (net, xch[0,1]):\n",
                             "Fluxes:\nFlux\tnet\txch[0,1]\nupt\t1\t0\nv\t0.7\t0\nw\t0.3\t0\n",
                             "Fluxes:\nFlux\tforward\tbackward\nupt\t1\t0\nv\t0.7\t0\n",
                             "Flux deviations:\nFluxes\tnet\txch[0,1]\nupt\t0\t0\nv\t0.05\t0\n",
                             "Covariance Matrix of Fluxes (net,xch[01]):\n",
                             "Fluxes:\nFlux\t\tnet +- deviations\t\txch[0,1] +- deviations\n"
                             "upt\t\t1+-0\t\t0+-0\nv\t\t0.7+-0.05\t\t0+-0\n"}));
  EXPECT_EQ(text.find(kProblem), std::string::npos);
}

// The linearisation made here: the simulated measurements of the chain at
// free fluxes and group scales moved by +-h, the scales held fixed at their
// fitted values.
struct FiniteDifferences {
  int n = 0;                      // free fluxes
  LaGenMatDouble S;               // measurements by (free fluxes, scales)
  LaGenMatDouble J01;             // net and xch01 fluxes by free fluxes
  std::vector<double> variances;  // of the measurements
};

FiniteDifferences finiteDifferences(const std::string& file) {
  FiniteDifferences fd;
  FLXError err;
  const FLXReader reader(String(file.c_str()));
  FLXData flx(reader.read(), err);
  MMFdbData model;
  model.parse(flx, err);
  EXPECT_TRUE(!err) << fluxtest::str(err.errorText());
  NumericCumMeas chain(model, std::cout);
  const LaVectorDouble scales = chain.groupScales();
  chain.fixGroupScales(scales);
  const LaVectorDouble theta = chain.theta();
  fd.n = theta.size();
  const int P = scales.size();
  const int mc = chain.cumMeasVect().size(), mf = chain.fluxMeasVect().size();
  for (int i = 0; i < mc; ++i) fd.variances.push_back(chain.cumMeasCovMatrix()(i, i));
  for (int i = 0; i < mf; ++i) fd.variances.push_back(chain.fluxMeasCovMatrix()(i, i));
  const int N2 = chain.fluxNetXch01Vect().size();
  fd.S.resize(mc + mf, fd.n + P);
  fd.J01.resize(N2, fd.n);

  const double h = 1e-6;
  auto at = [&](const LaVectorDouble& t, const LaVectorDouble& s, std::vector<double>& meas,
                std::vector<double>& fluxes) {
    chain.changeTheta(t, err);
    chain.fixGroupScales(s);
    meas.clear();
    fluxes.clear();
    for (int i = 0; i < mc; ++i) meas.push_back(chain.simCumMeas()(i));
    for (int i = 0; i < mf; ++i) meas.push_back(chain.simFluxMeas()(i));
    for (int i = 0; i < N2; ++i) fluxes.push_back(chain.fluxNetXch01Vect()(i));
  };
  std::vector<double> mPlus, mMinus, fPlus, fMinus;
  for (int k = 0; k < fd.n + P; ++k) {
    LaVectorDouble tPlus = theta, tMinus = theta, sPlus = scales, sMinus = scales;
    if (k < fd.n) {
      tPlus(k) += h;
      tMinus(k) -= h;
    } else {
      sPlus(k - fd.n) += h;
      sMinus(k - fd.n) -= h;
    }
    at(tPlus, sPlus, mPlus, fPlus);
    at(tMinus, sMinus, mMinus, fMinus);
    for (int i = 0; i < mc + mf; ++i) fd.S(i, k) = (mPlus[i] - mMinus[i]) / (2 * h);
    if (k < fd.n)
      for (int i = 0; i < N2; ++i) fd.J01(i, k) = (fPlus[i] - fMinus[i]) / (2 * h);
  }
  EXPECT_TRUE(!err) << fluxtest::str(err.errorText());
  return fd;
}

// The inverse and the determinant of a small square matrix by Gauss-Jordan
// elimination with partial pivoting.
double invert(std::vector<std::vector<double>>& a) {
  const size_t p = a.size();
  std::vector<std::vector<double>> inv(p, std::vector<double>(p, 0.0));
  for (size_t i = 0; i < p; ++i) inv[i][i] = 1.0;
  double det = 1.0;
  for (size_t c = 0; c < p; ++c) {
    size_t pivot = c;
    for (size_t r = c + 1; r < p; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(inv[c], inv[pivot]);
    if (pivot != c) det = -det;
    const double d = a[c][c];
    det *= d;
    for (size_t j = 0; j < p; ++j) {
      a[c][j] /= d;
      inv[c][j] /= d;
    }
    for (size_t r = 0; r < p; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (size_t j = 0; j < p; ++j) {
        a[r][j] -= f * a[c][j];
        inv[r][j] -= f * inv[c][j];
      }
    }
  }
  a = inv;
  return det;
}

TEST_F(LinstatTest, CovariancesAgreeWithAFiniteDifferenceJacobian) {
  write("net.flx", scaled());
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  const FiniteDifferences fd = finiteDifferences("net.flx");
  const int n = fd.n, m = fd.S.size(0), p = fd.S.size(1);
  ASSERT_EQ(n, 3);
  ASSERT_EQ(p, 4);
  ASSERT_EQ(m, 5);

  // %X: the free-flux columns of the system matrix.
  const std::string matlab = readFile(kMatlab);
  const std::vector<double> X = numbersAfter(matlab, "%X\n", m * n);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      EXPECT_NEAR(X[i * n + j], fd.S(i, j), 1e-5 * std::fabs(fd.S(i, j)) + 1e-8) << i << "," << j;

  // The Fisher matrix, its determinant and inverse.
  std::vector<std::vector<double>> F(p, std::vector<double>(p, 0.0));
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b)
      for (int i = 0; i < m; ++i) F[a][b] += fd.S(i, a) * fd.S(i, b) / fd.variances[i];
  std::vector<std::vector<double>> C = F;
  const double det = invert(C);

  const std::vector<double> printedF =
      numbersAfter(run.out, "\nInverse Covarianz Matrix:\n", p * p);
  const std::vector<double> printedC = numbersAfter(run.out, "\nCovarianz Matrix:\n", p * p);
  for (int a = 0; a < p; ++a) {
    for (int b = 0; b < p; ++b) {
      EXPECT_NEAR(printedF[a * p + b], F[a][b], 2e-5 * std::sqrt(F[a][a] * F[b][b])) << a << b;
      EXPECT_NEAR(printedC[a * p + b], C[a][b], 2e-5 * std::sqrt(C[a][a] * C[b][b])) << a << b;
    }
  }
  EXPECT_NEAR(numbersAfter(run.out, "\nDeterminante Inverse Covarianz Matrix:\n", 1)[0],
              std::fabs(det), 1e-4 * std::fabs(det));
  const std::vector<double> rep = numbersAfter(readFile(kRep), "detInvCovMatr\n", 1);
  EXPECT_NEAR(rep[0], std::fabs(det), 1e-4 * std::fabs(det));

  // Standard deviations of the parameters, the measured free flux w about
  // its measurement deviation.
  const auto sd = tableAfter(run.out, "\nSQRT(Diagonal-Elemente der Covarianzmatrix):\n");
  ASSERT_EQ(sd.size(), 4u);
  const char* names[] = {"g__NET", "w__NET", "v__XCH", "Scaling_Factor_Group 1"};
  for (int a = 0; a < p; ++a) {
    EXPECT_EQ(sd[a].first, names[a]);
    EXPECT_NEAR(sd[a].second.at(0), std::sqrt(C[a][a]), 1e-5 * std::sqrt(C[a][a]));
  }
  EXPECT_NEAR(sd[1].second.at(0), 0.05, 1e-6);

  // The deviations of net and exchange fluxes: J01 C11 J01'.
  const int N = fd.J01.size(0) / 2;
  const auto dev = tableAfter(run.out, "Flux deviations:\n\tFlux\tnet\txch\n");
  ASSERT_EQ(static_cast<int>(dev.size()), N);
  for (int f = 0; f < N; ++f) {
    for (int part = 0; part < 2; ++part) {
      const int row = part * N + f;
      double e = 0.0;
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) e += fd.J01(row, a) * C[a][b] * fd.J01(row, b);
      EXPECT_NEAR(dev[f].second.at(part), std::sqrt(e), 1e-5 * std::sqrt(e) + 1e-9)
          << dev[f].first << " " << part;
    }
  }
  EXPECT_EQ(dev[1].first, "v");
  EXPECT_GT(dev[1].second.at(1), 0.0);  // the free exchange flux of v
}

TEST_F(LinstatTest, DirectlyMeasuredFreeFluxesKeepTheirMeasurementDeviations) {
  write("net.flx", direct());
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  ASSERT_EQ(run.status, 0) << run.out;
  // No scaled group: no scale factor among the parameters.
  EXPECT_NE(run.out.find("\nSQRT(Diagonal-Elemente der Covarianzmatrix):\n"
                         "w__NET\t0.05\n"
                         "z__NET\t0.1\n"
                         "Covariance Matrix of Fluxes (net,xch[01]):\n"),
            std::string::npos);
  // v = 1 - w - z: both deviations add up.
  EXPECT_NE(run.out.find("Flux deviations:\n\tFlux\tnet\txch\n"
                         "upt\t0\t0\nv\t0.111803\t0\nw\t0.05\t0\nz\t0.1\t0\n"),
            std::string::npos);
  EXPECT_EQ(run.out.find("Scaling_Factor_Group"), std::string::npos);
}

TEST_F(LinstatTest, ARankDeficientSystemStopsUnlessToldToGoOn) {
  // z measured with a deviation of 1e9: its weighted singular value 1e-9
  // lies below the tolerance sqrt(20 * 1e-15).
  write("net.flx", changed(direct(), "mz := z = 0.1 +- 0.1", "mz := z = 0.1 +- 1e9"));
  const std::string advice = kAdvice + "  z__NET\n" + kSecondHeading + "  w__NET\n" + kProblem;

  fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\nrank(dMeas_(dtheta)):1\n"), std::string::npos);
  EXPECT_NE(run.out.find("\nsvd(dWeigtedSystemMatrix_(dtheta)):\n20  \n1e-09  \n"),
            std::string::npos);
  ASSERT_GE(run.out.size(), advice.size());
  EXPECT_EQ(run.out.substr(run.out.size() - advice.size()), advice);
  // The files keep what was written before the stop.
  EXPECT_EQ(readFile(kRep), "");
  EXPECT_EQ(from(readFile(kMatlab), "%MessNamen\n"), "%MessNamen\n#2\n\n\n\n");
  const std::string log = withoutLogPrefix(readFile(kLog));
  ASSERT_GE(log.size(), advice.size());
  EXPECT_EQ(log.substr(log.size() - advice.size()), advice);

  run = linstat({"net.flx", "-flx", "-s", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(advice), std::string::npos);
  EXPECT_NE(run.out.find("\nSQRT(Diagonal-Elemente der Covarianzmatrix):\n"
                         "w__NET\t0.05\n"
                         "z__NET\t1e+09\n"),
            std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");
  EXPECT_EQ(readFile(kRep), "detInvCovMatr\n4e-16\n");
  EXPECT_NE(readFile(kMatlab).find("%a\n0.3  \n0.1  \n\n%ParaNamen\nw_{NET}\nz_{NET}\n\n"),
            std::string::npos);
}

// The value printed after heading (one line), as text.
std::string lineAfter(const std::string& text, const std::string& heading) {
  const std::string rest = from(text, heading);
  if (rest.empty()) return "(missing: " + heading + ")";
  const std::string after = rest.substr(heading.size());
  return after.substr(0, after.find('\n'));
}

TEST_F(LinstatTest, AReferenceModelGivesTheGroupScales) {
  // The reference measures B differently: its fitted scale differs from the
  // model's.
  write("net.flx", scaled());
  write("ref.flx", changed(changed(scaled(), "b1 := #1 = 0.45", "b1 := #1 = 0.6"),
                           "b12 := #12 = 0.3", "b12 := #12 = 0.4"));
  const fluxtest::ProgramRun own = linstat({"net.flx", "-flx"});
  const std::string ownX = from(readFile(kMatlab), "%X\n");
  const fluxtest::ProgramRun ref = linstat({"ref.flx", "-flx"});
  ASSERT_EQ(own.status, 0);
  ASSERT_EQ(ref.status, 0);
  const std::string refScale = lineAfter(ref.out, "\nUsed GroupScales:\n");
  EXPECT_NE(refScale, lineAfter(own.out, "\nUsed GroupScales:\n"));

  const std::vector<std::string> args{"net.flx", "-flx", "-r", "ref"};
  const fluxtest::ProgramRun run = linstat(args);
  ASSERT_EQ(run.status, 0) << run.out;
  // The first line after the echo: the code of 'r' and the file read.
  const std::string head = echo(args) + "114RefFLX: |ref.flx|\n";
  EXPECT_EQ(run.out.substr(0, head.size()), head);
  EXPECT_EQ(lineAfter(run.out, "\nFixed Group Scales to:\n"), refScale);
  EXPECT_EQ(lineAfter(run.out, "\nUsed GroupScales:\n"), refScale);
  // The scale enters the system matrix: the B rows differ from the model's
  // own run.
  EXPECT_NE(from(readFile(kMatlab), "%X\n"), ownX);
}

TEST_F(LinstatTest, AReferenceWithoutScaledGroupsChangesNothing) {
  // The three B measurements as three groups of one: no scaled group.
  std::string single = changed(
      scaled(), "gb := { b1 := #1 = 0.45 +- 0.02 ; b2 := #2 = 0.5 +- 0.02 ;",
      "gb1 := { b1 := #1 = 0.45 +- 0.02 ; }; gb2 := { b2 := #2 = 0.5 +- 0.02 ; }; gb3 := {");
  write("single.flx", single);
  for (const bool alphaSetToOne : {false, true}) {
    const std::string model = alphaSetToOne ? changed(scaled(), "OPTIONS := { };",
                                                      "OPTIONS := { ALPHA_SET_TO_ONE = 1 ; };")
                                            : scaled();
    write("net.flx", model);
    const fluxtest::ProgramRun plain = linstat({"net.flx", "-flx"});
    const std::string matlab = readFile(kMatlab), log = readFile(kLog), rep = readFile(kRep);
    const fluxtest::ProgramRun run = linstat({"net.flx", "-flx", "-r", "single"});
    EXPECT_EQ(run.status, plain.status);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("RefFLX: |single.flx|\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Fixed Group Scales to:"), std::string::npos);
    // From the version line on everything is the same (but for the times
    // the simulation takes).
    const std::string version = "Library fdbdata - Version 1.0 ";
    EXPECT_EQ(withoutTimings(from(run.out, version)), withoutTimings(from(plain.out, version)));
    EXPECT_EQ(readFile(kMatlab), matlab);
    EXPECT_EQ(readFile(kLog), log);
    EXPECT_EQ(readFile(kRep), rep);
    // The model's option ALPHA_SET_TO_ONE fixes the scales to 1.
    if (alphaSetToOne) {
      EXPECT_NE(run.out.find("\nFixed Group Scales to 1.0\n"), std::string::npos);
      EXPECT_EQ(lineAfter(run.out, "\nUsed GroupScales:\n"), "1  ");
    } else {
      EXPECT_EQ(run.out.find("Fixed Group Scales to 1.0"), std::string::npos);
    }
  }
}

TEST_F(LinstatTest, ReferenceErrorsExitWith2) {
  write("net.flx", scaled());
  // Two scaled groups where the model has one.
  write("two.flx", changed(scaled(), "ga := { a2 := #2 = 0.1 +- 0.02 ; }",
                           "ga := { a2 := #2 = 0.1 +- 0.02 ; a1 := #1 = 0.5 +- 0.02 ; }"));
  write("zero.flx", changed(scaled(), "b2 := #2 = 0.5 +- 0.02", "b2 := #2 = 0.5"));
  write("huge.flx", changed(scaled(), "b2 := #2 = 0.5 +- 0.02", "b2 := #2 = 0.5 +- 1e300"));
  write("bad.flx", "{ PROJECT := { };");
  const std::set<std::string> inputs{"net.flx", "two.flx", "zero.flx", "huge.flx", "bad.flx"};
  struct Case {
    const char* ref;
    const char* expected;  // the end of standard output
  } cases[] = {
      // A reference that cannot be read or built stops before the model is
      // read: nothing is written.
      {"missing",
       "109RefFLX: |missing.flx|\nError by opening file 'missing.flx'!\n\n"
       "GENERAL: '{' missing\n"},
      {"bad", "98RefFLX: |bad.flx|\nGENERAL: 'EQUATIONS' missing\n"},
      {"zero",
       "Reference model: the measurement 'B:b2' has the variance 0; every measurement needs a "
       "deviation above 0.\n"},
      {"huge",
       "Reference model: the measurement 'B:b2' has the deviation 1e+300, too large to weight "
       "it: its variance is not a finite number.\n"},
      // The numbers of scaled groups are compared once the model is built.
      {"two",
       "The reference model has 2 scaled measurement groups, the model 1: the reference group "
       "scales cannot be used.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = linstat({"net.flx", "-flx", "-r", c.ref});
    EXPECT_EQ(run.status, 2) << c.ref;
    EXPECT_EQ(run.err, "");
    const std::string end(c.expected);
    ASSERT_GE(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    // The reference model, once built, writes the MATLAB file of its
    // equality system.
    std::set<std::string> expected = inputs;
    if (std::string(c.ref) == "zero" || std::string(c.ref) == "huge")
      expected.insert("feqm_whole.m");
    if (std::string(c.ref) != "two") {
      EXPECT_EQ(files(), expected) << c.ref;
    }
  }
}

// The reference file of -r is an input of the run as the model file is, and
// every name of the run is judged before anything is written: those of the
// reference model's MATLAB files too, which its build writes before the
// model file is read ("feqm_whole.m" always, the others under its MATLAB
// option).
TEST_F(LinstatTest, TheReferenceFileIsAnInputAndEveryNameIsJudgedBeforeAnyIsWritten) {
  const std::string matlab =
      changed(scaled(), "OPTIONS := { };", "OPTIONS := { MATLAB_FOR_FLUX_EQ_CONSTR_MATR = 1 ; };");
  write("ref.flx", scaled());
  write("mref.flx", matlab);
  write("other.ftbl", split());
  write("feqm_whole.m", scaled());
  write("feqm_stoch.m", scaled());
  const std::set<std::string> inputs = files();
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"other.ftbl", "-r", "ref", "-oflx", "ref.flx"},
       "linstat: output file 'ref.flx' is the input file 'ref.flx'; nothing is written.\n"},
      {{"other.ftbl", "-r", "ref", "-oflx", "./ref.flx"},
       "linstat: output file './ref.flx' is the input file 'ref.flx'; nothing is written.\n"},
      {{"feqm_whole.m", "-flx", "-r", "ref"},
       "linstat: output file 'feqm_whole.m' is the input file 'feqm_whole.m'; nothing is "
       "written.\n"},
      // The reference's MATLAB option: its build writes feqm_stoch.m.
      {{"feqm_stoch.m", "-flx", "-r", "mref"},
       "linstat: output file 'feqm_stoch.m' is the input file 'feqm_stoch.m'; nothing is "
       "written.\n"},
      {{"other.ftbl", "-r", "mref", "-oflx", "feqm_netequ.m"},
       "linstat: output files 'feqm_netequ.m' and 'feqm_netequ.m' are the same file; nothing is "
       "written.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = linstat(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, echo(c.args));
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(files(), inputs) << c.err;
  }
  for (const std::string name : {"ref.flx", "feqm_whole.m", "feqm_stoch.m"})
    EXPECT_EQ(readFile(name), scaled()) << name;

  // Without the option the reference writes feqm_whole.m alone: a model
  // file named feqm_stoch.m is no output of the run.
  const fluxtest::ProgramRun run = linstat({"feqm_stoch.m", "-flx", "-r", "ref"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("feqm_stoch.m"), scaled());
  EXPECT_NE(readFile("feqm_whole.m"), scaled());
}

// A negative deviation weighs as its size: the variance is its square.
TEST_F(LinstatTest, ANegativeDeviationWeighsAsItsSize) {
  write("net.flx", direct());
  const fluxtest::ProgramRun plain = linstat({"net.flx", "-flx"});
  ASSERT_EQ(plain.status, 0);
  const std::string matlab = readFile(kMatlab), log = readFile(kLog), rep = readFile(kRep);
  write("net.flx", changed(direct(), "mw := w = 0.3 +- 0.05", "mw := w = 0.3 +- -0.05"));
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string version = "Library fdbdata - Version 1.0 ";
  EXPECT_EQ(withoutTimings(from(run.out, version)), withoutTimings(from(plain.out, version)));
  EXPECT_NE(run.out.find("\nw__NET\t0.05\n"), std::string::npos);
  EXPECT_EQ(readFile(kMatlab), matlab);
  EXPECT_EQ(readFile(kLog), log);
  EXPECT_EQ(readFile(kRep), rep);
}

TEST_F(LinstatTest, ModelsTheStatisticsCannotTakeExitWith2) {
  struct Case {
    std::string model;
    const char* expected;
  } cases[] = {
      {changed(scaled(), "b2 := #2 = 0.5 +- 0.02", "b2 := #2 = 0.5"),
       "\nthe measurement 'B:b2' has the variance 0; every measurement needs a deviation above "
       "0.\n"},
      {changed(direct(), "mw := w = 0.3 +- 0.05", "mw := w = 0.3 +- 0"),
       "\nthe measurement 'mw' has the variance 0; every measurement needs a deviation above 0.\n"},
      {changed(direct(), "mw := w = 0.3 +- 0.05", "mw := w = 0.3 +- -1e-200"),
       "\nthe measurement 'mw' has the deviation -1e-200, too small to weight it: the inverse of "
       "its variance is not a finite number.\n"},
      {changed(direct(), "mw := w = 0.3 +- 0.05", "mw := w = 0.3 +- 1e-160"),
       "\nthe measurement 'mw' has the deviation 1e-160, too small to weight it: the inverse of "
       "its variance is not a finite number.\n"},
      {changed(direct(), "mw := w = 0.3 +- 0.05", "mw := w = 0.3 +- 1e200"),
       "\nthe measurement 'mw' has the deviation 1e+200, too large to weight it: its variance is "
       "not a finite number.\n"},
      {changed(scaled(), "b2 := #2 = 0.5 +- 0.02", "b2 := #2 = 0.5 +- -1.5e154"),
       "\nthe measurement 'B:b2' has the deviation -1.5e+154, too large to weight it: its "
       "variance is not a finite number.\n"},
      {changed(changed(direct(), "FREE := { w__NET := w = 0.3 ; z__NET := z = 0.1 ; };",
                       "FREE := { };"),
               "CONSTRAINTS := { cu := upt = 1 ; };",
               "CONSTRAINTS := { cu := upt = 1 ; cw := w = 0.3 ; cz := z = 0.1 ; };"),
       "\nThe model has no free flux and no scaled measurement group: there is no parameter to "
       "analyse.\n"},
  };
  for (const Case& c : cases) {
    write("net.flx", c.model);
    const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
    EXPECT_EQ(run.status, 2) << c.expected;
    EXPECT_EQ(run.err, "");
    const std::string end(c.expected);
    ASSERT_GE(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    // Nothing of the statistics was written but the log's head.
    EXPECT_EQ(readFile(kMatlab), "");
    EXPECT_EQ(readFile(kRep), "");
    EXPECT_EQ(withoutLogPrefix(readFile(kLog)),
              "Relevant information given by estimated statistics.\n"
              "---------------------------------------------------\n\n");
  }
}

// feed.ftbl (tests/data/labelsim) with A unlabelled: the scale of the group
// of C is not determined; with no flux into the cycle of D and E its
// labelling is not. Each ends the run with exit status 2, a line that says
// why and the diagnostic of the solve.
TEST_F(LinstatTest, SingularSystemsAreSaidInWordsBeforeTheDiagnostic) {
  const std::string feed = readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl");
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {changed(feed, "\tA_ext\t#10\t1", "\tA_ext\t#00\t1"),
       "\nThe scale of the measurement group 'C:1' is not determined: every value simulated for "
       "the group is 0 at this point.\ndgetrs in solve: Argument -1 had an illeagel value!\n"},
      {changed(feed, "\t\tfeed\tF\t5\n", "\t\tfeed\tF\t0\n"),
       "\nSingular stage 1 of the cumomer balances: no flux passes into the metabolites D, E from "
       "the rest of the network at this point (cumomers D#x1, D#1x, E#x1, E#1x), so their "
       "labelling is not determined.\ndgetrs in solve: Argument -8 had an illeagel value!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = linstat({"net.ftbl"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.expected), std::string::npos);
    EXPECT_EQ(run.out.find("NO ERROR"), std::string::npos);
  }
}

// The statistics log on a full device is said when the numerics end the run
// (the unlabelled substrate of the test above, exit status 2): its head was
// written before.
TEST_F(LinstatTest, TheLogOnAFullDeviceIsSaidWhenTheNumericsEndTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("net.ftbl", changed(readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl"), "\tA_ext\t#10\t1",
                            "\tA_ext\t#00\t1"));
  std::filesystem::create_symlink("/dev/full", kLog);
  const fluxtest::ProgramRun run = linstat({"net.ftbl"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "linstat: cannot write file 'out.estimate.txt': No space left on device\n");
  EXPECT_NE(run.out.find("\ndgetrs in solve: Argument -1 had an illeagel value!\n"),
            std::string::npos);
}

TEST_F(LinstatTest, FLXAndModelErrorsExitWith2AndLeaveTheResultFilesEmpty) {
  struct Case {
    std::string model;
    const char* error;
    bool flxDump;  // the FLX text parsed, so its dump is written
  } cases[] = {
      {"{ PROJECT := { };", "GENERAL: 'EQUATIONS' missing\n", false},
      {changed(scaled(), "mw := w = 0.3", "mw := nowhere = 0.3"),
       "NETFLUXES.MEASUREMENTS.mw: nowhere is an undefined Flux.\n", true},
  };
  for (const Case& c : cases) {
    write("net.flx", c.model);
    const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
    EXPECT_EQ(run.status, 2) << c.error;
    const std::string end(c.error);
    ASSERT_GE(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    EXPECT_EQ(run.out.find("cumInput:"), std::string::npos);
    EXPECT_EQ(files(), (std::set<std::string>{"net.flx", "net.flx.rep", "net.flx.fdb", kRep, kLog,
                                              kMatlab}));
    EXPECT_EQ(readFile("net.flx.rep").empty(), !c.flxDump);
    for (const char* name : {"net.flx.fdb", kRep, kLog, kMatlab})
      EXPECT_EQ(readFile(name), "") << name;
  }
}

TEST_F(LinstatTest, ResultFilesThatCannotBeWrittenCostOneLineAndTheRunGoesOn) {
  write("net.flx", direct());
  for (const char* name : {kRep, kLog, kMatlab}) std::filesystem::create_directory(name);
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "linstat: cannot write file 'linstat.rep': Is a directory\n"
            "linstat: cannot write file 'out.estimate.txt': Is a directory\n"
            "linstat: cannot write file 'out.linstat_for_visualization.m': Is a directory\n");
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");
}

// A measured value near the end of the range of the numbers makes the scale
// of group B so large that the weighted system matrix (1e306: inf times 0 in
// the product with the scale) or the Fisher matrix (3e299: its squares) is
// not finite; the run ends before their singular values are taken.
TEST_F(LinstatTest, AMatrixThatIsNotFiniteEndsTheRunWith2) {
  struct Case {
    const char* value;
    std::vector<std::string> stop;
    const char* expected;  // the end of standard output
  } cases[] = {
      {"1e306",
       {},
       "\nThe weighted system matrix holds nan at the measurement 'B:b1' and the parameter "
       "'g__NET': it is not finite and cannot be analysed.\n"},
      {"1e306",
       {"-s", "0"},
       "\nThe weighted system matrix holds nan at the measurement 'B:b1' and the parameter "
       "'g__NET': it is not finite and cannot be analysed.\n"},
      {"3e299",
       {"-s", "0"},
       "\nThe Fisher matrix holds inf at the parameter 'g__NET' and the parameter 'g__NET': it "
       "is not finite and cannot be analysed.\n"},
  };
  for (const Case& c : cases) {
    write("net.flx", changed(scaled(), "b1 := #1 = 0.45", std::string("b1 := #1 = ") + c.value));
    std::vector<std::string> args{"net.flx", "-flx"};
    args.insert(args.end(), c.stop.begin(), c.stop.end());
    const fluxtest::ProgramRun run = linstat(args);
    EXPECT_EQ(run.status, 2) << c.value;
    EXPECT_EQ(run.err, "");
    const std::string end(c.expected);
    ASSERT_GE(run.out.size(), end.size());
    EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    EXPECT_EQ(run.out.find("Det:"), std::string::npos);
    EXPECT_EQ(readFile(kRep), "");
  }
}

// Label measurements with deviations of 1e154 make the Fisher matrix nearly 0
// in three directions: its inverse overflows, and with -s 0 the run goes on to
// deviations that are not a number, named on standard error.
TEST_F(LinstatTest, DeviationsThatAreNotANumberAreNamed) {
  std::string model = scaled();
  for (const char* d : {"0.02 ;", "0.01 ;"})
    while (model.find(std::string("+- ") + d) != std::string::npos)
      model = changed(model, std::string("+- ") + d, std::string("+- 1e154 ;"));
  write("net.flx", model);
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx", "-s", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");
  EXPECT_NE(run.out.find("\nSQRT(Diagonal-Elemente der Covarianzmatrix):\ng__NET\t-nan\n"
                         "w__NET\t0.05\n"),
            std::string::npos);
  EXPECT_EQ(run.err,
            "linstat: the deviation is not a number for the parameters g__NET and for the fluxes "
            "upt (net), upt (xch), v (net), v (xch), g (net), g (xch), w (net), w (xch), out "
            "(net), out (xch), outc (net), outc (xch); the Fisher matrix is singular or nearly "
            "so.\n");
  EXPECT_EQ(readFile(kRep).substr(0, 14), "detInvCovMatr\n");
}

// A result file on a full device: every one is reported, the log too.
TEST_F(LinstatTest, ResultFilesOnAFullDeviceAreReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("net.flx", direct());
  for (const char* name : {kRep, kLog, kMatlab}) std::filesystem::create_symlink("/dev/full", name);
  const fluxtest::ProgramRun run = linstat({"net.flx", "-flx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "linstat: cannot write file 'linstat.rep': No space left on device\n"
            "linstat: cannot write file 'out.estimate.txt': No space left on device\n"
            "linstat: cannot write file 'out.linstat_for_visualization.m': No space left on "
            "device\n");
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");
}

TEST_F(LinstatTest, RefusesAResultFileNamedLikeTheModelFile) {
  write(kRep, direct());
  const fluxtest::ProgramRun run = linstat({kRep, "-flx"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, echo({kRep, "-flx"}));
  EXPECT_EQ(run.err,
            "linstat: output file 'linstat.rep' is the input file 'linstat.rep'; nothing is "
            "written.\n");
  EXPECT_EQ(readFile(kRep), direct());
  EXPECT_EQ(files(), std::set<std::string>{kRep});

  // A model file called "linstat": its FLX dump would be "linstat.rep" too.
  write("linstat", direct());
  const fluxtest::ProgramRun same = linstat({"linstat", "-flx"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.out, echo({"linstat", "-flx"}));
  EXPECT_EQ(same.err,
            "linstat: output files 'linstat.rep' and 'linstat.rep' are the same file; nothing is "
            "written.\n");
  EXPECT_EQ(files(), (std::set<std::string>{kRep, "linstat"}));
}

TEST_F(LinstatTest, TheExampleNetwork) {
  write("example.ftbl", readFile(FLUX_EXAMPLES_DIR "/example.ftbl"));
  const fluxtest::ProgramRun run = linstat({"example.ftbl", "-s", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(run.out.size() - 9), "NO ERROR\n");
  // Every parameter is named once in the advice and given a deviation.
  const std::string matlab = readFile(kMatlab);
  EXPECT_TRUE(inOrder(matlab, {"%X\n", "%S\n", "%y\n", "%MessNamen\n", "%a\n", "%ParaNamen\n"}));
  const std::string rep = readFile(kRep);
  EXPECT_EQ(rep.substr(0, 14), "detInvCovMatr\n");
}

}  // namespace
