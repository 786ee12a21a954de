/*
 * Checks the eleven column headers with codes 0801 and 0813, then hands the block's rows to
 * readMetabolites, which splits them into metabolites over kColumns columns.
 */
#include "ftbldata/ftblpeakmeasurements.h"

namespace {
// META_NAME, PEAK_NO and the nine value and deviation cells.
const int kColumns = 11;
}

FTBLPeakMeasurements::FTBLPeakMeasurements(const StringMatrix& m, String label, int blockIndex,
                                           String& errors, String& warnings)
    : FTBLMetaboliteBlock(label, blockIndex, m) {
  checkSyntax(m, label);
  readMetabolites(m, label, kColumns, errors, warnings);
}

void FTBLPeakMeasurements::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label,
             {"META_NAME", "PEAK_NO", "VALUE_S", "VALUE_D-", "VALUE_D+", "VALUE_DD", "VALUE_T",
              "DEVIATION_S", "DEVIATION_D-", "DEVIATION_D+", "DEVIATION_DD/T"},
             "0801", "0813");
}
