#pragma once
// Safe access to the white-space-free FLX text, shared by the brace scanner
// and the item, list and section parsers.
#include "string_gpp/String_gpp.h"

// The characters [from, to) of t; the empty text when the range is empty or
// does not lie inside t.
String flxSlice(const String& t, int from, int to);

// The character at position i of t, or NUL outside t.
char flxCharAt(const String& t, int i);
