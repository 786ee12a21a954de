#pragma once
// One constrained minimisation problem for the SQP solver (donlp2()):
//   minimise f(x) over x[1..n]  subject to  h_i(x) = 0 (i = 1..nh),  g_i(x) >= 0 (i = 1..ng).
// The caller derives from this class: the callbacks are its virtual methods
// and whatever they need (the objective, the constraint rows) are members of
// the derived class, so nothing is shared between problems or solves. The
// data members carry the problem, the solver's parameters and the results of
// the last solve; all arrays are used from index 1, as are the points handed
// to the callbacks.
#include <array>
#include <string>
#include <vector>

#include "sqpsolver/sqpstatus.h"

class SqpProblem {
 public:
  SqpProblem() = default;
  SqpProblem(const SqpProblem&) = default;
  SqpProblem& operator=(const SqpProblem&) = default;
  virtual ~SqpProblem() = default;

  // Sets the sizes and sizes the arrays to them: x[0..n] all 0, every function
  // a general one (gunit[1][j] = -1, gunit[2][j] = gunit[3][j] = 0 for j = 0
  // .. nh+ng). Requires n >= 1, nh >= 0, ng >= 0.
  void setSize(int n, int nh, int ng);

  // The status, the step count (gradientCalls), the evaluation counts (icf,
  // icgf) and the objective value of the last solve, on one line (no line
  // end), e.g.
  // "SQP status: converged; 7 steps, 9 objective and 7 gradient evaluations, f = 4.9375".
  // An Infeasible end adds ", constraint violation " and the violation; a
  // Roundoff end whose optimality error is known adds ", optimality error "
  // and the error, then " (tolerance " and the tolerance and ")". A
  // Converged end adds the test that showed it, with its figures:
  //   ", optimality error " E " (tolerance " T ")"
  //   ", step below the resolution of x: " S " (resolution " epsx ")"
  //   ", promised decrease " D " within the noise of f (" N ")"
  // (convergence; S the largest change of a variable in its own size).
  std::string statusLine() const;

  // Sets the parameters to their defaults and the results to those of no
  // solve; the first step of every donlp2() call.
  void resetSolve();

  // ---- Problem data, set before donlp2() (setSize, or in setup0) ----
  int n = 0;   // number of variables
  int nh = 0;  // number of equality constraints
  int ng = 0;  // number of inequality constraints
  // x[1..n]: the start point; after donlp2() the end point of the solve. x[0]
  // is not used. Size n+1.
  std::vector<double> x;
  // Kind of function j (0 the objective, 1..nh the equalities, nh+1..nh+ng
  // the inequalities): gunit[1][j] = -1 for a general function, the only kind
  // this solver takes (gunit[2][j] and gunit[3][j] are then 0). Rows 1 to 3
  // have size nh+ng+1; row 0 is not used.
  std::array<std::vector<int>, 4> gunit;
  // Every constraint is linear: egradh and egradg give the same row at every
  // point. Without equalities (nh = 0) donlp2() then takes its method for
  // linear inequalities (sqpsolver/activeset.h), whose points all satisfy
  // the inequalities; otherwise SLSQP. Not reset by a solve.
  bool linearConstraints = false;

  // ---- Parameters: set to their defaults at the start of every solve,
  // before setup0() and setup(), which may change them ----
  static constexpr double defaultTau0 = 1e-6;
  static constexpr int defaultTe2 = 0;
  static constexpr int defaultIterma = 4000;
  static constexpr double defaultEpsx = 1e-10;
  // Largest constraint violation that counts as feasible (absolute).
  double tau0 = defaultTau0;
  // Trace switch of the interface. This solver writes no trace or protocol of
  // its own (the callbacks trace every evaluation), so it has no effect.
  int te2 = defaultTe2;
  // Step limit: the solve stops with IterationLimit once gradientCalls
  // reaches iterma.
  int iterma = defaultIterma;
  // Convergence tolerance: SLSQP ends when a step changes x by less than
  // epsx times the length of x; the method for linear inequalities counts
  // such a step as no progress (sqpsolver/activeset.h).
  double epsx = defaultEpsx;
  // egaussnewton gives the Gauss-Newton matrix times
  // 2^-gaussNewtonExponent: a problem whose weights would make 2 J'J
  // overflow sets it so that its H stays finite (the method for linear
  // inequalities works on f, its gradient and H at a common power of two
  // anyway: sqpsolver/valuescale.h).
  int gaussNewtonExponent = 0;

  // ---- Results of the last solve, reset at its start ----
  double fx = 0.0;  // objective value at x[1..n]
  // The solver's own count of its egradf calls, one per point it takes the
  // gradient of: with the method for linear inequalities the start point and
  // every trial point its line search accepts, with SLSQP every new point
  // whose gradient it asks for. The steps of the status line; the step limit
  // iterma bounds them.
  int gradientCalls = 0;
  // The program's counts, raised by its own callbacks: icf by every ef call,
  // icgf by every egradf call (so icgf equals gradientCalls where egradf
  // raises it).
  long icf = 0;
  long icgf = 0;
  // Largest violation at x[1..n]: |h_i| of the equalities, -g_i of the
  // inequalities below 0 (0 when every constraint holds).
  double constraintViolation = 0.0;
  // The optimality error at x[1..n] and the largest error that counts as
  // optimal there, as the method for linear inequalities measures them
  // (sqpsolver/activeset.h); -1 when not known (SLSQP, or a value that is
  // not a number).
  double optimalityError = -1.0;
  double optimalityTolerance = -1.0;
  SqpStatus status = SqpStatus::NotRun;
  // How a Converged end was shown, and its figures: the step and epsx, or
  // the promised decrease and the noise bound (the optimality error's are
  // optimalityError and optimalityTolerance).
  SqpConvergence convergence = SqpConvergence::None;
  double convergenceValue = 0.0;
  double convergenceBound = 0.0;

  // ---- Callbacks. The point x is 1-based (x[1..n]) and valid during the
  // call only; gradient arrays are filled at [1..n]; i is 1-based. ----
  // First call of every solve, before the parameters are set up.
  virtual void setup0() {}
  // After the parameters have their defaults: the place to change them.
  virtual void setup() {}
  // f = objective at x.
  virtual void ef(const double x[], double& f) = 0;
  // grad[1..n] = gradient of the objective at x.
  virtual void egradf(const double x[], double grad[]) = 0;
  // h = equality i at x; its gradient. Needed when nh > 0.
  virtual void eh(int i, const double x[], double& h);
  virtual void egradh(int i, const double x[], double grad[]);
  // g = inequality i at x (>= 0 where it holds); its gradient. Needed when ng > 0.
  virtual void eg(int i, const double x[], double& g);
  virtual void egradg(int i, const double x[], double grad[]);
  // Last call of every solve, after the results have been set.
  virtual void solchk() {}

  // ---- What the objective's structure can tell the method for linear
  // inequalities beyond f and its gradient (sqpsolver/activeset.h). The
  // defaults tell nothing; SLSQP asks for none of it. ----
  // f is a sum of squares of weighted residuals r(x): H[0 .. n*n-1] gets its
  // Gauss-Newton matrix 2 J' J (J = dr/dx) at x, row by row with 0-based
  // indices, and the call returns true. The default returns false: f has no
  // such structure, and the method builds its own model of the curvature.
  // Called at the points the method accepts, after their egradf. H is the
  // matrix times 2^-gaussNewtonExponent.
  virtual bool egaussnewton(const double x[], double H[]);
  // After egaussnewton: the diagonal (d[0..n-1]) of the part of that H that
  // is a curvature f is known to have rather than 2 J'J (a smoothing's),
  // at the same power of two; true where the problem gives it. The method
  // takes the rounding of the gradient from 2 J'J alone. The default returns
  // false: H is 2 J'J.
  virtual bool egaussnewtonknown(double d[]);
  // f is piecewise smooth: continuous, with a gradient that jumps on nk
  // hyperplanes, the kinks k_i . x = c_i (i = 1 .. nk). Kink i: row[1..n] =
  // k_i, c = c_i.
  int nk = 0;
  virtual void ekink(int i, double row[], double& c);
  // The gradient at x as egradf gives it, except that f is taken from the
  // side side[i] of kink i where side[i] is not 0 (+1 the side k_i . x > c_i,
  // -1 the other): the one-sided gradients of a point on a kink. side[1..nk].
  virtual void egradfside(const double x[], const int side[], double grad[]);
};
