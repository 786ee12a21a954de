#pragma once
// Random fit cases with a known optimum, for the test and the benchmark of the
// SQP flux fit (tests/sqpfit/randomfits_test.cpp, bench/randomfits_bench.cpp).
//
// A case, made from a seed alone (the same case at every run: the draws take
// the raw MT19937 output, not the standard library's distributions, whose
// output differs between libraries):
//   - a network of 10 to 30 reactions from the network generator
//     (tests/misc/netgen.h), some of them reversible, with cumomer groups
//     and flux measurements;
//   - the deviation of every measurement drawn log-uniformly from 1e-5 to 10,
//     so that one model mixes measurements 1e6 times apart in precision;
//   - true free fluxes near the generator's steady state (the net free fluxes
//     times factors in [0.7, 1.4], the exchange fluxes in [0,1] form in
//     [0.1, 0.8]), held only where the flux inequalities hold with room;
//   - the measured values replaced by those simulated at the true point with
//     the case's smoothing alpha (0, 0.001 or 0.01) and every group scale 1:
//     exact measurements, so f is 0 there up to rounding;
//   - one of three optima: the true point inside the inequalities (f about 0);
//     the true point moved to where the net flux of a reversible reaction is 0
//     (a kink of f at alpha 0, f still about 0); or a row added that cuts off
//     the true point (a net flux at most or at least a share of its true
//     value away), so that the optimum lies on that row with f above 0.
//
// A fit is made as sqpfit makes it (sqpfit/sqpfit.cpp): a fresh CumSimFun on
// the model with the case's alpha, an SqpFitProblem on the flux inequalities
// over the free fluxes with the objective's structure (its Gauss-Newton
// matrix and its kinks), the start point moved onto the inequalities by
// setStart, then donlp2(). A fit that ends "converged" is fitted again from
// the end point as sqpfit prints it under "Optimal position:" (every value
// in the stream's default format, 6 significant digits), as a user would
// restart it.
//
// The objective writes its improved-point log and scan file into the working
// directory, and the model build its "feqm_whole.m": callers run in a scratch
// directory of their own. Links sqpfitcore, CumSimFun, cumnumeric, logger,
// fdbdata and flxdata.
#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CumSimFun/cumsimfun.h"
#include "cumnumeric/numcummeas.h"
#include "cumnumeric/numtheta.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "logger/loggerhelper.h"
#include "sqpfit/fitproblem.h"
#include "sqpfit/netfluxkinks.h"
#include "sqpsolver/donlp2.h"
#include "sqpsolver/sqpstatus.h"
#include "string_gpp/stdstring.h"
#include "tests/misc/caughtoutput.h"
#include "tests/misc/netgen.h"

namespace fluxtest {

// Where the optimum of a case lies.
enum class RandomOptimum {
  Inside,   // at the true point, inside the inequalities: f about 0
  NetZero,  // at the true point, where a reversible reaction's net flux is 0
  OnRow,    // on a row that cuts off the true point: f above 0
};

inline const char* randomOptimumText(RandomOptimum o) {
  switch (o) {
    case RandomOptimum::Inside:
      return "inside";
    case RandomOptimum::NetZero:
      return "net 0";
    case RandomOptimum::OnRow:
      return "on a row";
  }
  return "?";
}

// One case (makeRandomFitCase).
struct RandomFitCase {
  std::uint32_t seed = 0;
  RandomOptimum optimum = RandomOptimum::Inside;
  double alpha = 0.0;
  std::string flx;  // the FLX text of the model (measured values as generated)
  std::unique_ptr<MMFdbData> model;
  int reactions = 0;
  // The flux inequalities over the free fluxes, A x >= b, as sqpfit hands
  // them to the solver.
  LaGenMatDouble A;
  LaVectorDouble b;
  std::vector<double> truth;    // the true free fluxes, free-flux order
  std::vector<double> nominal;  // the generator's free fluxes (positive, inside the rows)
  std::vector<bool> exchange;   // per free flux: an exchange flux in [0,1] form
  LaVectorDouble measured;      // the exact values: the cumomer measurements, then the fluxes
  // The sum of the squared measured values over their variances,
  // sum (y_i / sigma_i)^2: the scale of f's rounding (see roundingFloor).
  double weightedSquares = 0.0;
  double smallestDeviation = 0.0;
  double largestDeviation = 0.0;
  std::string special;  // the reaction at net 0, or the row that cuts off the truth
  std::string error;    // why the seed gave no case ("" for a case)

  bool made() const { return error.empty(); }
  int freeFluxes() const { return static_cast<int>(truth.size()); }
  int measurements() const { return measured.size(); }
  std::string summary() const {
    std::ostringstream os;
    os << "seed " << seed << ": " << reactions << " reactions, " << freeFluxes() << " free fluxes, "
       << measurements() << " measurements (deviations " << smallestDeviation << " .. "
       << largestDeviation << "), alpha " << alpha << ", optimum " << randomOptimumText(optimum);
    if (!special.empty()) os << " (" << special << ")";
    return os.str();
  }
};

// A stream that writes nothing (its failure state makes every output a no-op):
// the trace of the numerics, the objective and the fit, which no one reads
// here.
inline std::ostream& silentStream() {
  static std::ostream stream(nullptr);
  return stream;
}

namespace randomfits {

// The draws of a case, from the raw generator output as in netgen.h.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : _rng(seed) {}
  double uniform() { return static_cast<double>(_rng()) / 4294967296.0; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double logUniform(double lo, double hi) {
    return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * uniform());
  }
  int below(int n) { return static_cast<int>(uniform() * n); }

 private:
  std::mt19937 _rng;
};

inline std::string numberText(double v, int digits) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The model of an FLX text, built as the programs build it (the build's lines
// on standard output are dropped); null with the error text in error.
inline std::unique_ptr<MMFdbData> buildModel(const std::string& flx, std::string& error) {
  std::string text;
  for (char c : flx)
    if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
  FLXError err;
  std::unique_ptr<MMFdbData> model;
  {
    const CaughtOutput quiet;
    FLXData data(String(text.c_str()), err);
    model.reset(new MMFdbData);
    if (!err) model->parse(data, err);
  }
  if (err) {
    error = std::string("model build: ") + err.errorText().chars();
    return nullptr;
  }
  return model;
}

// The deviation after every "+- " of the text replaced by a draw from
// [1e-5, 10], log-uniform.
inline std::string withDrawnDeviations(const std::string& flx, Draw& draw) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t k = flx.find("+- "); k != std::string::npos; k = flx.find("+- ", from)) {
    const std::size_t end = flx.find(' ', k + 3);
    out += flx.substr(from, k + 3 - from) + numberText(draw.logUniform(1e-5, 10.0), 6);
    from = end;
  }
  return out + flx.substr(from);
}

// The text with a row added to the net flux inequalities (empty in the
// generator's text).
inline std::string withNetInequality(const std::string& flx, const std::string& row) {
  const std::string empty = "INEQUALITIES := { };";
  const std::size_t k = flx.find(empty);
  if (k == std::string::npos) return flx;
  return flx.substr(0, k) + "INEQUALITIES := { " + row + " ; };" + flx.substr(k + empty.size());
}

inline LaVectorDouble vectorOf(const std::vector<double>& x) {
  LaVectorDouble v(static_cast<int>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) v(static_cast<int>(i)) = x[i];
  return v;
}

// The net and [0,1] exchange fluxes (2n) at the free fluxes x.
inline std::vector<double> netXch01(NumericTheta& theta, const std::vector<double>& x) {
  FLXError err;
  theta.changeTheta(vectorOf(x), err);
  const LaVectorDouble& v = theta.fluxNetXch01Vect();
  std::vector<double> r(static_cast<std::size_t>(v.size()));
  for (int i = 0; i < v.size(); ++i) r[static_cast<std::size_t>(i)] = v(i);
  return r;
}

// The smallest slack of A x >= b at the free fluxes x, each row taken
// relative to |b_i| + sum_j |A_ij x_j| (HUGE_VAL without rows).
inline double smallestRelativeSlack(const LaGenMatDouble& A, const LaVectorDouble& b,
                                    const std::vector<double>& x) {
  double smallest = HUGE_VAL;
  for (int i = 0; i < A.size(0); ++i) {
    double s = -b(i), size = std::fabs(b(i));
    for (int j = 0; j < A.size(1); ++j) {
      s += A(i, j) * x[static_cast<std::size_t>(j)];
      size += std::fabs(A(i, j) * x[static_cast<std::size_t>(j)]);
    }
    smallest = std::min(smallest, s / std::max(size, 1e-300));
  }
  return smallest;
}

// Whether the net fluxes at x keep at least a twentieth of their size at the
// generator's point, except flux skip: no reaction (so no metabolite) runs dry
// by chance, no net flux but skip lies near its kink. (The direction of an
// inner reaction may turn; those of the uptakes and outflows are rows.)
inline bool netFluxesKeepTheirSize(const std::vector<double>& net, const std::vector<double>& base,
                                   int n, int skip) {
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (i != skip && !(std::fabs(net[k]) >= 0.05 * std::fabs(base[k]))) return false;
  }
  return true;
}

}  // namespace randomfits

// The case of a seed; error says why there is none (the model build failed,
// or no true point with room was found).
inline RandomFitCase makeRandomFitCase(std::uint32_t seed) {
  using namespace randomfits;
  RandomFitCase c;
  c.seed = seed;
  Draw draw(seed * 2654435761u + 12345u);
  NetGenOptions o;
  o.seed = seed;
  o.reactions = 10 + draw.below(21);
  o.reversibleShare = 0.4;
  o.fluxMeasuredShare = 0.3;
  o.cumomerMeasuredShare = 0.6;
  o.labelledCoSubstrates = true;  // no measured cumomer is 0 everywhere
  const double kind = draw.uniform();
  c.optimum = kind < 0.4 ? RandomOptimum::Inside
                         : (kind < 0.7 ? RandomOptimum::NetZero : RandomOptimum::OnRow);
  static const double alphas[] = {0.0, 0.0, 0.001, 0.01};
  c.alpha = alphas[draw.below(4)];
  c.reactions = o.reactions;
  c.flx = withDrawnDeviations(generateNetwork(o).flx, draw);

  // The model without a cut row (the true point is drawn on it).
  std::unique_ptr<MMFdbData> plain = buildModel(c.flx, c.error);
  if (!plain) return c;
  const MMFdbData& model = *plain;
  const int n = static_cast<int>(model.fluxNameVect().size());
  const int nf = static_cast<int>(model.fluxFreeDim());
  if (nf == 0) {
    c.error = "no free fluxes";
    return c;
  }
  const std::vector<long> freeIdx = model.fluxIndicesOfFreeFluxes();
  const LaVectorDouble given = model.getFreeFluxes_of_FluxEqualConstrVect();
  for (int j = 0; j < nf; ++j) {
    c.nominal.push_back(given(j));
    c.exchange.push_back(freeIdx[static_cast<std::size_t>(j)] >= n);
  }
  NumericTheta theta(model, silentStream());
  const LaGenMatDouble A0 = theta.thetaInEqCnstrMat(freeIdx);
  const LaVectorDouble b0 = theta.thetaInEqCnstrVect(freeIdx);
  const std::vector<double> base = netXch01(theta, c.nominal);

  // The true point: draws near the generator's point until every row holds
  // with room and no net flux runs dry; the generator's point itself at last.
  std::vector<double> truth;
  for (int attempt = 0; attempt < 100 && truth.empty(); ++attempt) {
    std::vector<double> x(c.nominal);
    for (int j = 0; j < nf; ++j) {
      const std::size_t k = static_cast<std::size_t>(j);
      x[k] = c.exchange[k] ? draw.uniform(0.1, 0.8) : c.nominal[k] * draw.logUniform(0.7, 1.4);
    }
    const std::vector<double> v = netXch01(theta, x);
    if (smallestRelativeSlack(A0, b0, x) > 1e-3 && netFluxesKeepTheirSize(v, base, n, -1))
      truth = x;
  }
  if (truth.empty()) truth = c.nominal;

  const LaGenMatDouble J = theta.fluxNetXch01JMatr();  // d(net, x01)/d(free fluxes)
  // The fluxes whose net flux the free fluxes move, in a drawn order.
  std::vector<int> movable;
  for (int i = 0; i < n; ++i) {
    double size = 0.0;
    for (int j = 0; j < nf; ++j) size += std::fabs(J(i, j));
    if (size > 0.0) movable.push_back(i);
  }
  for (int i = static_cast<int>(movable.size()) - 1; i > 0; --i)
    std::swap(movable[static_cast<std::size_t>(i)],
              movable[static_cast<std::size_t>(draw.below(i + 1))]);

  if (c.optimum == RandomOptimum::NetZero) {
    // The true point projected onto net_i = 0 (the least change of the free
    // fluxes) for a reversible reaction i, the first in the drawn order
    // whose projection keeps every row with room and every other flux alive.
    bool found = false;
    for (int i : movable) {
      // Reversible: the reaction's exchange flux is free.
      if (std::find(freeIdx.begin(), freeIdx.end(), static_cast<long>(n + i)) == freeIdx.end())
        continue;
      const std::vector<double> v = netXch01(theta, truth);
      double norm2 = 0.0;
      for (int j = 0; j < nf; ++j) norm2 += J(i, j) * J(i, j);
      std::vector<double> x(truth);
      for (int j = 0; j < nf; ++j)
        x[static_cast<std::size_t>(j)] -= v[static_cast<std::size_t>(i)] * J(i, j) / norm2;
      // A free net flux projected onto 0 is 0 exactly.
      for (int j = 0; j < nf; ++j)
        if (freeIdx[static_cast<std::size_t>(j)] == i) x[static_cast<std::size_t>(j)] = 0.0;
      const std::vector<double> w = netXch01(theta, x);
      if (smallestRelativeSlack(A0, b0, x) > 1e-3 && netFluxesKeepTheirSize(w, base, n, i)) {
        truth = x;
        c.special = wholeText(model.fluxNameVect()[static_cast<std::size_t>(i)]) + " net 0";
        found = true;
        break;
      }
    }
    if (!found) {
      c.error = "no reversible reaction can carry a net flux of 0";
      return c;
    }
  }
  if (c.optimum == RandomOptimum::OnRow) {
    // A row on a measured net flux that the free fluxes move, a share of 5
    // to 30 % of its true value away from it, on either side: its exact
    // measurement keeps f above 0 on the row.
    int i = -1;
    for (int k : movable) {
      const std::string name = wholeText(model.fluxNameVect()[static_cast<std::size_t>(k)]);
      if (c.flx.find(" m" + name + " := " + name + " = ") != std::string::npos) {
        i = k;
        break;
      }
    }
    if (i < 0) {
      c.error = "no measured net flux to cut";
      return c;
    }
    const double v = netXch01(theta, truth)[static_cast<std::size_t>(i)];
    const double share = draw.uniform(0.05, 0.3);
    const bool below = draw.uniform() < 0.5;
    const double bound = below ? v - share * std::fabs(v) : v + share * std::fabs(v);
    const std::string name = wholeText(model.fluxNameVect()[static_cast<std::size_t>(i)]);
    const std::string row = "cut := " + name + (below ? " <= " : " >= ") + numberText(bound, 6);
    c.special = "row " + name + (below ? " <= " : " >= ") + numberText(bound, 6) + ", true value " +
                numberText(v, 6);
    c.flx = withNetInequality(c.flx, row);
    c.model = buildModel(c.flx, c.error);
    if (!c.model) return c;
  } else {
    c.model = std::move(plain);
  }
  c.truth = truth;
  if (static_cast<long>(c.truth.size()) != c.model->fluxFreeDim()) {
    c.error = "the row changed the free fluxes";
    return c;
  }

  // The rows as sqpfit takes them (with the cut row, where there is one).
  {
    NumericTheta rows(*c.model, silentStream());
    c.A = rows.thetaInEqCnstrMat(freeIdx);
    c.b = rows.thetaInEqCnstrVect(freeIdx);
  }

  // The exact measured values at the true point, every group scale 1.
  NumericCumMeas sim(*c.model, silentStream());
  sim.changeAlpha(c.alpha);
  sim.fixGroupScales(1);
  FLXError err;
  sim.changeTheta(vectorOf(c.truth), err);
  const LaVectorDouble& cum = sim.simCumMeas();
  const LaVectorDouble& flux = sim.simFluxMeas();
  c.measured = LaVectorDouble(cum.size() + flux.size());
  for (int i = 0; i < cum.size(); ++i) c.measured(i) = cum(i);
  for (int i = 0; i < flux.size(); ++i) c.measured(cum.size() + i) = flux(i);
  std::vector<double> dev = c.model->cumMeasDevVect();
  const std::vector<double>& fluxDev = c.model->fluxMeasDevVect();
  dev.insert(dev.end(), fluxDev.begin(), fluxDev.end());
  if (static_cast<int>(dev.size()) != c.measured.size() || dev.empty()) {
    c.error = "no measurements, or deviations not as many as measurements";
    return c;
  }
  c.smallestDeviation = *std::min_element(dev.begin(), dev.end());
  c.largestDeviation = *std::max_element(dev.begin(), dev.end());
  for (int i = 0; i < c.measured.size(); ++i) {
    const double y = c.measured(i) / dev[static_cast<std::size_t>(i)];
    if (!std::isfinite(y)) {
      c.error = "a simulated measurement is not a finite number";
      return c;
    }
    c.weightedSquares += y * y;
  }
  return c;
}

// The starts of a case: the generator's net free fluxes times factors drawn
// log-uniformly from [1/3, 3], the exchange fluxes drawn from (0, 1); each a
// vector x[1..n] with x[0] = 0, as setStart takes it.
inline std::vector<std::vector<double>> randomStarts(const RandomFitCase& c, int count) {
  randomfits::Draw draw(c.seed * 40503u + 977u);
  std::vector<std::vector<double>> starts;
  for (int s = 0; s < count; ++s) {
    std::vector<double> x(1, 0.0);
    for (int j = 0; j < c.freeFluxes(); ++j) {
      const std::size_t k = static_cast<std::size_t>(j);
      x.push_back(c.exchange[k] ? draw.uniform(1e-3, 0.999)
                                : c.nominal[k] * draw.logUniform(1.0 / 3.0, 3.0));
    }
    starts.push_back(x);
  }
  return starts;
}

// x[1..n] as sqpfit prints it under "Optimal position:" and a user reads it
// back: each value in the stream's default format (6 significant digits).
inline std::vector<double> printedPoint(const std::vector<double>& x) {
  std::vector<double> p(1, 0.0);
  for (std::size_t j = 1; j < x.size(); ++j) {
    std::ostringstream os;
    os << x[j];
    p.push_back(std::stod(os.str()));
  }
  return p;
}

// The FLX text of a case with its exact measured values (17 significant
// digits, which read back to the same doubles) and the free fluxes x[1..n] as
// the free values, for a run of the sqpfit program on the case from that
// start ("sqpfit FILE -flx -a ALPHA"); "" when the text, read back, does not
// give those values.
inline std::string flxWithValues(const RandomFitCase& c, const std::vector<double>& x) {
  using randomfits::numberText;
  const MMFdbData& model = *c.model;
  const int noOfCum = model.cumMeasVect().size();
  const int noOfFlux = model.fluxMeasVect().size();
  // The measured values: the flux measurements stand first in the text, the
  // cumomer groups after them, each in the model's order.
  std::string t = c.flx;
  int k = 0;
  for (std::size_t at = t.find(" +- "); at != std::string::npos; at = t.find(" +- ", at + 4), ++k) {
    const std::size_t eq = t.rfind("= ", at);
    if (eq == std::string::npos || k >= noOfCum + noOfFlux) return "";
    const double v = k < noOfFlux ? c.measured(noOfCum + k) : c.measured(k - noOfFlux);
    const std::string value = numberText(v, 17);
    t.replace(eq + 2, at - eq - 2, value);
    at = eq + 2 + value.size();
  }
  if (k != noOfCum + noOfFlux) return "";
  // The free values, in the FREE blocks of the net and the exchange fluxes.
  const int n = static_cast<int>(model.fluxNameVect().size());
  const std::vector<long> freeIdx = model.fluxIndicesOfFreeFluxes();
  const std::size_t xchBlock = t.find("XCHFLUXES :=");
  for (std::size_t j = 0; j < freeIdx.size(); ++j) {
    const long col = freeIdx[j];
    const bool xch = col >= n;
    const std::string name =
        wholeText(model.fluxNameVect()[static_cast<std::size_t>(xch ? col - n : col)]);
    const std::size_t block = t.find("FREE :=", xch ? xchBlock : 0);
    const std::size_t at = t.find("      " + name + " = ", block);
    if (block == std::string::npos || at == std::string::npos) return "";
    const std::size_t from = at + 6 + name.size() + 3;
    const std::size_t to = t.find(" [", from);
    if (to == std::string::npos) return "";
    t.replace(from, to - from, numberText(x[j + 1], 17));
  }
  // Read back.
  std::string error;
  std::unique_ptr<MMFdbData> back = randomfits::buildModel(t, error);
  if (!back || back->cumMeasVect().size() != noOfCum || back->fluxMeasVect().size() != noOfFlux)
    return "";
  for (int i = 0; i < noOfCum; ++i)
    if (back->cumMeasVect()(i) != c.measured(i)) return "";
  for (int i = 0; i < noOfFlux; ++i)
    if (back->fluxMeasVect()(i) != c.measured(noOfCum + i)) return "";
  const LaVectorDouble free = back->getFreeFluxes_of_FluxEqualConstrVect();
  if (free.size() != c.freeFluxes()) return "";
  for (int j = 0; j < free.size(); ++j)
    if (free(j) != x[static_cast<std::size_t>(j) + 1]) return "";
  return t;
}

// How a fit ended.
struct RandomFit {
  bool started = false;  // setStart found a point inside the rows
  SqpStatus status = SqpStatus::NotRun;
  double f = 0.0;
  int steps = 0;
  std::vector<double> x;  // x[1..n]
  // Evaluations at points outside the flux inequalities (the objective's
  // penalty): a feasible method makes none.
  long penalised = 0;
};

// The fits of one case, each on a fresh objective and problem as one sqpfit
// run makes them.
class RandomFitter {
 public:
  explicit RandomFitter(const RandomFitCase& c)
      : _case(c), _log("out.fimprove.donlp2.txt", -1, true, String(""), 0) {}

  RandomFit fit(const std::vector<double>& start) {
    const int n = _case.freeFluxes();
    CumSimFun objective(n, *_case.model, _log, 0, _case.alpha, silentStream());
    objective.changeMeasVect(_case.measured);
    objective.resetBestMin();
    SqpFitProblem problem(objective, _case.A, _case.b, silentStream());
    problem.useObjectiveStructure(objective, NetFluxKinks(objective.newCumNum()));
    RandomFit r;
    r.started = problem.setStart(start, silentStream());
    if (!r.started) return r;
    r.status = donlp2(problem);
    r.f = problem.fx;
    r.steps = problem.gradientCalls;
    r.x = problem.x;
    r.penalised = objective.iterations() - objective.feasibleEvaluations();
    return r;
  }

  // f at the free fluxes x[0..n-1] (a penalty outside the model's rows).
  double value(const std::vector<double>& x) {
    CumSimFun objective(_case.freeFluxes(), *_case.model, _log, 0, _case.alpha, silentStream());
    objective.changeMeasVect(_case.measured);
    objective.resetBestMin();
    Model<double> m(static_cast<int>(x.size()));
    for (std::size_t j = 0; j < x.size(); ++j) m[static_cast<int>(j)] = x[j];
    return objective.performance(m);
  }

 private:
  const RandomFitCase& _case;
  LoggerHelper _log;
};

// One start of a case: the fit and, where it ended "converged", the fit from
// its printed end point.
struct RandomStartOutcome {
  RandomFit fit;
  bool refitted = false;
  RandomFit refit;
  // Not empty when the process ended during the start (the numerics end it at
  // a point where a stage system is singular, a metabolite without flux
  // through it): its exit status and the first line it wrote.
  std::string ended;
};

// The tolerances of the checks.
//
// f's rounding floor. With exact measurements f is 0 at the true point up to
// the rounding of the simulated values: each carries a relative error of a
// few hundred machine epsilons (about 1e-14) after the stage solves and the
// sums, which weighs (1e-14 y_i / sigma_i)^2 in f. So f cannot be resolved
// below about 1e-28 sum (y_i / sigma_i)^2, and a fit that ends within far
// more than that of 0 has reached 0 for every purpose; 1e-18 times the sum
// leaves a factor 1e10 for the conditioning of the fit (the deviations span
// 1e6, and where the optimum puts a reversible net flux at 0 under
// smoothing the residuals depend on it to second order only, so that near
// f = 0 f falls ever more slowly towards it) and is still far below 1 in
// f's own unit (chi-square): a relative residual of 1e-9 of every measured
// value.
constexpr double kRoundingShare = 1e-18;
inline double roundingFloor(const RandomFitCase& c) { return kRoundingShare * c.weightedSquares; }

// A fit from the end point of a "converged" fit that ends lower than this
// shows that the first fit had not reached an optimum: more than 1e-6 of f
// lower, beyond the rounding floor.
inline bool survivesRefit(double fEnd, double fRefit, double floor) {
  return fRefit >= fEnd - 1e-6 * std::fabs(fEnd) - floor;
}

// Whether f is the known optimum: within 1e-6 of it relative, or within the
// rounding floor.
inline bool reachesOptimum(double f, double optimum, double floor) {
  return f <= optimum + 1e-6 * std::fabs(optimum) + floor;
}

namespace randomfits {

// The fit from start and, where it ended "converged", the refit from its
// printed end point.
inline RandomStartOutcome fitAndRefit(RandomFitter& fitter, const std::vector<double>& start) {
  RandomStartOutcome s;
  s.fit = fitter.fit(start);
  if (s.fit.status == SqpStatus::Converged) {
    s.refitted = true;
    s.refit = fitter.fit(printedPoint(s.fit.x));
  }
  return s;
}

// The numbers of an outcome on one line (hexadecimal floating point: exact).
inline std::string outcomeLine(const RandomStartOutcome& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%d %d %a %d %d %d %d %a %d %ld\n", s.fit.started ? 1 : 0,
                static_cast<int>(s.fit.status), s.fit.f, s.fit.steps, s.refitted ? 1 : 0,
                s.refit.started ? 1 : 0, static_cast<int>(s.refit.status), s.refit.f, s.refit.steps,
                s.fit.penalised + s.refit.penalised);
  return buf;
}

inline bool parseOutcomeLine(const std::string& line, RandomStartOutcome& s) {
  std::istringstream in(line);
  int started = 0, status = 0, refitted = 0, refitStarted = 0, refitStatus = 0;
  std::string f, refitF;
  if (!(in >> started >> status >> f >> s.fit.steps >> refitted >> refitStarted >> refitStatus >>
        refitF >> s.refit.steps >> s.fit.penalised))
    return false;
  s.fit.started = started != 0;
  s.fit.status = static_cast<SqpStatus>(status);
  s.fit.f = std::strtod(f.c_str(), nullptr);
  s.refitted = refitted != 0;
  s.refit.started = refitStarted != 0;
  s.refit.status = static_cast<SqpStatus>(refitStatus);
  s.refit.f = std::strtod(refitF.c_str(), nullptr);
  return true;
}

// fitAndRefit in a child process, so that a fit the numerics end (exit) ends
// only that start: the child's standard output and error go to the file
// "start.out" of the working directory, its outcome through a pipe.
inline RandomStartOutcome fitAndRefitApart(RandomFitter& fitter, const std::vector<double>& start) {
  RandomStartOutcome s;
  std::cout.flush();
  std::cerr.flush();
  int fd[2];
  if (::pipe(fd) != 0) {
    s.ended = "no pipe";
    return s;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fd[0]);
    ::close(fd[1]);
    s.ended = "no child process";
    return s;
  }
  if (child == 0) {
    ::close(fd[0]);
    const int out = ::open("start.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::close(out);
    }
    const std::string line = outcomeLine(fitAndRefit(fitter, start));
    const bool written =
        ::write(fd[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd[1]);
    std::cout.flush();
    ::_exit(written ? 0 : 1);
  }
  ::close(fd[1]);
  std::string line;
  char buf[256];
  for (ssize_t got; (got = ::read(fd[0], buf, sizeof buf)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    line.append(buf, static_cast<std::size_t>(got));
  }
  ::close(fd[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && parseOutcomeLine(line, s)) return s;
  s = RandomStartOutcome();
  s.fit.started = true;
  s.fit.status = SqpStatus::NotRun;
  s.fit.f = std::numeric_limits<double>::quiet_NaN();
  std::ifstream in("start.out");
  std::string first;
  std::getline(in, first);
  std::ostringstream why;
  if (WIFEXITED(status))
    why << "exit status " << WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    why << "signal " << WTERMSIG(status);
  else
    why << "status " << status;
  s.ended = why.str() + ": " + first;
  return s;
}

}  // namespace randomfits

// Every start of a case and the optimum they are judged against.
struct RandomCaseOutcome {
  std::vector<RandomStartOutcome> starts;
  double trueValue = 0.0;  // f at the true point (a penalty for a cut-off truth)
  double optimum = 0.0;    // the known optimum (see runRandomCase)
  double floor = 0.0;      // roundingFloor
};

// The fits of a case from count random starts, each "converged" one fitted
// again from its printed end point; each start in a child process of its own
// (a start whose fit ends the process says so in its outcome). The known
// optimum: f at the true point where it satisfies the rows (about 0); for a
// case whose true point a row cuts off, no value is known beforehand, and the
// least f of every fit and refit of the case stands for it.
inline RandomCaseOutcome runRandomCase(const RandomFitCase& c, int count) {
  RandomCaseOutcome out;
  out.floor = roundingFloor(c);
  RandomFitter fitter(c);
  out.trueValue = fitter.value(c.truth);
  double best = HUGE_VAL;
  for (const std::vector<double>& start : randomStarts(c, count)) {
    const RandomStartOutcome s = randomfits::fitAndRefitApart(fitter, start);
    if (s.ended.empty() && s.fit.started) best = std::min(best, s.fit.f);
    if (s.ended.empty() && s.refitted && s.refit.started) best = std::min(best, s.refit.f);
    out.starts.push_back(s);
  }
  out.optimum = c.optimum == RandomOptimum::OnRow ? best : out.trueValue;
  return out;
}

}  // namespace fluxtest
