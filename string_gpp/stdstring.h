#pragma once
// The text of a String as a std::string, in the two ways the code needs: all
// of its characters, or those a C string reads; and names listed in one line.
#include <string>
#include <vector>

#include "string_gpp/String_gpp.h"

// Every character of s up to its length, NUL characters included.
inline std::string wholeText(const String& s) { return std::string(s.chars(), s.length()); }

// The characters of s before its first NUL (all of them when it holds none).
inline std::string textBeforeNul(const String& s) { return std::string(s.chars()); }

// The names joined by ", ": "a", "a, b", ...
inline std::string joinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}
