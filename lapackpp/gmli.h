#pragma once
// Dense matrix of long integers: column-major, 0-based, deep value
// semantics, new storage zero-filled; element access checked at run time.
#include <ostream>
#include <vector>

#include "misc/check.h"

class LaGenMatLongInt {
 public:
  LaGenMatLongInt() : _m(0), _n(0) {}
  LaGenMatLongInt(int m, int n);

  LaGenMatLongInt(const LaGenMatLongInt&) = default;
  LaGenMatLongInt(LaGenMatLongInt&&) noexcept;
  LaGenMatLongInt& operator=(const LaGenMatLongInt&) & = default;
  LaGenMatLongInt& operator=(LaGenMatLongInt&&) & noexcept;
  // Sets every element to s.
  LaGenMatLongInt& operator=(long s) &;

  // New shape m x n; the old contents are not kept, every element is 0.
  LaGenMatLongInt& resize(int m, int n);

  int size(int d) const {
    FLUX_CHECK(d == 0 || d == 1);
    return d == 0 ? _m : _n;
  }

  long& operator()(int i, int j) {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }
  const long& operator()(int i, int j) const {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(_m) &&
               static_cast<unsigned>(j) < static_cast<unsigned>(_n));
    return _data[static_cast<std::size_t>(j) * _m + i];
  }

  long* addr() { return _data.data(); }
  const long* addr() const { return _data.data(); }

 private:
  int _m;
  int _n;
  std::vector<long> _data;
};

// Same layout as the double matrix printer.
std::ostream& operator<<(std::ostream& os, const LaGenMatLongInt& A);
