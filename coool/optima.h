#pragma once
// Optima: the base of the framework's optimisers. It holds the iteration
// limit, a tolerance, the history of residue values an optimiser appends, the
// objective function (not owned), and the verbose and success flags.
#include <memory>

#include "coool/list.h"
#include "coool/model.h"
#include "coool/objfunc.h"
#include "coool/vector.h"

class Optima {
 public:
  // Iteration limit 1000, tolerance 0, an empty residue list, no objective,
  // verbose flag 0 (or v), success flag 0.
  Optima();
  explicit Optima(int v);
  // The residue list is the optimiser's own; the objective is left alone.
  virtual ~Optima();

  // The optimisation from a start model: the optimiser's result.
  virtual Model<double> optimizer(Model<double>& m) = 0;
  virtual Model<long> optimizer(Model<long>& m) = 0;
  // The objective's evaluation count; the objective must be set.
  virtual int numIterations() const;
  // The objective's class name; the objective must be set.
  virtual const char* objName() const;
  // "Abstract Optima" unless an optimiser names itself.
  virtual const char* optName() const;
  // The error estimate of the final model.
  virtual Vector<double> finalError() = 0;

  int ifSuccess() const { return isSuccess; }

  // Appends r to the residue list; returns a copy of the list.
  List<double> appendResidue(double r);
  // The first and the last residue value (the list must not be empty).
  double firstResidue() const;
  double finalResidue() const;
  // A copy of the residue list, as it stands and normalised by its first value.
  List<double> allResidue() const;
  List<double> normResidue() const;

 protected:
  // Copies hold their own residue list and share the objective.
  Optima(const Optima& o);
  Optima& operator=(const Optima& o);

  int iterMax;                            // iteration limit
  double tol;                             // tolerance
  std::unique_ptr<List<double>> residue;  // residue values appended by the optimiser
  ObjectiveFunction* fp;                  // the objective, not owned
  int isVerbose;                          // verbose flag
  int isSuccess;                          // success flag
};
