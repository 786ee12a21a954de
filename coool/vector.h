#pragma once
// Vector<T>: the optimisation framework's numeric vector, a fixed number of
// elements with value semantics. The objective functions take their gradients
// in it and the parameter models (Model<T>) keep their parameters and bounds in
// it. Vector<double> is the working type; Vector<long> converts to it.
#include <ostream>
#include <type_traits>
#include <vector>

#include "misc/check.h"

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
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(static_cast<unsigned>(i) < a.size());
    // clang-format on
    return a[static_cast<std::size_t>(i)];
  }
  const T& operator[](int i) const {
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(static_cast<unsigned>(i) < a.size());
    // clang-format on
    return a[static_cast<std::size_t>(i)];
  }

  // The target takes the source's size and elements (the compiler's copy
  // assignment; storage is reused when the sizes agree).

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
    // The condition text is printed when the check fails: keep it as written.
    // clang-format off
    FLUX_CHECK(n >= 0);
    // clang-format on
    return static_cast<std::size_t>(n);
  }

  std::vector<T> a;  // the elements
};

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
