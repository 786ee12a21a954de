#pragma once
// Small helpers on std::vector: printing a list, finding an element's index
// and counting an element's occurrences (element type's operator==).
#include <ostream>
#include <vector>

// Writes "[", a line end, each element followed by a line end, "]" and a line
// end.
template <class T>
void stlPrint(std::ostream& os, const std::vector<T>& v) {
  os << "[\n";
  for (const T& x : v) os << x << "\n";
  os << "]\n";
}

// Index of the first element equal to x, or -1.
template <class T>
int stlIndex(const std::vector<T>& v, const T& x) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == x) return static_cast<int>(i);
  return -1;
}

// Number of elements equal to x (0 when absent).
template <class T>
int stlContains(std::vector<T> v, const T& x) {
  int count = 0;
  for (const T& y : v)
    if (y == x) ++count;
  return count;
}
