#pragma once
// StringMatrix: the grid of blank-stripped text cells that the FTBL block model
// is built from. The whole cleaned FTBL text is cut once into rows (at line
// ends) and cells (at tabs); blocks, sub-blocks and entries are then copies of
// ever smaller pieces of it.
//
// The matrix has a logical size of rows() x cols(). Its width is that of the
// widest row of the text it was cut from; shorter rows read as padded with
// empty cells. Internally each row keeps only its cells up to its last
// non-empty one (ragged rows), and trailing rows without any text need not be
// stored at all, so a text with one very wide line and many short ones costs
// memory in proportion to its text, never rows x columns.
//
// Every query is total: a row or column outside the matrix reads as empty
// cells, counts nothing and finds nothing. A matrix may have zero rows or zero
// columns.
#include <vector>

#include "string_gpp/String_gpp.h"

class StringMatrix {
 public:
  // A 0 x 0 matrix.
  StringMatrix();
  // Cuts a text: one row per line (a text ending in a line end gets an empty
  // last row; the empty text is one empty row), one cell per tab-separated
  // field, each cell stripped of leading and trailing blanks. The width is the
  // largest number of tabs in a row plus one.
  explicit StringMatrix(const String& text);
  // rows x cols empty cells (negative sizes count as 0).
  StringMatrix(int rows, int cols);
  // The rows r0..r1 and columns c0..c1 of source, both inclusive: a matrix of
  // r1-r0+1 rows and c1-c0+1 columns (none when the range is empty). Parts of
  // the range outside source read as empty cells.
  StringMatrix(const StringMatrix& source, int r0, int c0, int r1, int c1);

  int rows() const { return rowNumber; }
  int cols() const { return colNumber; }

  // A copy of cell (row, col); empty outside the matrix.
  String operator()(int row, int col) const;

  // The row of the n-th cell (from 0) of column col that equals text exactly,
  // or -1 when there are fewer than n+1 of them.
  int findInCol(const String& text, int col, int n) const;
  // The column of the n-th cell (from 0) of row row that equals text exactly,
  // or -1.
  int findInRow(const String& text, int row, int n) const;

  // Number of non-empty cells in a row / in a column.
  int entriesInRow(int row) const;
  int entriesInCol(int col) const;
  // Non-empty cells in row (column) and all rows (columns) after it.
  int entriesAfterRow(int row) const;
  int entriesAfterCol(int col) const;

  // The n-th group of rows (from 0): a group starts at a row whose first cell
  // is not empty and runs to the row before the next such row, or to the last
  // row. Returns the group over all columns and stores the 1-based number of
  // its starting row in first. With fewer than n+1 groups: row 0 alone and
  // first = 1.
  StringMatrix subMatrix(int n, int& first) const;

  // A copy without the rows whose first n cells (all cells when n exceeds the
  // width) are empty; the width is kept and the other rows keep their order.
  StringMatrix deleteEmptyRows(int n) const;

 private:
  typedef std::vector<String> Row;

  // The stored cells of a row; rows beyond elements.size() and cells beyond a
  // row's size are empty.
  const String* storedCell(int row, int col) const;
  // Stores row r of source restricted to the columns c0..c1 as the next row.
  void appendRowPart(const StringMatrix& source, int r, int c0, int c1);
  // Drops empty cells at the end of the last stored row.
  void trimLastRow();

  std::vector<Row> elements;  // stored cells, row by row (ragged)
  int rowNumber;              // logical number of rows
  int colNumber;              // logical number of columns
};
