#pragma once
// SqpFitProblem: the flux fit as a problem of the SQP solver
// (sqpsolver/donlp2.h): minimise the objective over the n free fluxes subject
// to the flux inequalities rewritten over them, A x >= b.
//
// The callbacks and their trace lines on the trace stream:
//   setup   tau0 = 0.0001, te2 = 1; with the objective's structure the
//           exponent of its Gauss-Newton matrix (gaussNewtonExponent)
//   ef      icf + 1; f = objective.performance(model of x);
//           "EF: " f "  " x[1] " " ... x[n] " " "\n"
//   egradf  icgf + 1; "\nModel for grob32:\n" model of x "\n";
//           grad = objective.getGradient(model of x)
//   eg      g = A_{i-1} . x - b'_{i-1} (>= 0 inside the row);
//           "EG:\ti: " i " gxi: " g " x: " x[1] " " ... x[n] " " "\n"
//   egradg  grad = A_{i-1}
// No equality constraints (nh = 0). Every row is a general inequality.
//
// The objective tests the rows as written, in the space of all fluxes and
// without a tolerance, and returns only a penalty, without a usable
// gradient, at a point outside them. So the problem declares its rows linear
// (linearConstraints): the solver then takes its method for linear
// inequalities, every point of which lies inside the rows handed to it up to
// the rounding of a step (SLSQP's points lie outside by up to about 1e-8 of
// their step, and a single penalty sends its fit astray). And the rows are
// handed over with a small margin, b' = rowsWithMargin(A, b) = b +
// kMoveMargin (|b| + sum |A|), which covers that rounding and the rounding
// of the objective's other form of the rows, so that every point evaluated
// passes the objective's test. Only the rows that leave no room for the
// margin (a flux pinned by two rows) are handed over as written.
#include <iosfwd>
#include <vector>

#include "coool/model.h"
#include "coool/objfunc.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "sqpfit/netfluxkinks.h"
#include "sqpsolver/feasiblestart.h"
#include "sqpsolver/sqpproblem.h"

class CumSimFun;

class SqpFitProblem : public SqpProblem {
 public:
  // A: ng x n, b: ng values, n >= 1.
  SqpFitProblem(ObjectiveFunction& objective, const LaGenMatDouble& A, const LaVectorDouble& b,
                std::ostream& trace);

  // Sets the start point x[1..n] to start[1..n] (start[0] is not read). A
  // start point outside the solver's rows is moved to the nearest point
  // inside them (moveIntoFeasible). When it lay outside the rows as written,
  // the line
  //   "Start point moved by <distance> onto the flux inequalities (smallest
  //    slack before: <slack>)\n"
  // goes to out; a start point on a row moves inside by the margin without a
  // line. When the rows with their margin hold no point, the rows that leave
  // no room for it (rowsWithoutRoom: a flux pinned by its rows) go as
  // written and the others keep it; the point then lands on the pinned rows
  // (a pinned free flux takes its rows' value exactly). Failing that, the rows
  // as written. False when no point satisfies the rows (x is then the start
  // point unchanged).
  bool setStart(const std::vector<double>& start, std::ostream& out);

  // The outcome of the last setStart.
  const FeasibleStart& start() const { return _start; }
  // The right-hand sides the solver works with: b' (b in the rows without room).
  const LaVectorDouble& solverRhs() const { return _rhs; }

  // Hands the solver the structure of the flux fit's objective: the
  // Gauss-Newton matrix of its weighted sum of squares and the kinks of its
  // net fluxes, through the objective (which must be the one the problem
  // evaluates and must outlive it). Without this call the problem gives
  // neither.
  void useObjectiveStructure(CumSimFun& objective, NetFluxKinks kinks);

  void setup() override;
  void ef(const double x[], double& f) override;
  void egradf(const double x[], double grad[]) override;
  void eg(int i, const double x[], double& g) override;
  void egradg(int i, const double x[], double grad[]) override;
  // CumSimFun::gaussNewton at x, without trace; false without the
  // objective's structure.
  bool egaussnewton(const double x[], double H[]) override;
  // The smoothing's part of the diagonal of that H (CumSimFun).
  bool egaussnewtonknown(double d[]) override;
  // Kink i (1-based) of the kinks handed in.
  void ekink(int i, double row[], double& c) override;
  // CumSimFun::gradientOnKinkSides with the sides of the kinks' fluxes.
  void egradfside(const double x[], const int side[], double grad[]) override;

 private:
  // The model buffer filled with x[1..n].
  const Model<double>& modelOf(const double x[]);
  void traceX(const double x[]);

  ObjectiveFunction& _objective;
  const LaGenMatDouble& _A;
  const LaVectorDouble& _b;
  std::ostream& _trace;
  LaVectorDouble _rhs;
  Model<double> _model;
  FeasibleStart _start;
  CumSimFun* _structure = nullptr;
  NetFluxKinks _kinks;
  std::vector<int> _sideFluxes;  // work of egradfside
  std::vector<int> _fluxSides;
};
