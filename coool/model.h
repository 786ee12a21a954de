#pragma once
// Model<T>: the optimisation framework's parameter model: ndim parameters, an
// optional pair of upper and lower bound vectors, a step width for optimisers
// that move the model, and an optional constraint function. Value semantics:
// copies own their own vectors. The fits build Model<double> of the free
// fluxes; Model<long> only converts to it.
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
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(maxp.size() == ndim && minp.size() == ndim);
    // clang-format on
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
