/*
 * Reads the OPTIONS block: a two-column table check, then one name and value pair per remaining
 * row, in order.
 */
#include "ftbldata/ftbloptions.h"

#include "misc/check.h"

FTBLOptions::FTBLOptions(const StringMatrix& m, String label, int blockIndex, String& errors,
                         String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  // Rows with neither name nor value are skipped; row 0 is the header row.
  const StringMatrix rows = m.deleteEmptyRows(2);
  // r starts at 1 to step over the header row.
  for (int r = 1; r < rows.rows(); ++r) {
    // Both cells are pushed together, so _names and _values stay the same length and index i pairs
    // them.
    _names.push_back(rows(r, 0));
    _values.push_back(rows(r, 1));
  }
}

// i must be below noOfOptions(). Each accessor checks its own vector.
const String& FTBLOptions::name(unsigned i) const {
  FLUX_CHECK(i < _names.size());
  return _names[i];
}

const String& FTBLOptions::value(unsigned i) const {
  FLUX_CHECK(i < _values.size());
  return _values[i];
}

void FTBLOptions::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"OPT_NAME", "OPT_VALUE"}, "1001", "1002");
}
