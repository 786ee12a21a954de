/*
 * Accepts a cell only when it reads as RXdouble and strtod gives a finite value.
 */
#include "ftbldata/ftblnumber.h"

#include <cmath>
#include <cstdlib>

#include "string_gpp/Regex_gpp.h"

bool FTBLNumber::isFinite(const String& cell) {
  return cell.matches(RXdouble) != 0 && std::isfinite(std::strtod(cell.chars(), nullptr));
}
