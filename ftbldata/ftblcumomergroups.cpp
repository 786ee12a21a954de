#include "ftbldata/ftblcumomergroups.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLCumomerGroups::FTBLCumomerGroups() = default;

FTBLCumomerGroups::FTBLCumomerGroups(const StringMatrix &m, String label, String &errors,
                                     String &warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed())
    return;
  _blockName = label;
  const std::vector<FTBLFrame::RowGroup> groups = FTBLFrame::rowGroups(m);
  for (size_t g = 0; g < groups.size(); ++g)
    _cumomerGroups.push_back(FTBLCumomerGroup(
        groups[g].rows, FTBLFrame::nestedLabel(label, "CUM_GROUP", (long)g + 1), errors,
        warnings));
}

FTBLCumomerGroups::FTBLCumomerGroups(const FTBLCumomerGroups &other) = default;
FTBLCumomerGroups &FTBLCumomerGroups::operator=(const FTBLCumomerGroups &other) = default;
FTBLCumomerGroups::~FTBLCumomerGroups() = default;

const FTBLCumomerGroup &FTBLCumomerGroups::cumomerGroup(unsigned int i) const {
  FLUX_CHECK(i < _cumomerGroups.size());
  return _cumomerGroups[i];
}

void FTBLCumomerGroups::checkSyntax(const StringMatrix &, String) {}
