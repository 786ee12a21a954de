#pragma once
// DiagMatrix<T>: a square matrix that holds only its diagonal; every element
// off the diagonal is 0.
#include "coool/matrix.h"
#include "coool/vector.h"
#include "misc/check.h"

template <class T>
class DiagMatrix : public Matrix<T> {
  using Matrix<T>::nrow;
  using Matrix<T>::ncol;

 public:
  // The n x n matrix with the diagonal d (n = the size of d).
  explicit DiagMatrix(const Vector<T>& d) : Matrix<T>(d.size(), d.size()), a(d) {}
  DiagMatrix(const DiagMatrix&) = default;
  ~DiagMatrix() override = default;

  // Takes the source's diagonal and with it its size; a source with another
  // number of rows gets the warning line first.
  DiagMatrix& operator=(const DiagMatrix& m) {
    if (m.nrow != nrow) warnIncompatibleSizes();
    a = m.a;
    nrow = m.nrow;
    ncol = m.ncol;
    return *this;
  }

  Vector<T> rowVector(int i) const override { return unitScaled(i); }
  Vector<T> colVector(int j) const override { return unitScaled(j); }
  // D·x and Dᵀ·x: x scaled element by element by the diagonal (over the
  // common length, after the warning line when the lengths differ).
  Vector<T> adotx(const Vector<T>& x) const override {
    if (x.size() != nrow) warnIncompatibleSizes();
    Vector<T> y(nrow);
    for (int i = 0; i < nrow && i < x.size(); ++i) y[i] = a[i] * x[i];
    return y;
  }
  Vector<T> atdotx(const Vector<T>& x) const override { return adotx(x); }

  // The sum of column j and of row i: the diagonal element.
  T operator()(const char*, int j) const override {
    FLUX_CHECK(j < ncol);
    return a[j];
  }
  T operator()(int i, const char*) const override {
    FLUX_CHECK(i < nrow);
    return a[i];
  }

  T rowMax(int i) const override { return unitScaled(i).max(); }
  T rowMin(int i) const override { return unitScaled(i).min(); }
  T colMax(int j) const override { return unitScaled(j).max(); }
  T colMin(int j) const override { return unitScaled(j).min(); }

 private:
  // Row (or column) i: zeros with the diagonal element at i.
  Vector<T> unitScaled(int i) const {
    Vector<T> r(nrow);
    r[i] = a[i];
    return r;
  }

  Vector<T> a;  // the diagonal, nrow elements
};
