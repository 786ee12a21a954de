#include "argtable/argnumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "misc/check.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; returns the number of digits skipped.
int skipDigits(const char*& p) {
  const char* start = p;
  while (isDigit(*p)) ++p;
  return static_cast<int>(p - start);
}

}  // namespace

bool argToInt(const char* text, int* value) {
  FLUX_CHECK(text != nullptr && value != nullptr);
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (skipDigits(p) == 0 || *p != '\0') return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno == ERANGE || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

bool argToDouble(const char* text, double* value) {
  FLUX_CHECK(text != nullptr && value != nullptr);
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  int mantissaDigits = skipDigits(p);
  if (*p == '.') {
    ++p;
    mantissaDigits += skipDigits(p);
  }
  if (mantissaDigits == 0) return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (skipDigits(p) == 0) return false;
  }
  if (*p != '\0') return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(v)) return false;
  // Overflow gives HUGE_VAL (caught above); an underflow to zero loses the
  // value altogether. A subnormal result keeps its order of magnitude.
  if (errno == ERANGE && v == 0.0) return false;
  *value = v;
  return true;
}
