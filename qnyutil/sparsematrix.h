#pragma once
// Two-dimensional sparse matrix: an unsorted coordinate list of (row, column,
// value) entries. One position may hold several entries; the matrix element is
// their sum. Producers append and never merge; consumers add up.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/qnytypes.h"
#include "qnyutil/sparsematrixelem.h"

class QNY_SparseMatrix {
 public:
  QNY_SparseMatrix();
  QNY_SparseMatrix(QNY_Word rows, QNY_Word cols);
  // The same, with storage reserved for n entries.
  QNY_SparseMatrix(QNY_Word rows, QNY_Word cols, long n);
  // Every element of m that is not 0.0, row by row.
  QNY_SparseMatrix(const LaGenMatDouble& m);

  QNY_Word rows() const { return rws; }
  QNY_Word cols() const { return cls; }
  QNY_LongWord getNoOfElem() const { return static_cast<QNY_LongWord>(array.size()); }

  // Grows the matrix keeping its entries, or resets it to an empty 0 x 0
  // matrix when both dimensions are 0; shrinking is a fatal error.
  void resize(QNY_Word rows, QNY_Word cols);
  // Removes every entry; the dimensions stay.
  void zero();

  // Element (i, j) becomes v: every entry at (i, j) is removed, one is appended.
  void setValue_At(double v, QNY_Word i, QNY_Word j);
  // Appends the entry (i, j, v).
  void addValue_At(double v, QNY_Word i, QNY_Word j);
  // Appends a copy of e without testing the bounds.
  void insert(const QNY_SparseMatrixElem& e);

  // Leaves the cursor on the first entry at e's position; false (and the
  // cursor at the entry count) when there is none.
  bool contains(const QNY_SparseMatrixElem& e);
  bool contains(QNY_Word i, QNY_Word j);

  // Value under the cursor, after a trace line on standard output.
  double getVal();
  // Value, row and column of the entry at list position n.
  double getVal(QNY_LongWord n) const;
  QNY_Word getRowNo(QNY_LongWord n) const;
  QNY_Word getColNo(QNY_LongWord n) const;

  // This matrix's entries followed by b's.
  QNY_SparseMatrix operator+(const QNY_SparseMatrix& b) const;
  // y = A x.
  LaVectorDouble product(const LaVectorDouble& x) const;
  // A m, one result entry per entry and column of m (zeros kept).
  QNY_SparseMatrix product(const LaGenMatDouble& m) const;
  QNY_SparseMatrix transpose() const;
  operator LaGenMatDouble() const;
  LaVectorDouble row(QNY_Word r) const;
  LaVectorDouble col(QNY_Word c) const;
  // The diagonal of the dense form (one value per row): the entries of each
  // diagonal position added up in list order, as the dense form has them.
  std::vector<double> diagonal() const;

  // Text dump: dimensions, entry count, one line per entry.
  std::ostream& printToStream(std::ostream& os) const;
  // Replaces dimensions and entries by a dump. Stops at the first failed read
  // and refuses an entry outside the dimensions (the stream's fail state is set);
  // on such a failure the matrix keeps its former contents.
  std::istream& readFromStream(std::istream& is);
  // MATLAB function file name + ".m" that builds the matrix as _A_, in the
  // working directory or, when dir is not empty, in directory dir. Says
  // nothing itself; false when the file could not be written whole (errno
  // tells why).
  bool writeAsMFile(const char* name, const std::string& dir = std::string()) const;

 private:
  QNY_LongWord pos;                         // cursor, set by contains
  QNY_Word rws;                             // rows
  QNY_Word cls;                             // columns
  std::vector<QNY_SparseMatrixElem> array;  // entries in insertion order
};

std::ostream& operator<<(std::ostream& os, const QNY_SparseMatrix& s);
