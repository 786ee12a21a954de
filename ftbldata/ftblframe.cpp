/*
 * Implements the shared label, message, table-check and cutting helpers. Labels and message lines
 * are plain concatenations. tableCheck returns the first problem it meets as one ready line. The
 * cutting functions return sub-matrices for child constructors; rowEntries and groupedEntries
 * first remove rows that are empty in their first n cells and then set the header row aside.
 */
#include "ftbldata/ftblframe.h"

#include "misc/check.h"
#include "string_gpp/decimal.h"

const char* const FTBLFrame::headline = "HEADLINE";
const char* const FTBLFrame::notAComment = "Entry is not declared as a comment.";
const char* const FTBLFrame::headerIncorrect = "Column header is missing or incorrect.";

String FTBLFrame::entryLabel(const String& parent, const String& key, long k) {
  return parent + ":" + key + "#" + decimalText(k);
}

String FTBLFrame::nestedLabel(const String& parent, const String& key, long k) {
  return parent + ">" + key + "#" + decimalText(k);
}

String FTBLFrame::subBlockLabel(const String& block, const String& keyword) {
  return block + ">" + keyword;
}

String FTBLFrame::withFirstCell(const String& label, const String& cell) {
  return label + "=" + cell;
}

String FTBLFrame::entryLine(const String& code, const String& label, const String& column,
                            const String& text) {
  return String("SYN_") + code + ":" + label + ":" + column + ":" + text + "\n";
}

String FTBLFrame::blockLine(const String& code, const String& block, const String& entry,
                            const String& column, const String& text) {
  return entryLine(code, block + ":" + entry, column, text);
}

String FTBLFrame::tableCheck(const StringMatrix& m, const String& label,
                             const std::vector<String>& headers, const String& headerCode,
                             const String& commentCode, const std::vector<String>& alternatives) {
  const int n = (int)headers.size();
  // The comment test comes first, so a table with both stray text and a missing column reports
  // only the stray text.
  if (m.entriesAfterCol(n) > 0) return blockLine(commentCode, label, "", "", notAComment);
  // Width is checked before the headers, so the loop below reads only columns below n, which exist
  // here.
  if (m.cols() < n) return blockLine(headerCode, label, headline, "", headerIncorrect);
  for (int k = 0; k < n; ++k) {
    const String cell = m(0, k);
    if (cell == headers[k]) continue;
    // alternatives may be shorter than headers; a missing or empty alternative means only
    // headers[k] is accepted.
    if ((size_t)k < alternatives.size() && alternatives[k].length() > 0 && cell == alternatives[k])
      continue;
    return blockLine(headerCode, label, headline, headers[k], headerIncorrect);
  }
  // An empty string means the table passed.
  return String();
}

std::vector<StringMatrix> FTBLFrame::rowEntries(const StringMatrix& m, int n, int rowsPerEntry) {
  FLUX_CHECK(rowsPerEntry >= 1);
  const StringMatrix d = m.deleteEmptyRows(n);
  std::vector<StringMatrix> entries;
  // Starting at 1 passes over the header row. With rowsPerEntry 2 and five rows in d, the entries
  // cover rows 1-2 and 3-4.
  for (int r = 1; r < d.rows(); r += rowsPerEntry)
    entries.push_back(StringMatrix(d, r, 0, r + rowsPerEntry - 1, d.cols() - 1));
  return entries;
}

std::vector<FTBLFrame::RowGroup> FTBLFrame::rowGroups(const StringMatrix& m) {
  // A row opens a group when its first cell holds text; entriesInCol counts
  // them, and one downward scan finds them.
  std::vector<int> starts;
  const int groups = m.entriesInCol(0);
  // The scan stops once all counted starts are found, so rows after the last start are not
  // visited.
  for (int r = 0; (int)starts.size() < groups && r < m.rows(); ++r)
    if (m(r, 0).length() > 0) starts.push_back(r);
  std::vector<RowGroup> result;
  for (size_t i = 0; i < starts.size(); ++i) {
    // Each group ends just above the next start, and the last runs to the final row. With starts 0
    // and 3 in a 5-row matrix, the groups are rows 0-2 and 3-4, with first 1 and 4.
    const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : m.rows() - 1;
    result.push_back(RowGroup{StringMatrix(m, starts[i], 0, end, m.cols() - 1), starts[i] + 1});
  }
  return result;
}

std::vector<StringMatrix> FTBLFrame::groupedEntries(const StringMatrix& m, int n) {
  const std::vector<RowGroup> groups = rowGroups(m.deleteEmptyRows(n));
  std::vector<StringMatrix> entries;
  // Group 0, the one starting at the header row, is not an entry.
  for (size_t i = 1; i < groups.size(); ++i) entries.push_back(groups[i].rows);
  return entries;
}

StringMatrix FTBLFrame::body(const StringMatrix& m) {
  // Row 0 and column 0 hold the keyword; the rest, from (1,1) to the last cell, is the body.
  return StringMatrix(m, 1, 1, m.rows() - 1, m.cols() - 1);
}

StringMatrix FTBLFrame::withoutFirstColumn(const StringMatrix& m) {
  return StringMatrix(m, 0, 1, m.rows() - 1, m.cols() - 1);
}
