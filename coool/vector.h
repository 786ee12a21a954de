#pragma once
// Vector<T>: the optimisation framework's numeric vector, a fixed number of
// elements with value semantics. The objective functions take their gradients
// in it and the parameter models (Model<T>) keep their parameters and bounds in
// it. Vector<double> is the working type; Vector<long> converts to it;
// Vector<int> holds the model numbers of the optimisers' ranking tables.
#include <algorithm>
#include <iostream>
#include <ostream>
#include <type_traits>
#include <vector>

#include "misc/check.h"

// The framework's containers report operands of different sizes with this
// line on the standard error stream and go on with what fits.
inline void warnIncompatibleSizes() { std::cerr << "Warning: incompatible sizes!" << std::endl; }

template <class T>
class Vector {
 public:
  // No elements.
  Vector() = default;
  // n elements, all 0.
  explicit Vector(int n) : a(checkedSize(n), T(0)) {}
  // n elements copied from p[0] .. p[n-1].
  Vector(int n, const T* p) : a(p, p + checkedSize(n)) {}

  int size() const { return static_cast<int>(a.size()); }

  // Element i, 0 <= i < size().
  T& operator[](int i) {
    FLUX_CHECK(static_cast<unsigned>(i) < a.size());
    return a[static_cast<std::size_t>(i)];
  }
  const T& operator[](int i) const {
    FLUX_CHECK(static_cast<unsigned>(i) < a.size());
    return a[static_cast<std::size_t>(i)];
  }

  // The target takes the source's size and elements (the compiler's copy
  // assignment; storage is reused when the sizes agree).

  // Every element becomes x; the size stays. Returns the vector.
  Vector& operator=(T x) {
    for (T& e : a) e = x;
    return *this;
  }

  // Every element multiplied by x. Returns the vector.
  Vector& operator*=(T x) {
    for (T& e : a) e *= x;
    return *this;
  }

  // Adds w element by element. Operands of different sizes get the warning
  // line and a partial sum over the shorter length; the target keeps its
  // size. Returns the vector.
  Vector& operator+=(const Vector& w) {
    if (w.size() != size()) warnIncompatibleSizes();
    const std::size_t n = std::min(a.size(), w.a.size());
    for (std::size_t i = 0; i < n; ++i) a[i] += w.a[i];
    return *this;
  }

  // Discards the contents: n elements, all 0.
  void resetSize(int n) { a.assign(checkedSize(n), T(0)); }

  // The last index of the largest (smallest) element: scanning from element
  // 1, every element not below (not above) the running value takes its place.
  // A one-element vector gives 0; an empty one has no such index.
  int indexMax() const {
    nonEmpty();
    int k = 0;
    T m = a[0];
    for (std::size_t i = 1; i < a.size(); ++i) {
      if (a[i] >= m) {
        m = a[i];
        k = static_cast<int>(i);
      }
    }
    return k;
  }
  int indexMin() const {
    nonEmpty();
    int k = 0;
    T m = a[0];
    for (std::size_t i = 1; i < a.size(); ++i) {
      if (a[i] <= m) {
        m = a[i];
        k = static_cast<int>(i);
      }
    }
    return k;
  }
  // The elements at indexMax() and indexMin().
  T max() const { return a[static_cast<std::size_t>(indexMax())]; }
  T min() const { return a[static_cast<std::size_t>(indexMin())]; }

  // New size n: the leading old elements stay, new ones are 0 (growing pads
  // with zeros, shrinking keeps the first n). Returns the vector.
  Vector& chaSize(int n) {
    a.resize(checkedSize(n), T(0));
    return *this;
  }

  // Element-wise conversion of a long vector to a double vector of the same
  // size (the only conversion the framework uses).
  template <class U, class = std::enable_if_t<std::is_same<T, long>::value &&
                                              std::is_same<U, double>::value>>
  operator Vector<U>() const {
    Vector<U> d(size());
    for (int i = 0; i < size(); ++i) d[i] = static_cast<U>(a[static_cast<std::size_t>(i)]);
    return d;
  }

 private:
  static std::size_t checkedSize(int n) {
    FLUX_CHECK(n >= 0);
    return static_cast<std::size_t>(n);
  }

  void nonEmpty() const { FLUX_CHECK(!a.empty()); }

  std::vector<T> a;  // the elements
};

// Only the vector's own element type scales it (a literal 2 scales a double
// vector as 2.0).
template <class T>
struct VectorScalar {
  typedef T type;
};

// A copy of v with every element multiplied by x.
template <class T>
Vector<T> operator*(typename VectorScalar<T>::type x, const Vector<T>& v) {
  Vector<T> r(v);
  return r *= x;
}

// A copy of v to which w is added as by +=, with the same warning.
template <class T>
Vector<T> operator+(const Vector<T>& v, const Vector<T>& w) {
  Vector<T> r(v);
  return r += w;
}

// The dot product: the sum of v[i]·w[i]. Vectors of different lengths get
// the warning line; the sum runs over the common length.
template <class T>
T operator*(const Vector<T>& v, const Vector<T>& w) {
  if (v.size() != w.size()) warnIncompatibleSizes();
  const int n = std::min(v.size(), w.size());
  T s = T(0);
  for (int i = 0; i < n; ++i) s += v[i] * w[i];
  return s;
}

// The elements in order, each followed by one blank, five to a line (a line
// end before the 6th, 11th, ... element), then a line end with a flush. An
// empty vector writes only the line end.
template <class T>
std::ostream& operator<<(std::ostream& os, const Vector<T>& v) {
  for (int i = 0; i < v.size(); ++i) {
    if (i > 0 && i % 5 == 0) os << "\n";
    os << v[i] << " ";
  }
  return os << std::endl;
}
