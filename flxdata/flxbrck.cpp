/*
 * Tracks brace nesting depth over FLX text and checks that ';' follows the closing brace.
 * statement and indexMatchingBracket read through flxCharAt from position 1, while
 * contentsOfNextBracketPair indexes from start. Each error is prepended to err; only
 * contentsOfNextBracketPair then returns empty text.
 */
#include "flxdata/flxbrck.h"

#include "flxdata/flxtext.h"
#include "misc/check.h"

String FLXBracket::statement(const String& text, FLXError& err) const {
  const int len = text.length();
  // Depth starts at 1 because position 0 is taken as the opening brace.
  int depth = 1;
  int p = 0;
  while (depth > 0 && p < len) {
    ++p;
    const char c = flxCharAt(text, p);
    if (c == '{') ++depth;
    if (c == '}') --depth;
  }
  // Moves one past the closing brace, where ';' must stand; for "{ab};" the loop ends at 3, ';' is
  // checked at 4 and "ab" is returned.
  ++p;
  if (depth > 0) err.prependErrorText(": '}' missing");
  if (depth == 0 && flxCharAt(text, p) != ';') err.prependErrorText(": ';' missing");
  // From position 1, p - 2 characters: exactly the contents of a matched pair;
  // for an unclosed pair the rest of the text.
  return flxSlice(text, 1, p - 1 < len ? p - 1 : len);
}

int FLXBracket::indexMatchingBracket(const String& text, FLXError& err) const {
  const int len = text.length();
  int depth = 0;
  int p = 0;
  bool braceMet = false;
  while ((!braceMet || depth > 0) && p < len) {
    ++p;
    const char c = flxCharAt(text, p);
    if (c == '{') ++depth;
    if (c == '}') --depth;
    // Keeps the loop running until a brace opens, then until its depth falls back to 0.
    if (depth != 0) braceMet = true;
  }
  if (depth > 0) err.prependErrorText(": '}' missing");
  if (depth < 0) err.prependErrorText(": '{' missing");
  ++p;
  if (depth == 0 && flxCharAt(text, p) != ';') err.prependErrorText(": ';' missing");
  return p;
}

String FLXBracket::contentsOfNextBracketPair(const String& text, int start, FLXError& err) const {
  FLUX_CHECK(start >= 0);
  const int len = text.length();
  int depth = 0;
  int p = start;
  int open = -1;
  int close = -1;
  while (p < len && close < 0) {
    const char c = text[p];
    if (c == '{') {
      ++depth;
      if (depth == 1) open = p;
    } else if (c == '}') {
      --depth;
      if (depth == 0) close = p;
    }
    ++p;
  }
  if (depth >= 1) {
    err.prependErrorText(": '}' missing");
    return String();
  }
  if (depth < 0) {
    err.prependErrorText(": '{' missing");
    return String();
  }
  if (flxCharAt(text, p) != ';') {
    err.prependErrorText(": ';' missing");
    return String();
  }
  // Reached when no brace stands from start and the ';' check passed.
  if (close < 0) return String();
  return flxSlice(text, open + 1, close);
}
