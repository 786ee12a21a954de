#include "ftbldata/ftblmassspectrometry.h"

namespace {
const int kColumns = 5;
}

FTBLMassSpectrometry::FTBLMassSpectrometry(const StringMatrix& m, String label, int blockIndex,
                                           String& errors, String& warnings)
    : FTBLMetaboliteBlock(label, blockIndex, m) {
  checkSyntax(m, label);
  readMetabolites(m, label, kColumns, errors, warnings);
}

void FTBLMassSpectrometry::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"META_NAME", "FRAGMENT", "WEIGHT", "VALUE", "DEVIATION"}, "0901", "0907",
             {"", "FRACTION"});
  // The old name of the second column passes, with a warning that has no code.
  if (m.rows() >= 1 && m.cols() >= 2 && m(0, 1) == "FRACTION")
    _warningMessages += label + "HEADLINE:FRACTION:Fraction should be renamed to FRAGMENT\n";
}
