/*
 * Tells digit-only cells apart and reads their value with a cap instead of overflowing; the digit
 * pattern is built once, on first use.
 */
#include "ftbldata/ftbldigits.h"

#include "string_gpp/Regex_gpp.h"

namespace {
const Regex& digitsPattern() {
  static const Regex rx("[0-9]+");
  return rx;
}
}  // namespace

bool FTBLDigits::isDigits(const String& text) { return text.matches(digitsPattern()) != 0; }

unsigned long FTBLDigits::value(const String& text, unsigned long max) {
  unsigned long result = 0;
  for (int i = 0; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const unsigned long digit = (unsigned long)(text[i] - '0');
    // The overflow test runs before multiplying: with max 255, result 25 and digit 6, (255-6)/10 =
    // 24 is below 25, so the read stops at 255 rather than reaching 256.
    if (digit > max || result > (max - digit) / 10) return max;
    result = result * 10 + digit;
  }
  return result;
}
