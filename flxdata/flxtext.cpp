/*
 * Bounds-checked slicing and character access on String, giving empty text or NUL instead of
 * reading outside it.
 */
#include "flxdata/flxtext.h"

#include <string>

String flxSlice(const String& t, int from, int to) {
  const int len = t.length();
  if (from < 0 || to > len || to <= from) return String();
  return String(std::string(t.chars() + from, to - from).c_str());
}

char flxCharAt(const String& t, int i) {
  return i >= 0 && i < static_cast<int>(t.length()) ? t[i] : '\0';
}
