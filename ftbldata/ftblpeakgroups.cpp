#include "ftbldata/ftblpeakgroups.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLPeakGroups::FTBLPeakGroups() = default;

FTBLPeakGroups::FTBLPeakGroups(const StringMatrix &m, String label, String &errors,
                               String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _blockName = label;
  const std::vector<FTBLFrame::RowGroup> groups = FTBLFrame::rowGroups(m);
  for (size_t j = 0; j < groups.size(); ++j)
    _peakGroups.push_back(FTBLPeakGroup(
        groups[j].rows, FTBLFrame::nestedLabel(label, "PEAK_NO", (long)j + 1), errors, warnings));
}

FTBLPeakGroups::FTBLPeakGroups(const FTBLPeakGroups &other) = default;
FTBLPeakGroups &FTBLPeakGroups::operator=(const FTBLPeakGroups &other) = default;
FTBLPeakGroups::~FTBLPeakGroups() = default;

const FTBLPeakGroup &FTBLPeakGroups::peakGroup(unsigned int i) const {
  FLUX_CHECK(i < _peakGroups.size());
  return _peakGroups[i];
}

void FTBLPeakGroups::checkSyntax(const StringMatrix &, String) {}
