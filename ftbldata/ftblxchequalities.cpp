#include "ftbldata/ftblxchequalities.h"

#include "ftbldata/ftblequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLXchEqualities::FTBLXchEqualities(const StringMatrix& m, String label, int blockIndex,
                                     String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLEqualities::subBlockHeaders().size()),
                        ":EQUALITY#", _xchEqualities, errors, warnings);
}

void FTBLXchEqualities::checkSyntax(const StringMatrix& m, String label) {
  const FTBLSubBlockCodes& codes = FTBLEqualities::subBlockCodes();
  tableCheck(m, label, FTBLEqualities::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLXchEqualities::noOfXchEqualities() const { return static_cast<int>(_xchEqualities.size()); }

const FTBLEquality& FTBLXchEqualities::xchEquality(unsigned int i) const {
  FLUX_CHECK(i < _xchEqualities.size());
  return _xchEqualities[i];
}
