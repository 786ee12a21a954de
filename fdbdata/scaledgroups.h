#pragma once
// The labels of the scaled measurement groups of a model.
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"

// One label per scaled cumomer measurement group (a group of more than one
// measurement, one plane of cumMeasMatrScale each), in group order: the
// metabolite of the group's first measurement (its name up to the first
// ":"), ":" and the group name, so "B:1".
std::vector<std::string> scaledGroupLabels(const MMFdbData& model);
