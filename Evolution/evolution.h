#pragma once
// Evolution: a (mu + lambda) evolution strategy over a population of
// parameter models, minimising an objective function. Each of the mu parents
// makes lambda children by a normal random step (Box-Muller deviates of the C
// library's random(), standard deviation the variation radius) taken through
// Model<double>::update, so children keep the models' bounds and constraint.
// Parents and children are ranked together by objective value and the best
// mu go on; every 10 generations the radius grows when more than a tenth of
// the children were successes, else it shrinks (factor 0.85).
//
// Use: Evolution es(&objective, startModels, generations, mu, lambda,
// radius, 1, std::cout); Model<double> best = es.optimizer(1e-8); then bestValue(),
// bestValues(), bestModels() and evaluations(). The trace goes to the stream
// given as the constructor's last argument (not owned, it must outlive the
// object).
#include <ostream>
#include <vector>

#include "coool/model.h"
#include "coool/nonquadraticoptima.h"
#include "coool/objfunc.h"
#include "coool/vector.h"

class Evolution : public NonQuadraticOptima {
 public:
  // The strategy over the first mu of models (at least mu models, all of one
  // dimension), running iter generations (at least one) of lambda children
  // per parent from the variation radius variation; the radius adapts when
  // scaleFlg is 1. random() is seeded with the time in seconds, which is
  // written to the trace stream.
  Evolution(ObjectiveFunction* f, const Model<double>* models, int iter, int mu, int lambda,
            double variation, long scaleFlg, std::ostream& trace);
  // The same with random() seeded by seed.
  Evolution(ObjectiveFunction* f, const Model<double>* models, int iter, int mu, int lambda,
            double variation, int seed, long scaleFlg, std::ostream& trace);
  ~Evolution() override;

  Evolution(const Evolution&) = delete;
  Evolution& operator=(const Evolution&) = delete;

  // The optimiser slots of the framework take no start model here: each
  // gives an empty model.
  Model<double> optimizer(Model<double>& m) override;
  Model<long> optimizer(Model<long>& m) override;

  // Runs the strategy and returns a copy of the best model (atol is not used:
  // the run makes exactly its number of generations).
  Model<double> optimizer(double atol);

  // A uniform number in [0, 1]: random() / 2147483647 (a derived class may
  // give numbers of its own).
  virtual double rand01();
  // nd normal deviates of standard deviation s. Box-Muller makes them in
  // pairs; an unused second value waits for the next element, also across
  // calls.
  Vector<double> createRndVar(double s);
  // Child j of parent i (element i·lambda + j): the parent moved by update
  // along a fresh random direction of the current radius.
  void createDescendants();

  // After optimizer(double): the best objective value, the parents' values in
  // ranking order, the parents in ranking order (mu of each). Before a run
  // the values are NaN.
  double bestValue() const { return values[0]; }
  const double* bestValues() const { return values.data(); }
  const Model<double>* bestModels() const { return parents.data(); }
  // The objective's evaluation count.
  int evaluations() const { return fp->iterations(); }

 private:
  // The common part of the constructors, after the seeding.
  void construct(ObjectiveFunction* f, const Model<double>* models, int iter, int nParents,
                 int nChilds, double variation, long scaleFlg);

  Vector<double> rndVar;                           // work vector of nd deviates
  double buf;                                      // cached second value of a Box-Muller pair
  int bufEmpty;                                    // 1 when no value is cached
  double alpha;                                    // current variation radius
  double alphaFactor;                              // 0.85 when adapting, else 1
  int nd;                                          // parameters of every model
  std::vector<Model<double>> parents;              // mu parents, best first after a generation
  std::vector<Model<double>> parents_sort_buffer;  // work array of the selection
  std::vector<Model<double>> descendants;          // mu·lambda children of the generation
  std::vector<double> values;                      // the parents' values, filled after a run
  int mu;                                          // number of parents
  int lambda;                                      // children per parent
  std::ostream* _trace;                            // the trace stream, not owned
};
