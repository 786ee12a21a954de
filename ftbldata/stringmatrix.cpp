/*
 * Holds a text table as ragged rows of stripped cells, with rowNumber and colNumber giving its
 * size. A cell that is not stored reads as empty, so the stored rows may be fewer and shorter than
 * that size. The text constructor splits on line ends and tabs, and the range constructor copies a
 * window that may reach outside the source. The search and count methods treat unstored cells as
 * empty, and subMatrix and deleteEmptyRows build new matrices from the stored rows.
 */
#include "ftbldata/stringmatrix.h"

#include <algorithm>
#include <climits>
#include <string>

#include "misc/check.h"
#include "strutil/strip.h"

namespace {

bool isEmpty(const String& cell) { return cell.length() == 0; }

// The size of the inclusive range first..last (0 for an empty range); it must
// fit an int.
int rangeSize(int first, int last) {
  // Computed in long long so that last - first cannot overflow; e.g. 3..1 gives -1, clamped to 0,
  // and 0..INT_MAX gives INT_MAX + 1, which the check refuses.
  long long size = (long long)last - (long long)first + 1;
  if (size < 0) size = 0;
  FLUX_CHECK(size <= INT_MAX);
  return (int)size;
}

}  // namespace

StringMatrix::StringMatrix() : rowNumber(0), colNumber(0) {}

// Even the empty text gives one row of one column, since each line is read at least once and holds
// at least one cell.
StringMatrix::StringMatrix(const String& text) : rowNumber(0), colNumber(1) {
  const char* chars = text;
  const unsigned long length = text.length();
  FLUX_CHECK(length < (unsigned long)INT_MAX);
  std::string raw;  // the characters of one cell before stripping
  unsigned long lineStart = 0;
  for (;;) {
    unsigned long lineEnd = lineStart;
    while (lineEnd < length && chars[lineEnd] != '\n') ++lineEnd;

    FLUX_CHECK(rowNumber < INT_MAX);
    ++rowNumber;
    elements.push_back(Row());
    Row& row = elements.back();
    long long cellCount = 0;
    unsigned long cellStart = lineStart;
    for (;;) {
      unsigned long cellEnd = cellStart;
      while (cellEnd < lineEnd && chars[cellEnd] != '\t') ++cellEnd;
      // Each tab-separated field counts as a column, even an empty one; e.g. "a\t\tb" gives three
      // columns.
      ++cellCount;
      if (cellEnd > cellStart) {
        raw.assign(chars + cellStart, cellEnd - cellStart);
        String cell = strip(String(raw.c_str()));
        if (!isEmpty(cell)) {
          // Padding to cellCount - 1 fills the skipped columns with empty cells, and blank cells
          // are never pushed; e.g. "\t x" stores "" and "x", so a stored row always ends in a
          // non-empty cell.
          row.resize(cellCount - 1);
          row.push_back(cell);
        }
      }
      if (cellEnd == lineEnd) break;
      cellStart = cellEnd + 1;
    }
    FLUX_CHECK(cellCount <= INT_MAX);
    colNumber = std::max(colNumber, (int)cellCount);

    // A text ending in a line end gives a last row with no cells, so "a\n" has two rows.
    if (lineEnd == length) break;
    lineStart = lineEnd + 1;
  }
}

// An all-empty matrix of the given size, with negative sizes taken as 0.
StringMatrix::StringMatrix(int rows, int cols)
    : rowNumber(std::max(rows, 0)), colNumber(std::max(cols, 0)) {}

// Copies rows r0..r1 and columns c0..c1. Positions outside the source read as empty, e.g. r0 = -1
// puts an empty row first.
StringMatrix::StringMatrix(const StringMatrix& source, int r0, int c0, int r1, int c1)
    : rowNumber(rangeSize(r0, r1)), colNumber(rangeSize(c0, c1)) {
  const long long storedRows = (long long)source.elements.size();
  for (int i = 0; i < rowNumber; ++i) {
    long long sourceRow = (long long)r0 + i;
    if (sourceRow >= storedRows) break;  // the rest of the range holds no text
    if (sourceRow < 0)
      elements.push_back(Row());
    else
      appendRowPart(source, (int)sourceRow, c0, c1);
  }
}

void StringMatrix::appendRowPart(const StringMatrix& source, int r, int c0, int c1) {
  const Row& from = source.elements[r];
  elements.push_back(Row());
  Row& to = elements.back();
  const long long storedCols = (long long)from.size();
  const int width = rangeSize(c0, c1);
  for (int j = 0; j < width; ++j) {
    long long sourceCol = (long long)c0 + j;
    if (sourceCol >= storedCols) break;
    to.push_back(sourceCol < 0 ? String() : from[sourceCol]);
  }
  // The window can end on empty cells, e.g. column 0 alone of a row stored as "", "x" copies just
  // "", so trimming keeps stored rows from ending in an empty cell.
  trimLastRow();
}

void StringMatrix::trimLastRow() {
  Row& row = elements.back();
  while (!row.empty() && isEmpty(row.back())) row.pop_back();
}

const String* StringMatrix::storedCell(int row, int col) const {
  // Null for any position outside the stored cells, negative ones included; callers take null as
  // an empty cell.
  if (row < 0 || col < 0 || (size_t)row >= elements.size()) return nullptr;
  const Row& cells = elements[row];
  if ((size_t)col >= cells.size()) return nullptr;
  return &cells[col];
}

String StringMatrix::operator()(int row, int col) const {
  const String* cell = storedCell(row, col);
  return cell ? *cell : String();
}

int StringMatrix::findInCol(const String& text, int col, int n) const {
  if (n < 0 || col < 0 || col >= colNumber) return -1;
  int found = 0;
  const int stored = (int)elements.size();
  for (int r = 0; r < stored; ++r) {
    const String* cell = storedCell(r, col);
    bool equal = cell ? (*cell == text) : isEmpty(text);
    // found++ == n picks the n-th match counting from 0, so with n = 1 the second equal cell is
    // returned.
    if (equal && found++ == n) return r;
  }
  // Rows without stored cells are empty: they match only the empty text.
  if (isEmpty(text)) {
    // Every row past the stored ones is empty, so the count of matches goes on from there; e.g. 5
    // stored rows of 8, text "", n = 2 and found 1 gives row 6.
    long long r = (long long)stored + (n - found);
    if (r < rowNumber) return (int)r;
  }
  return -1;
}

int StringMatrix::findInRow(const String& text, int row, int n) const {
  // Works like findInCol along one row; unstored cells at the row's end are empty and match only
  // the empty text.
  if (n < 0 || row < 0 || row >= rowNumber) return -1;
  int found = 0;
  int stored = 0;
  if ((size_t)row < elements.size()) {
    const Row& cells = elements[row];
    stored = (int)cells.size();
    for (int c = 0; c < stored; ++c)
      if (cells[c] == text && found++ == n) return c;
  }
  if (isEmpty(text)) {
    long long c = (long long)stored + (n - found);
    if (c < colNumber) return (int)c;
  }
  return -1;
}

int StringMatrix::entriesInRow(int row) const {
  // Unstored rows and rows outside the matrix have no entries.
  if (row < 0 || (size_t)row >= elements.size()) return 0;
  int count = 0;
  for (const String& cell : elements[row])
    if (!isEmpty(cell)) ++count;
  return count;
}

int StringMatrix::entriesInCol(int col) const {
  int count = 0;
  for (int r = 0; r < (int)elements.size(); ++r) {
    const String* cell = storedCell(r, col);
    if (cell && !isEmpty(*cell)) ++count;
  }
  return count;
}

int StringMatrix::entriesAfterRow(int row) const {
  int count = 0;
  // Counts from row itself on, with a negative row taken as 0.
  for (int r = std::max(row, 0); r < (int)elements.size(); ++r) count += entriesInRow(r);
  return count;
}

int StringMatrix::entriesAfterCol(int col) const {
  // Column col itself is counted too, and a negative col is taken as 0.
  const size_t from = (size_t)std::max(col, 0);
  int count = 0;
  for (const Row& cells : elements)
    for (size_t c = from; c < cells.size(); ++c)
      if (!isEmpty(cells[c])) ++count;
  return count;
}

StringMatrix StringMatrix::subMatrix(int n, int& first) const {
  const int stored = (int)elements.size();
  int start = -1;
  int groups = 0;
  for (int r = 0; r < stored && start < 0; ++r)
    if (storedCell(r, 0) && !isEmpty(elements[r][0]) && groups++ == n) start = r;
  int end = 0;
  if (start < 0) {
    start = 0;
  } else {
    // With no later row that has text in column 0, the group runs to the matrix's last row, stored
    // or not.
    end = rowNumber - 1;
    for (int r = start + 1; r < stored; ++r)
      if (storedCell(r, 0) && !isEmpty(elements[r][0])) {
        end = r - 1;
        break;
      }
  }
  // first is the group's start row plus 1, e.g. a group opening at row 3 gives first 4.
  first = start + 1;
  return StringMatrix(*this, start, 0, end, colNumber - 1);
}

StringMatrix StringMatrix::deleteEmptyRows(int n) const {
  // Only the first n columns decide, with n clamped to 0..colNumber; e.g. n = 2 keeps a row with
  // text in column 0 or 1 and drops one with text only in column 3. With n of 0 or less every row
  // counts as empty and none is kept.
  const size_t limit = (size_t)std::max(std::min(n, colNumber), 0);
  StringMatrix kept;
  kept.colNumber = colNumber;
  for (const Row& cells : elements) {
    bool empty = true;
    for (size_t c = 0; c < cells.size() && c < limit && empty; ++c) empty = isEmpty(cells[c]);
    if (!empty) {
      kept.elements.push_back(cells);
      // Only stored rows are examined, so rowNumber of the result equals the number of rows it
      // stores.
      ++kept.rowNumber;
    }
  }
  return kept;
}
