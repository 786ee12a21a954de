/*
 * Labels each cumomer measurement group that holds more than one measurement, walking group names
 * and sizes in step.
 */
#include "fdbdata/scaledgroups.h"

#include <algorithm>

#include "string_gpp/stdstring.h"

std::vector<std::string> scaledGroupLabels(const MMFdbData& model) {
  const std::vector<String>& names = model.cumMeasNameVect();
  const std::vector<String>& groups = model.cumMeasGroupNameVect();
  const std::vector<int>& sizes = model.cumMeasGroupSizeVect();
  std::vector<std::string> labels;
  std::size_t first = 0;  // the group's first measurement
  for (std::size_t g = 0; g < groups.size() && g < sizes.size(); ++g) {
    if (sizes[g] > 1) {
      std::string meta;
      if (first < names.size()) {
        const std::string name = wholeText(names[first]);
        // Without a ':' the whole name is kept.
        meta = name.substr(0, name.find(':'));
      }
      labels.push_back(meta + ":" + wholeText(groups[g]));
    }
    // Advances past every group, single ones too, with negative sizes counted as 0; sizes 1, 3
    // start group 1 at index 1.
    first += static_cast<std::size_t>(std::max(sizes[g], 0));
  }
  return labels;
}
