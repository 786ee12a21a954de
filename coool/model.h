#pragma once
// Model<T>: the optimisation framework's parameter model: ndim parameters, an
// optional pair of upper and lower bound vectors, a step width for optimisers
// that move the model, and an optional constraint function. Value semantics:
// copies own their own vectors. The fits build Model<double> of the free
// fluxes; the evolution strategy moves such models by update() inside their
// bounds and constraint; Model<long> converts to Model<double>.
#include <iostream>
#include <memory>
#include <ostream>
#include <type_traits>

#include "coool/vector.h"
#include "misc/check.h"

class CooolTestAccess;

template <class T>
class Model {
 public:
  // The constraint function: takes a candidate parameter vector, returns int.
  typedef int (*ConstraintFunction)(Vector<T>&);

  // n parameters 0, step width 0, no bounds, no constraint function.
  explicit Model(int n) : ndim(n), deltmod(0), tp(nullptr), mp(n) {}
  // Parameters copied from initmod; step width 0, no bounds, no constraint function.
  explicit Model(const Vector<T>& initmod)
      : ndim(initmod.size()), deltmod(0), tp(nullptr), mp(initmod) {}
  // Upper bounds maxp, lower bounds minp, parameters initmod and step width
  // dmod; no constraint function. The three vectors have one size.
  Model(const Vector<T>& maxp, const Vector<T>& minp, const Vector<T>& initmod, T dmod)
      : ndim(initmod.size()),
        deltmod(dmod),
        tp(nullptr),
        mp(initmod),
        maxParam(new Vector<T>(maxp)),
        minParam(new Vector<T>(minp)) {
    // Both bound vectors or neither, each with one element per parameter.
    FLUX_CHECK(maxp.size() == ndim && minp.size() == ndim);
  }

  // Upper bounds maxp and lower bounds minp (one size, the dimension), the
  // constraint function f (may be null); parameters 0, step width 0.
  Model(const Vector<T>& maxp, const Vector<T>& minp, ConstraintFunction f)
      : ndim(maxp.size()),
        deltmod(0),
        tp(f),
        mp(maxp.size()),
        maxParam(new Vector<T>(maxp)),
        minParam(new Vector<T>(minp)) {
    FLUX_CHECK(minp.size() == ndim);
  }

  // Deep copy: dimension, step width, parameters, the bound vectors the
  // source has (a missing one stays missing) and the constraint function.
  Model(const Model& m)
      : ndim(m.ndim),
        deltmod(m.deltmod),
        tp(m.tp),
        mp(m.mp),
        maxParam(m.maxParam ? new Vector<T>(*m.maxParam) : nullptr),
        minParam(m.minParam ? new Vector<T>(*m.minParam) : nullptr) {}

  // The target takes the source's dimension, parameters, step width and
  // constraint function; it holds bound vectors exactly when the source does.
  Model& operator=(const Model& m) {
    if (this == &m) return *this;
    ndim = m.ndim;
    mp = m.mp;
    deltmod = m.deltmod;
    assignBounds(maxParam, m.maxParam);
    assignBounds(minParam, m.minParam);
    tp = m.tp;
    return *this;
  }

  ~Model() = default;

  int modSize() const { return ndim; }

  // Parameter i, 0 <= i < modSize().
  T& operator[](int i) { return mp[i]; }
  const T& operator[](int i) const { return mp[i]; }

  // A new model alpha·p + beta·dmod (p the parameters of this model, which
  // does not change), clipped to the bounds. When the constraint function
  // rejects it, the step length along dmod is searched: each result r of the
  // function changes the step by r·step/2 (-1 halves it, +1 lengthens it by
  // half); the search takes at least six steps and ends at the first accepted
  // point from the sixth on, or gives up after the eleventh with a copy of
  // this model. A direction of another length is padded with zeros or cut
  // after a warning on the standard error stream.
  Model update(double alpha, double beta, const Vector<T>& dmod) const {
    Model newmodel(*this);
    Vector<T> direction(dmod);
    if (direction.size() != ndim) {
      std::cerr << "WARNING: the length of the direction is different from dimensions."
                << std::endl;
      direction.chaSize(ndim);
    }
    double diff = beta;
    newmodel.setTrialPoint(mp, alpha, diff, direction);
    newmodel.clip();
    if (tp == nullptr) return newmodel;
    int inout = tp(newmodel.mp);
    if (inout == 1) return newmodel;

    diff = diff + static_cast<double>(inout) * diff / 2;
    int icount = 1;
    newmodel.setTrialPoint(mp, alpha, diff, direction);
    std::cout << "\nModel::update:simpleProjection\n";
    newmodel.clip();
    inout = tp(newmodel.mp);
    while (!(inout == 1 && icount > 5)) {
      if (icount > 10) return *this;
      diff = diff + static_cast<double>(inout) * diff / 2;
      ++icount;
      newmodel.setTrialPoint(mp, alpha, diff, direction);
      newmodel.clip();
      inout = tp(newmodel.mp);
    }
    return newmodel;
  }

  // A double model of a long one: the converted parameters, and when the
  // source has bounds, the converted bounds and step width; never a
  // constraint function.
  template <class U, class = std::enable_if_t<std::is_same<T, long>::value &&
                                              std::is_same<U, double>::value>>
  operator Model<U>() const {
    const Vector<U> params = mp;
    if (maxParam && minParam) {
      const Vector<U> maxp = *maxParam;
      const Vector<U> minp = *minParam;
      return Model<U>(maxp, minp, params, static_cast<U>(deltmod));
    }
    return Model<U>(params);
  }

  // The parameter vector as a vector, then one more line end: a printed
  // model ends with an empty line.
  friend std::ostream& operator<<(std::ostream& os, const Model& m) {
    return os << m.mp << std::endl;
  }

 private:
  friend class CooolTestAccess;

  // The parameters become alpha·p + step·direction, element by element.
  void setTrialPoint(const Vector<T>& p, double alpha, double step, const Vector<T>& direction) {
    for (int j = 0; j < ndim; ++j) mp[j] = alpha * p[j] + step * direction[j];
  }

  // With bounds: a parameter above its upper bound takes the upper bound,
  // then one below its lower bound takes the lower bound (so the lower bound
  // wins where the two cross). A value on a bound, or NaN, stays.
  void clip() {
    if (!maxParam || !minParam) return;
    for (int j = 0; j < ndim; ++j) {
      if (mp[j] - (*maxParam)[j] > 0) mp[j] = (*maxParam)[j];
      if (mp[j] - (*minParam)[j] < 0) mp[j] = (*minParam)[j];
    }
  }

  static void assignBounds(std::unique_ptr<Vector<T>>& to, const std::unique_ptr<Vector<T>>& from) {
    if (!from) {
      to.reset();
    } else if (to) {
      *to = *from;
    } else {
      to.reset(new Vector<T>(*from));
    }
  }

  int ndim;                             // number of parameters
  T deltmod;                            // step width of optimisers that move the model
  ConstraintFunction tp;                // constraint function, or null
  Vector<T> mp;                         // the parameters
  std::unique_ptr<Vector<T>> maxParam;  // upper bounds, or null
  std::unique_ptr<Vector<T>> minParam;  // lower bounds, or null
};
