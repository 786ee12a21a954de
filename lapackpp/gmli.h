#pragma once
// Dense matrix of long integers on the storage of LaColMajor (column-major,
// 0-based, deep value semantics, zero-filled, checked element access).
#include <ostream>

#include "lapackpp/lacolmajor.h"

class LaGenMatLongInt : private LaColMajor<long> {
 public:
  LaGenMatLongInt() = default;
  LaGenMatLongInt(int m, int n) { LaColMajor::resize(m, n); }

  LaGenMatLongInt(const LaGenMatLongInt&) = default;
  LaGenMatLongInt(LaGenMatLongInt&&) noexcept = default;
  LaGenMatLongInt& operator=(const LaGenMatLongInt&) & = default;
  LaGenMatLongInt& operator=(LaGenMatLongInt&&) & noexcept = default;
  // Sets every element to s.
  LaGenMatLongInt& operator=(long s) & {
    fill(s);
    return *this;
  }

  // New shape m x n; the old contents are not kept, every element is 0.
  LaGenMatLongInt& resize(int m, int n) {
    LaColMajor::resize(m, n);
    return *this;
  }

  using LaColMajor::size;
  using LaColMajor::operator();
  using LaColMajor::addr;

 private:
  friend std::ostream& operator<<(std::ostream& os, const LaGenMatLongInt& A);
};

// Same layout as the double matrix printer.
std::ostream& operator<<(std::ostream& os, const LaGenMatLongInt& A);
