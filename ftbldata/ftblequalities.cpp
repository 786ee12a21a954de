/*
 * Builds the EQUALITIES block. Its own check allows only the NET and XCH sub-block keywords. When
 * that check passes, both sub-block members are handed to the shared divider together with the
 * block's own message strings and the caller's.
 */
#include "ftbldata/ftblequalities.h"

const FTBLSubBlockCodes& FTBLEqualities::subBlockCodes() {
  static const FTBLSubBlockCodes codes = {"0304", "0305", "0306", "0307", "0308", "0309", "0301"};
  return codes;
}

const std::vector<String>& FTBLEqualities::subBlockHeaders() {
  static const std::vector<String> headers = {"VALUE", "FORMULA"};
  return headers;
}

FTBLEqualities::FTBLEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                               String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // A block whose keyword layout fails stops here, and both sub-blocks stay default-constructed.
  if (!ownCheckPassed()) return;
  ftblDivideIntoSubBlocks(m, label, blockIndex, subBlockCodes(), _netEqualities, _xchEqualities,
                          _errorMessages, _warningMessages, errors, warnings);
}

void FTBLEqualities::checkSyntax(const StringMatrix& m, String label) {
  ftblCheckSubBlockKeywords(m, label, subBlockCodes(), _errorMessages);
}

const FTBLNetEqualities& FTBLEqualities::netEqualities() const { return _netEqualities; }
const FTBLXchEqualities& FTBLEqualities::xchEqualities() const { return _xchEqualities; }
