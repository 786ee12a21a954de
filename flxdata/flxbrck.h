#pragma once
// Brace scanning on white-space-free FLX text. Classes that parse brace
// blocks inherit this privately. Every scan stops at the end of the text.
#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXBracket {
 public:
  // Contents of the brace pair that opens at position 0 of text (position 0
  // itself is not examined); the closing brace must be followed by ";".
  String statement(const String& text, FLXError& err) const;

  // Position just after the brace that closes the first brace found from
  // position 1; that position must hold ";". Returned also after an error.
  int indexMatchingBracket(const String& text, FLXError& err) const;

  // Contents of the first brace pair found from position start; the closing
  // brace must be followed by ";". The empty text after an error.
  String contentsOfNextBracketPair(const String& text, int start, FLXError& err) const;
};
