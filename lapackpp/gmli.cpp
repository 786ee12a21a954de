#include "lapackpp/gmli.h"

#include <algorithm>
#include <utility>

LaGenMatLongInt::LaGenMatLongInt(int m, int n) : _m(0), _n(0) { resize(m, n); }

LaGenMatLongInt::LaGenMatLongInt(LaGenMatLongInt&& other) noexcept
    : _m(other._m), _n(other._n), _data(std::move(other._data)) {
  other._m = 0;
  other._n = 0;
  other._data.clear();
}

LaGenMatLongInt& LaGenMatLongInt::operator=(LaGenMatLongInt&& other) & noexcept {
  if (this != &other) {
    _m = other._m;
    _n = other._n;
    _data = std::move(other._data);
    other._m = 0;
    other._n = 0;
    other._data.clear();
  }
  return *this;
}

LaGenMatLongInt& LaGenMatLongInt::operator=(long s) & {
  std::fill(_data.begin(), _data.end(), s);
  return *this;
}

LaGenMatLongInt& LaGenMatLongInt::resize(int m, int n) {
  FLUX_CHECK(m >= 0 && n >= 0);
  _m = m;
  _n = n;
  _data.assign(static_cast<std::size_t>(m) * static_cast<std::size_t>(n), 0L);
  return *this;
}

std::ostream& operator<<(std::ostream& os, const LaGenMatLongInt& A) {
  if (A.size(0) == 0 || A.size(1) == 0) return os;
  for (int i = 0; i < A.size(0); ++i) {
    for (int j = 0; j < A.size(1); ++j) os << A(i, j) << "  ";
    os << "\n";
  }
  return os;
}
