/*
 * Reads the NET sub-block of EQUALITIES. The headers and message codes come from FTBLEqualities.
 * After the table check passes, each row is read as one equality.
 */
#include "ftbldata/ftblnetequalities.h"

#include "ftbldata/ftblequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLNetEqualities::FTBLNetEqualities(const StringMatrix& m, String label, int blockIndex,
                                     String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  // The column count is the number of EQUALITIES sub-block headers. The suffix gives row i the
  // label EQUALITIES>NET:EQUALITY#i.
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLEqualities::subBlockHeaders().size()),
                        ":EQUALITY#", _netEqualities, errors, warnings);
}

void FTBLNetEqualities::checkSyntax(const StringMatrix& m, String label) {
  const FTBLSubBlockCodes& codes = FTBLEqualities::subBlockCodes();
  // The codes are those of the whole EQUALITIES block: header first, then comment.
  tableCheck(m, label, FTBLEqualities::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLNetEqualities::noOfNetEqualities() const { return static_cast<int>(_netEqualities.size()); }

// i counts from 0 and must be below noOfNetEqualities().
const FTBLEquality& FTBLNetEqualities::netEquality(unsigned int i) const {
  FLUX_CHECK(i < _netEqualities.size());
  return _netEqualities[i];
}
