#include "ftbldata/ftblpeakmeasurements.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {
const int kColumns = 11;
}

FTBLPeakMeasurements::FTBLPeakMeasurements() = default;

FTBLPeakMeasurements::FTBLPeakMeasurements(const StringMatrix &m, String label, int blockIndex,
                                           String &errors, String &warnings)
    : FTBLBlockFrame(label, blockIndex, m) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  const std::vector<StringMatrix> entries = FTBLFrame::groupedEntries(m, kColumns);
  for (size_t k = 0; k < entries.size(); ++k)
    _metabolites.push_back(FTBLPeakMeasurementMetabolite(
        entries[k], FTBLFrame::entryLabel(label, "METABOLITE", (long)k + 1), errors, warnings));
}

FTBLPeakMeasurements::FTBLPeakMeasurements(const FTBLPeakMeasurements &other) = default;
FTBLPeakMeasurements &FTBLPeakMeasurements::operator=(const FTBLPeakMeasurements &other) = default;
FTBLPeakMeasurements::~FTBLPeakMeasurements() = default;

const FTBLPeakMeasurementMetabolite &FTBLPeakMeasurements::metabolite(unsigned int i) const {
  FLUX_CHECK(i < _metabolites.size());
  return _metabolites[i];
}

int FTBLPeakMeasurements::index(const String &name) const {
  for (int i = (int)_metabolites.size() - 1; i >= 0; --i)
    if (_metabolites[i].metaName() == name)
      return i;
  return -1;
}

void FTBLPeakMeasurements::checkSyntax(const StringMatrix &m, String label) {
  tableCheck(m, label,
             {"META_NAME", "PEAK_NO", "VALUE_S", "VALUE_D-", "VALUE_D+", "VALUE_DD", "VALUE_T",
              "DEVIATION_S", "DEVIATION_D-", "DEVIATION_D+", "DEVIATION_DD/T"},
             "0801", "0813");
}
