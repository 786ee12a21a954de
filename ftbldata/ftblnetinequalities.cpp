#include "ftbldata/ftblnetinequalities.h"

#include "ftbldata/ftblinequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "misc/check.h"

FTBLNetInequalities::FTBLNetInequalities(const StringMatrix& m, String label, int blockIndex,
                                         String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  ftblBuildSubBlockRows(m, label, static_cast<int>(FTBLInequalities::subBlockHeaders().size()),
                        ":INEQUALITY#", _netInequalities, errors, warnings);
}

void FTBLNetInequalities::checkSyntax(const StringMatrix& m, String label) {
  const FTBLSubBlockCodes& codes = FTBLInequalities::subBlockCodes();
  tableCheck(m, label, FTBLInequalities::subBlockHeaders(), codes.header, codes.comment);
}

int FTBLNetInequalities::noOfNetInequalities() const {
  return static_cast<int>(_netInequalities.size());
}

const FTBLInequality& FTBLNetInequalities::netInequality(unsigned int i) const {
  FLUX_CHECK(i < _netInequalities.size());
  return _netInequalities[i];
}
