#pragma once
// Lookup in a list of names sorted by the String order (the metabolite lists
// of MMFdbData): binary search instead of a scan.
#include <vector>

#include "string_gpp/String_gpp.h"

// Position of name in list, or -1 when it is not there.
long sortedIndex(const std::vector<String>& list, const String& name);
