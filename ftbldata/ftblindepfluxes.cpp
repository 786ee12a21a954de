/*
 * Builds the FLUXES block. checkSyntax checks the NET and XCH keywords against the block's codes,
 * and passOn reports the result. Only on success does ftblDivideIntoSubBlocks split the matrix
 * into the net and exchange tables, whose messages go to the caller's strings. The static codes
 * and headers are also used by FTBLIndependentFluxTable.
 */
#include "ftbldata/ftblindepfluxes.h"

const FTBLSubBlockCodes& FTBLIndependentFluxes::subBlockCodes() {
  // Function-local statics are built once, on the first call, so the returned references stay
  // valid for every later caller.
  static const FTBLSubBlockCodes codes = {"0209", "0210", "0211", "0212", "0213", "0214", "0201"};
  return codes;
}

const std::vector<String>& FTBLIndependentFluxes::subBlockHeaders() {
  static const std::vector<String> headers = {"NAME",   "FCD",    "VALUE(F/C)", "ED_WEIGHT",
                                              "LOW(F)", "INC(F)", "UP(F)"};
  return headers;
}

FTBLIndependentFluxes::FTBLIndependentFluxes(const StringMatrix& m, String label, int blockIndex,
                                             String& errors, String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // A block with wrong sub-block keywords keeps both tables default-constructed, with no rows.
  if (!ownCheckPassed()) return;
  ftblDivideIntoSubBlocks(m, label, blockIndex, subBlockCodes(), _independentNetFluxes,
                          _independentXchFluxes, _errorMessages, _warningMessages, errors,
                          warnings);
}

void FTBLIndependentFluxes::checkSyntax(const StringMatrix& m, String label) {
  ftblCheckSubBlockKeywords(m, label, subBlockCodes(), _errorMessages);
}

const FTBLIndependentNetFluxes& FTBLIndependentFluxes::independentNetFluxes() const {
  return _independentNetFluxes;
}

const FTBLIndependentXchFluxes& FTBLIndependentFluxes::independentXchFluxes() const {
  return _independentXchFluxes;
}
