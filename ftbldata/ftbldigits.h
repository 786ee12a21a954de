#pragma once
// FTBLDigits: the value of a cell that passed a digits-only check (PEAK_NO,
// WEIGHT). Such a cell may hold any number of digits, so it is read with a
// range check that stops at a given maximum instead of overflowing; a
// too-large number then reads as that maximum and later range checks report
// it.
#include "string_gpp/String_gpp.h"

class FTBLDigits {
 public:
  // True when the whole text is one or more of the digits 0 to 9.
  static bool isDigits(const String& text);
  // The decimal value of the leading digits of text (leading zeros allowed),
  // or max when it would exceed max; 0 when text starts with no digit.
  static unsigned long value(const String& text, unsigned long max);
};
