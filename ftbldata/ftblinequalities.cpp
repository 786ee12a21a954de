/*
 * Builds the INEQUALITIES block. checkSyntax checks the NET and XCH keywords against the block's
 * 04xx codes, and passOn reports the result. Only then does ftblDivideIntoSubBlocks split the
 * matrix into the net and exchange inequality tables. The two friend sub-block classes use the
 * static codes and the VALUE, COMP, FORMULA headers.
 */
#include "ftbldata/ftblinequalities.h"

const FTBLSubBlockCodes& FTBLInequalities::subBlockCodes() {
  static const FTBLSubBlockCodes codes = {"0405", "0406", "0407", "0408", "0409", "0410", "0401"};
  return codes;
}

const std::vector<String>& FTBLInequalities::subBlockHeaders() {
  // Both sub-blocks share these three headers, in this column order.
  static const std::vector<String> headers = {"VALUE", "COMP", "FORMULA"};
  return headers;
}

FTBLInequalities::FTBLInequalities(const StringMatrix& m, String label, int blockIndex,
                                   String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // A block with wrong sub-block keywords leaves both sub-blocks empty.
  if (!ownCheckPassed()) return;
  ftblDivideIntoSubBlocks(m, label, blockIndex, subBlockCodes(), _netInequalities, _xchInequalities,
                          _errorMessages, _warningMessages, errors, warnings);
}

void FTBLInequalities::checkSyntax(const StringMatrix& m, String label) {
  ftblCheckSubBlockKeywords(m, label, subBlockCodes(), _errorMessages);
}

const FTBLNetInequalities& FTBLInequalities::netInequalities() const { return _netInequalities; }
const FTBLXchInequalities& FTBLInequalities::xchInequalities() const { return _xchInequalities; }
