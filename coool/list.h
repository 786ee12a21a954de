#pragma once
// List<T>: the optimisation framework's growable list of values, appended to
// at the end (the optimisers' residue history is a List<double>). A List<int>
// also grows when written past its end.
#include <iostream>
#include <type_traits>
#include <vector>

#include "misc/check.h"

template <class T>
class List {
 public:
  // No values.
  List() = default;

  int size() const { return static_cast<int>(d.size()); }

  // Value i, 0 <= i < size().
  const T& operator[](int i) const {
    FLUX_CHECK(i >= 0 && i < size());
    return d[static_cast<std::size_t>(i)];
  }

  // Value i of a List<int>, 0 <= i: the list first grows to i + 1 values
  // (ensureSubs), so writing past the end extends it.
  template <class U = T, std::enable_if_t<std::is_same<U, int>::value, int> = 0>
  T& operator[](int i) {
    ensureSubs(i);
    return d[static_cast<std::size_t>(i)];
  }

  // A List<int> of fewer than i + 1 values grows to i + 1, the new ones 0.
  template <class U = T, std::enable_if_t<std::is_same<U, int>::value, int> = 0>
  void ensureSubs(int i) {
    FLUX_CHECK(i >= 0);
    if (i >= size()) d.resize(static_cast<std::size_t>(i) + 1, T(0));
  }

  // The first and the last value of a list that is not empty.
  const T& first() const { return (*this)[0]; }
  const T& last() const { return (*this)[size() - 1]; }

  // Appends the k values p[0] .. p[k-1].
  void addvals(int k, const T* p) {
    FLUX_CHECK(k >= 0 && (k == 0 || p != nullptr));
    d.insert(d.end(), p, p + k);
  }

  // Appends one value. Returns the list.
  List& operator+=(T x) {
    addvals(1, &x);
    return *this;
  }

  // A copy with every value divided by the first one. A first value of 0
  // cannot norm: the message goes to the standard error stream and the copy
  // is returned unchanged.
  List normalize() const {
    List r(*this);
    if (first() == T(0)) {
      std::cerr << "Zero first element, cannot be normed! \n";
      return r;
    }
    for (T& x : r.d) x /= first();
    return r;
  }

 private:
  std::vector<T> d;  // the values
};
