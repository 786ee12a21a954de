/*
 * Static template forwarders let tests read a Model's step, constraint function and bound vectors
 * and replace its function. The bound getters return the held pointer, which is null when the
 * model has no bounds.
 */
#pragma once
// Access to the fields of a parameter model for the tests.
#include "coool/model.h"

class CooolTestAccess {
 public:
  template <class T>
  static T deltmod(const Model<T>& m) {
    return m.deltmod;
  }
  template <class T>
  static typename Model<T>::ConstraintFunction tp(const Model<T>& m) {
    return m.tp;
  }
  template <class T>
  static void setTp(Model<T>& m, typename Model<T>::ConstraintFunction f) {
    m.tp = f;
  }
  template <class T>
  static const Vector<T>* maxParam(const Model<T>& m) {
    return m.maxParam.get();
  }
  template <class T>
  static const Vector<T>* minParam(const Model<T>& m) {
    return m.minParam.get();
  }
};
