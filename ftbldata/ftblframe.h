#pragma once
// FTBLFrame: the procedures that every FTBL block and entry class shares.
//
// An FTBL text is cut into a StringMatrix; a block is the matrix of its rows
// without its keyword row and keyword column, so its row 0 is the header row.
// Every block and entry class (see FTBLBlockFrame and FTBLEntryFrame) is built
// by the same protocol, and composes its labels and messages with the helpers
// below:
//
//   Labels       NETWORK                      a block: its keyword
//                FLUXES>NET                   a sub-block: subBlockLabel()
//                NETWORK:FLUX_NAME#3          an entry: entryLabel()
//                LABEL_INPUT:METABOLITE#1=Pyr a label with its first cell:
//                                             withFirstCell()
//                ...=Pyr>LABEL#2              a nested entry: nestedLabel()
//
//   Messages     SYN_<code>:<block>:<entry>:<column>:<text>\n
//                entryLine() for an entry (its label holds block and entry),
//                blockLine() for a block (entry part "", HEADLINE, ...).
//
//   Table check  tableCheck(): comment code first (text right of the N
//                headers), then width, then only the first wrong header.
//
//   Cutting      rowEntries()     one entry per data row (or per k rows)
//                groupedEntries() one entry per row with a non-empty first
//                                 cell and the rows after it
//                rowGroups()      the groups of rows that start at a non-empty
//                                 first cell, with their 1-based row number
//                                 (blocks of a text, sub-blocks of a block)
//                body()           a group without its keyword row and column
//                withoutFirstColumn() an entry's rows without its key column
//
// Recipes (see FTBLBlockFrame and FTBLEntryFrame for the constructors):
//
//   blocks of a whole text T = StringMatrix(text):
//     for (const FTBLFrame::RowGroup &b : FTBLFrame::rowGroups(T))
//       keyword b.rows(0, 0); alone on its row when b.rows.rows() == 1;
//       otherwise build from FTBLFrame::body(b.rows), label keyword,
//       block index b.first.
//   sub-blocks (NET, XCH) of a block matrix m with label B and index I:
//     for (const FTBLFrame::RowGroup &s : FTBLFrame::rowGroups(m))
//       keyword s.rows(0, 0); build from FTBLFrame::body(s.rows), label
//       FTBLFrame::subBlockLabel(B, keyword), block index I + s.first.
//   row entries:     FTBLFrame::rowEntries(m, N) or rowEntries(m, N, 2),
//                    entry k labelled FTBLFrame::entryLabel(B, key, k).
//   grouped entries: FTBLFrame::groupedEntries(m, N), entry k labelled
//                    FTBLFrame::entryLabel(B, key, k); nested groups of an
//                    entry: FTBLFrame::rowGroups(rows), labelled
//                    FTBLFrame::nestedLabel(label, key, g).
//   The builders below (buildEntries, buildNestedGroups, buildNestedRows,
//   namedChildren) construct the children of these recipes.
//
// All procedures are total: they accept any matrix, including one with zero
// rows or zero columns, and never read outside it. Each cuts in one pass over
// the rows, so a text with many blocks or entries costs time in proportion
// to its size.
#include <vector>

#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLFrame {
 public:
  // Entry part of the messages about the header row.
  static const char* const headline;  // "HEADLINE"
  // Texts of the table check.
  static const char* const notAComment;      // "Entry is not declared as a comment."
  static const char* const headerIncorrect;  // "Column header is missing or incorrect."

  // ---- labels -------------------------------------------------------------
  // parent + ":" + key + "#" + k, e.g. NETWORK:FLUX_NAME#3.
  static String entryLabel(const String& parent, const String& key, long k);
  // parent + ">" + key + "#" + k, an entry nested in another entry.
  static String nestedLabel(const String& parent, const String& key, long k);
  // block + ">" + keyword, e.g. FLUXES>NET.
  static String subBlockLabel(const String& block, const String& keyword);
  // label + "=" + cell, e.g. NETWORK:FLUX_NAME#3=gap.
  static String withFirstCell(const String& label, const String& cell);

  // ---- message lines --------------------------------------------------------
  // "SYN_" + code + ":" + label + ":" + column + ":" + text + "\n", where label
  // is an entry label (block and entry part, possibly with "=" and a cell).
  static String entryLine(const String& code, const String& label, const String& column,
                          const String& text);
  // "SYN_" + code + ":" + block + ":" + entry + ":" + column + ":" + text + "\n".
  static String blockLine(const String& code, const String& block, const String& entry,
                          const String& column, const String& text);

  // ---- table check ----------------------------------------------------------
  // The check of a table whose row 0 holds the N = headers.size() column
  // headers. Returns the one error line it finds, or "" when the table is
  // well-formed:
  //   1. a non-empty cell in column N or further, in any row:
  //        SYN_<commentCode>:<label>:::Entry is not declared as a comment.
  //   2. else fewer than N columns:
  //        SYN_<headerCode>:<label>:HEADLINE::Column header is missing or incorrect.
  //   3. else the first header cell k that differs from headers[k] (and from
  //      alternatives[k] when that is given and not empty):
  //        SYN_<headerCode>:<label>:HEADLINE:<headers[k]>:Column header is missing or incorrect.
  static String tableCheck(const StringMatrix& m, const String& label,
                           const std::vector<String>& headers, const String& headerCode,
                           const String& commentCode,
                           const std::vector<String>& alternatives = std::vector<String>());

  // ---- cutting a block into children -----------------------------------------
  // Row entries: D is m without the rows whose first n cells are all empty;
  // row 0 of D is the header row and every rowsPerEntry following rows of D, in
  // order, form one entry over all columns. A last entry with too few rows
  // reads the missing rows as empty cells. Entry k (from 1) is element k-1.
  static std::vector<StringMatrix> rowEntries(const StringMatrix& m, int n, int rowsPerEntry = 1);

  // A group of rows that starts at a row with a non-empty first cell and runs
  // to the row before the next such row, or to the last row; first is the
  // 1-based number of its starting row in the matrix it was cut from.
  struct RowGroup {
    StringMatrix rows;
    int first;
  };
  // All groups of m in row order (the i-th is m.subMatrix(i, first)); rows
  // before the first non-empty first cell belong to no group. One pass.
  static std::vector<RowGroup> rowGroups(const StringMatrix& m);

  // Grouped entries: D as for row entries; the group of D that holds the
  // header row is skipped (with any rows between the header row and the first
  // entry) and every further group of D is one entry over all columns.
  static std::vector<StringMatrix> groupedEntries(const StringMatrix& m, int n);

  // m without its row 0 and its column 0: a block cut from the whole text
  // without its keyword row and keyword column, or a sub-block without its
  // keyword row and the keyword column.
  static StringMatrix body(const StringMatrix& m);

  // m without its column 0: the rows of an entry handed on to its nested
  // entries without the entry's own key column (META_NAME, CUM_GROUP, ...).
  static StringMatrix withoutFirstColumn(const StringMatrix& m);

  // ---- building children -------------------------------------------------------
  // Every child class is constructed from (matrix, label, errors, warnings);
  // the children are appended to entries in row order, each kept also when
  // its own checks fail.

  // One Entry per part, part k (from 0) labelled entryLabel(label, key, k + 1):
  // the row entries or grouped entries of a block.
  template <class Entry>
  static void buildEntries(const std::vector<StringMatrix>& parts, const String& label,
                           const char* key, std::vector<Entry>& entries, String& errors,
                           String& warnings) {
    for (size_t k = 0; k < parts.size(); ++k)
      entries.push_back(Entry(parts[k], entryLabel(label, key, (long)k + 1), errors, warnings));
  }

  // One Entry per row group of m (rowGroups), group g (from 0) labelled
  // nestedLabel(label, key, g + 1).
  template <class Entry>
  static void buildNestedGroups(const StringMatrix& m, const String& label, const char* key,
                                std::vector<Entry>& entries, String& errors, String& warnings) {
    const std::vector<RowGroup> groups = rowGroups(m);
    for (size_t g = 0; g < groups.size(); ++g)
      entries.push_back(
          Entry(groups[g].rows, nestedLabel(label, key, (long)g + 1), errors, warnings));
  }

  // One Entry per row of m, over its columns from firstColumn on, row r (from
  // 0) labelled nestedLabel(label, key, r + 1).
  template <class Entry>
  static void buildNestedRows(const StringMatrix& m, int firstColumn, const String& label,
                              const char* key, std::vector<Entry>& entries, String& errors,
                              String& warnings) {
    for (int r = 0; r < m.rows(); ++r)
      entries.push_back(Entry(StringMatrix(m, r, firstColumn, r, m.cols() - 1),
                              nestedLabel(label, key, r + 1), errors, warnings));
  }

  // The children of an entry opened by a named row: sets name to m(0, 0) and
  // ownLabel to withFirstCell(label, name), and returns Children built from
  // m without its name column, labelled ownLabel.
  template <class Children>
  static Children namedChildren(const StringMatrix& m, const String& label, String& name,
                                String& ownLabel, String& errors, String& warnings) {
    name = m(0, 0);
    ownLabel = withFirstCell(label, name);
    return Children(withoutFirstColumn(m), ownLabel, errors, warnings);
  }
};
