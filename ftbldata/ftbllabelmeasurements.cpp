/*
 * Reads the LABEL_MEASUREMENTS block: the header check runs first, then the shared metabolite step
 * passes the messages on and builds the metabolites.
 */
#include "ftbldata/ftbllabelmeasurements.h"

namespace {
// Only the first five columns decide where one metabolite's rows end and the next begin.
const int kColumns = 5;
}

FTBLLabelMeasurements::FTBLLabelMeasurements(const StringMatrix& m, String label, int blockIndex,
                                             String& errors, String& warnings)
    : FTBLMetaboliteBlock(label, blockIndex, m) {
  checkSyntax(m, label);
  readMetabolites(m, label, kColumns, errors, warnings);
}

void FTBLLabelMeasurements::checkSyntax(const StringMatrix& m, String label) {
  // 0701 is the header code and 0706 the comment code.
  tableCheck(m, label, {"META_NAME", "CUM_GROUP", "VALUE", "DEVIATION", "CUM_CONSTRAINTS"}, "0701",
             "0706");
}
