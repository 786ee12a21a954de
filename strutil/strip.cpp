#include "strutil/strip.h"

// Moves an end index back over trailing blanks, then a begin index forward, and copies the rest.
String strip(String text) {
  const char* chars = text;
  const int length = (int)text.length();
  int end = length;
  while (end > 0 && chars[end - 1] == ' ') --end;
  int begin = 0;
  while (begin < end && chars[begin] == ' ') ++begin;
  if (begin == 0 && end == length) return text;
  // Text of blanks only gives the empty String.
  if (begin == end) return String();
  return String(text.at(begin, end - begin));
}
