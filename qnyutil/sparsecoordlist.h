#pragma once
// QNY_SparseCoordList<Elem, N>: what the three- and four-dimensional sparse
// matrices share. An unsorted coordinate list of entries (Elem: the N
// indices and the value) in which one index tuple may hold several entries
// whose values add up, the N dimensions, and a cursor that contains() sets.
// The derived matrix names its dimensions and adds its products.
#include <istream>
#include <ostream>
#include <vector>

#include "misc/check.h"
#include "qnyutil/qnyerror.h"
#include "qnyutil/qnytypes.h"

template <class Elem, int N>
class QNY_SparseCoordList {
 public:
  QNY_LongWord getNoOfElem() const { return static_cast<QNY_LongWord>(array.size()); }

  // Value and indices of the entry at list position n.
  double getVal(QNY_LongWord n) const {
    FLUX_CHECK(n < array.size());
    return array[n].val;
  }
  QNY_Word getRowNo(QNY_LongWord n) const {
    FLUX_CHECK(n < array.size());
    return array[n].i;
  }
  QNY_Word getColNo(QNY_LongWord n) const {
    FLUX_CHECK(n < array.size());
    return array[n].j;
  }
  QNY_Word getPlaneNo(QNY_LongWord n) const {
    FLUX_CHECK(n < array.size());
    return array[n].k;
  }

  // Removes every entry; the dimensions stay.
  void zero() {
    array.clear();
    pos = 0;
  }
  // Appends a copy of e without testing the bounds.
  void insert(const Elem& e) { array.push_back(e); }
  // Leaves the cursor on the first entry with e's indices; false (cursor at
  // the entry count) when there is none.
  bool contains(const Elem& e) {
    for (pos = 0; pos < array.size(); ++pos)
      if (array[pos] == e) return true;
    return false;
  }

  // Text dump: the dimensions, the entry count, one line per entry.
  std::ostream& printToStream(std::ostream& os) const {
    for (int d = 0; d < N; ++d) os << (d == 0 ? "" : " ") << dim[d];
    os << std::endl;
    os << getNoOfElem() << std::endl;
    for (const Elem& e : array) e.printToStream(os);
    return os;
  }
  // Replaces dimensions and entries by a dump; stops at the first failed read
  // and refuses an entry outside the dimensions (fail state set, matrix kept).
  std::istream& readFromStream(std::istream& is) {
    QNY_Word dims[N] = {};
    for (int d = 0; d < N; ++d) is >> dims[d];
    QNY_LongWord count = 0;
    if (!(is >> count)) return is;
    std::vector<Elem> entries;
    for (QNY_LongWord n = 0; n < count; ++n) {
      Elem e;
      if (!e.readFromStream(is)) return is;
      for (int d = 0; d < N; ++d) {
        if (e.index(d) >= dims[d]) {
          is.setstate(std::ios::failbit);
          return is;
        }
      }
      entries.push_back(e);
    }
    for (int d = 0; d < N; ++d) dim[d] = dims[d];
    array.swap(entries);
    pos = 0;
    return is;
  }

 protected:
  QNY_SparseCoordList() : pos(0), dim{} {}
  explicit QNY_SparseCoordList(const QNY_Word (&dims)[N]) : pos(0) {
    for (int d = 0; d < N; ++d) dim[d] = dims[d];
  }

  // Grows keeping the entries, or resets to all dimensions 0 when all of
  // dims are 0; shrinking is a fatal error of className.
  void resizeTo(const QNY_Word (&dims)[N], const char* className) {
    bool allZero = true;
    bool smaller = false;
    for (int d = 0; d < N; ++d) {
      allZero = allZero && dims[d] == 0;
      smaller = smaller || dims[d] < dim[d];
    }
    if (allZero) {
      array.clear();
      pos = 0;
      for (int d = 0; d < N; ++d) dim[d] = 0;
      return;
    }
    if (smaller) QNY_Error(className, "resize", "Can't resize to smaller dimensions");
    for (int d = 0; d < N; ++d) dim[d] = dims[d];
  }

  QNY_LongWord pos;         // cursor, set by contains
  QNY_Word dim[N];          // rows, columns, planes (and cubes)
  std::vector<Elem> array;  // entries in insertion order
};
