#pragma once
// ObjectiveFunction: the optimisation framework's base of objective
// functions. It counts evaluations and hands a value and a gradient for a
// parameter model to the optimisers; a derived objective supplies the value
// (realPerformance) and, where it has one, the gradient (getGradient).
#include <memory>

#include "coool/model.h"
#include "coool/vector.h"

class ObjectiveFunction {
 public:
  // An objective over nparam parameters; the evaluation counter starts at 0
  // and a zero gradient vector of nparam elements is held.
  explicit ObjectiveFunction(int nparam);

 protected:
  // The virtual operations, in the order of their slots.
  virtual double realPerformance(const Model<long>& m) = 0;
  virtual double realPerformance(const Model<double>& m) = 0;
  // Float models have no objective here: 0.
  virtual double realPerformance(const Model<float>& m);

 public:
  virtual ~ObjectiveFunction();
  // "objective base function".
  virtual const char* className() const;
  // Without a gradient of its own an objective gives none: the held gradient
  // vector is released and the result is null, on every call.
  virtual Vector<double>* getGradient(const Model<double>& m);
  virtual Vector<double>* getGradient(const Model<float>& m);
  virtual Vector<double>* getGradient(const Model<long>& m);

  // One evaluation: counts it, then returns the derived objective's value.
  double performance(const Model<double>& m);
  double performance(const Model<long>& m);
  double performance(const Model<float>& m);

  // The number of evaluations so far, of any element type.
  int iterations() const { return niteration; }

  ObjectiveFunction(const ObjectiveFunction&) = delete;
  ObjectiveFunction& operator=(const ObjectiveFunction&) = delete;

 protected:
  int nparam;                                // number of parameters of the problem
  int niteration;                            // evaluation counter
  std::unique_ptr<Vector<double>> gradient;  // gradient vector, or null

 private:
  // The default getGradient of every element type.
  Vector<double>* noGradient();
};
