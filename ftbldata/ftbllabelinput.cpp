/*
 * Builds the LABEL_INPUT block. checkSyntax runs the table check on the META_NAME, ISOTOPOMER and
 * VALUE headers with codes 0601 and 0605. readMetabolites then groups the rows into metabolites,
 * one per name.
 */
#include "ftbldata/ftbllabelinput.h"

namespace {
// The width of each row handed to readMetabolites, matching the three headers of the table check.
const int kColumns = 3;
}

FTBLLabelInput::FTBLLabelInput(const StringMatrix& m, String label, int blockIndex, String& errors,
                               String& warnings)
    : FTBLMetaboliteBlock(label, blockIndex, m) {
  checkSyntax(m, label);
  // readMetabolites is called whatever the table check found.
  readMetabolites(m, label, kColumns, errors, warnings);
}

void FTBLLabelInput::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"META_NAME", "ISOTOPOMER", "VALUE"}, "0601", "0605");
}
