#pragma once
// The working set of the active-set method (activeset.h): the rows the point
// lies on, linearly independent, in order of entry, with the QR factors of
// their normalised rows (as columns): Q (n x n, column-major; its first k
// columns span the rows, the others the face), R (k x k, upper, column-major
// with leading dimension n), kept up to date by add (one Householder
// reflection) and drop (Givens rotations). The multipliers of the rows
// follow from R.
#include <cstddef>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/vectorops.h"

namespace activeset {

class WorkingSet {
 public:
  WorkingSet(const ConstraintRows& rows, const ActiveSetOptions& options);

  int variables() const { return _n; }
  // k, the rows in the set.
  int size() const { return static_cast<int>(_w.size()); }
  // The row at a position of the set (positions in order of entry).
  int rowAt(std::size_t position) const { return _w[position]; }
  bool contains(int i) const { return _in[i]; }
  // Column c of Q (n entries).
  const double* column(int c) const { return _q.data() + static_cast<std::size_t>(c) * _n; }

  // No rows, Q = I.
  void clear();
  // Whether row i is independent of the set's rows.
  bool independent(int i) const;
  void add(int i);
  void drop(std::size_t position);
  // Row i leaves the set, where it is in it.
  void dropRow(int i);
  // A move v on the face keeps a variable that a row of the set bounds
  // exactly where it is: v_j = 0 (the face's basis has it 0 only within
  // rounding, and a variable pinned by two rows must not drift).
  void keepBounds(Vec& v) const;
  // v projected on the face (Z Z' v, Z the last n - k columns of Q), with
  // the variables the set bounds kept (keepBounds).
  void projectOnFace(Vec& v) const;
  // R lambda = t for the first k entries of t, in place.
  void solveR(Vec& t) const;
  // R' y = e_c: y = R^-T e_c (k entries).
  void solveRTransposedUnit(int c, Vec& y) const;
  // The move p (0-based) that leaves the row at position c of the set at the
  // rate a_c . p = |a_c| while every other row of the set holds: p = Q1 R^-T
  // e_c, with the variables the set's other rows bound kept exactly.
  void leavingMove(int c, Vec& p) const;
  // The multipliers of the set's rows from t = Q1' v (v = N lambda + a part
  // on the face), in place: R lambda = t. Returns the position of the row
  // whose error (-lambda_i times its move scale) is largest above floor,
  // with that error; -1 and 0 when there is none.
  int multipliers(Vec& t, double floor, double& worstError) const;

 private:
  const ConstraintRows& _rows;
  const ActiveSetOptions& _options;
  int _n;
  std::vector<int> _w;
  std::vector<bool> _in;
  Vec _q;
  Vec _r;
  Vec _column;            // work of add
  mutable Vec _faceWork;  // work of projectOnFace and leavingMove
};

}  // namespace activeset
