#include "ftbldata/ftblxchinequalities.h"

#include "ftbldata/ftblinequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLXchInequalities::FTBLXchInequalities(const StringMatrix& m, String label, int blockIndex,
                                         String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLInequalities::subBlockHeaders().size()),
                        ":INEQUALITY# ", _xchInequalities, errors, warnings);
}

void FTBLXchInequalities::checkSyntax(const StringMatrix& m, String label) {
  const FTBLSubBlockCodes& codes = FTBLInequalities::subBlockCodes();
  tableCheck(m, label, FTBLInequalities::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLXchInequalities::noOfXchInequalities() const {
  return static_cast<int>(_xchInequalities.size());
}

const FTBLInequality& FTBLXchInequalities::xchInequality(unsigned int i) const {
  FLUX_CHECK(i < _xchInequalities.size());
  return _xchInequalities[i];
}
