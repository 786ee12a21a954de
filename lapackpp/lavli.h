#pragma once
// Dense vector of long integers: an n x 1 LaGenMatLongInt (the pivot vector
// of the LU solve).
#include "lapackpp/gmli.h"

class LaVectorLongInt : public LaGenMatLongInt {
 public:
  LaVectorLongInt() : LaGenMatLongInt(0, 1) {}
  explicit LaVectorLongInt(int n) : LaGenMatLongInt(n, 1) {}

  LaVectorLongInt& operator=(long s) & {
    LaGenMatLongInt::operator=(s);
    return *this;
  }

  // New length n (n x 1), all elements 0.
  LaVectorLongInt& resize(int n) {
    LaGenMatLongInt::resize(n, 1);
    return *this;
  }

  using LaGenMatLongInt::size;
  int size() const { return size(0) * size(1); }

  using LaGenMatLongInt::operator();
  long& operator()(int i) {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(size()));
    return addr()[i];
  }
  const long& operator()(int i) const {
    FLUX_CHECK(static_cast<unsigned>(i) < static_cast<unsigned>(size()));
    return addr()[i];
  }
  long& operator[](int i) { return (*this)(i); }
  const long& operator[](int i) const { return (*this)(i); }
};
