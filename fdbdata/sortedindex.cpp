/*
 * Finds name with lower_bound in a list sorted by String's <, then requires an exact match.
 */
#include "fdbdata/sortedindex.h"

#include <algorithm>

long sortedIndex(const std::vector<String>& list, const String& name) {
  const std::vector<String>::const_iterator it = std::lower_bound(
      list.begin(), list.end(), name, [](const String& a, const String& b) { return a < b; });
  if (it == list.end() || *it != name) return -1;
  return static_cast<long>(it - list.begin());
}
