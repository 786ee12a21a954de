#pragma once
// LaColMajor<T>: the storage both dense matrix classes derive from. An m x n
// array of T in column-major order (leading dimension m), 0-based, with deep
// value semantics; new storage is zero-filled, every element access and shape
// precondition is checked at run time, and a moved-from storage is 0 x 0. The
// matrix classes reach the shape members _m and _n directly.
#include <algorithm>
#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

#include "misc/check.h"

template <class T>
class LaColMajor {
 public:
  LaColMajor() = default;
  LaColMajor(const LaColMajor&) = default;
  LaColMajor(LaColMajor&& other) noexcept
      : _m(other._m), _n(other._n), _data(std::move(other._data)) {
    other.clear();
  }
  LaColMajor& operator=(const LaColMajor&) = default;
  LaColMajor& operator=(LaColMajor&& other) noexcept {
    if (this != &other) {
      _m = other._m;
      _n = other._n;
      _data = std::move(other._data);
      other.clear();
    }
    return *this;
  }

  // New shape m x n; the old contents are not kept, every element is 0.
  void resize(int m, int n) {
    FLUX_CHECK(m >= 0 && n >= 0);
    _m = m;
    _n = n;
    _data.assign(static_cast<std::size_t>(m) * static_cast<std::size_t>(n), T(0));
  }
  // Sets every element to s.
  void fill(T s) { std::fill(_data.begin(), _data.end(), s); }

  // size(0): row count, size(1): column count.
  int size(int d) const {
    FLUX_CHECK(d == 0 || d == 1);
    return d == 0 ? _m : _n;
  }

  T& operator()(int i, int j) {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }
  const T& operator()(int i, int j) const {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }

  // The column-major element array.
  T* addr() { return _data.data(); }
  const T* addr() const { return _data.data(); }

  // Each row on one line, every element in the stream's current format
  // followed by two blanks, a line end after each row; an empty matrix writes
  // nothing.
  void printRows(std::ostream& os) const {
    if (_m == 0 || _n == 0) return;
    for (int i = 0; i < _m; ++i) {
      for (int j = 0; j < _n; ++j) os << (*this)(i, j) << "  ";
      os << "\n";
    }
  }

 protected:
  void clear() {
    _m = 0;
    _n = 0;
    _data.clear();
  }

  int _m = 0;
  int _n = 0;
  std::vector<T> _data;
};
