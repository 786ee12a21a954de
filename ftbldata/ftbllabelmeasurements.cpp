#include "ftbldata/ftbllabelmeasurements.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 5;
}

FTBLLabelMeasurements::FTBLLabelMeasurements() = default;

FTBLLabelMeasurements::FTBLLabelMeasurements(const StringMatrix &m, String label, int blockIndex,
                                             String &errors, String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  const std::vector<StringMatrix> entries = FTBLFrame::groupedEntries(m, kColumns);
  for (size_t k = 0; k < entries.size(); ++k)
    _metabolites.push_back(FTBLLabelMeasurementMetabolite(
        entries[k], FTBLFrame::entryLabel(label, "METABOLITE", (long)k + 1), errors, warnings));
}

FTBLLabelMeasurements::FTBLLabelMeasurements(const FTBLLabelMeasurements &other) = default;
FTBLLabelMeasurements &
FTBLLabelMeasurements::operator=(const FTBLLabelMeasurements &other) = default;
FTBLLabelMeasurements::~FTBLLabelMeasurements() = default;

const FTBLLabelMeasurementMetabolite &FTBLLabelMeasurements::metabolite(unsigned int i) const {
  FLUX_CHECK(i < _metabolites.size());
  return _metabolites[i];
}

int FTBLLabelMeasurements::index(const String &name) const {
  for (int i = (int)_metabolites.size() - 1; i >= 0; --i)
    if (_metabolites[i].metaName() == name)
      return i;
  return -1;
}

void FTBLLabelMeasurements::checkSyntax(const StringMatrix &m, String label) {
  tableCheck(m, label, {"META_NAME", "CUM_GROUP", "VALUE", "DEVIATION", "CUM_CONSTRAINTS"},
             "0701", "0706");
}
