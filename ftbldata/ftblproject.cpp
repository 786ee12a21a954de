/*
 * Checks the five headers, then drops the rows that are empty in both NAME and VERSION and takes
 * all five fields from the first row left after the header row.
 */
#include "ftbldata/ftblproject.h"

FTBLProject::FTBLProject(const StringMatrix& m, String label, int blockIndex, String& errors,
                         String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  // Rows without NAME and VERSION are skipped; row 0 is the header row.
  const StringMatrix rows = m.deleteEmptyRows(2);
  // Only the header row is left, e.g. for a block with headers alone: then all five fields stay
  // empty.
  if (rows.rows() < 2) return;
  _name = rows(1, 0);
  _version = rows(1, 1);
  _format = rows(1, 2);
  _date = rows(1, 3);
  _comment = rows(1, 4);
}

void FTBLProject::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"NAME", "VERSION", "FORMAT", "DATE", "COMMENT"}, "1101", "1102");
}
