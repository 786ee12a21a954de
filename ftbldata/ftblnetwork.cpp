#include "ftbldata/ftblnetwork.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 5;
}  // namespace

FTBLNetwork::FTBLNetwork(const StringMatrix& m, String label, int blockIndex, String& errors,
                         String& warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;

  // Reactions are paired by position once the empty rows are dropped, so a
  // reaction without its atom row takes the next name row as atom row. A last
  // name row without an atom row reads it as empty cells: its atom entries are
  // reported as missing.
  const std::vector<StringMatrix> reactions = FTBLFrame::rowEntries(m, kColumns, 2);
  for (size_t k = 0; k < reactions.size(); ++k) {
    _equations.push_back(FTBLEquation(
        reactions[k], FTBLFrame::entryLabel(label, "FLUX_NAME", static_cast<long>(k + 1)), errors,
        warnings));
  }
}

void FTBLNetwork::checkSyntax(const StringMatrix& m, String label) {
  tableCheck(m, label, {"FLUX_NAME", "EDUCT_1", "EDUCT_2", "PRODUCT_1", "PRODUCT_2"}, "0101",
             "0108");
}

int FTBLNetwork::noOfEquations() const { return static_cast<int>(_equations.size()); }

const FTBLEquation& FTBLNetwork::equation(unsigned int i) const {
  FLUX_CHECK(i < _equations.size());
  return _equations[i];
}
