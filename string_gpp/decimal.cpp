/*
 * Formats v as decimal text through snprintf and returns it as a String.
 */
#include "string_gpp/decimal.h"

#include <cstdio>

String decimalText(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", v);
  return String(buf);
}
