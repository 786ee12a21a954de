#pragma once
// FTBLNumber: the test of a cell that must hold a floating-point number. The
// text must be written as a number and its value must be one a double holds:
// 1e400 is written like a number, but would reach the model as an infinite
// value, as the cells "inf" and "nan" would.
#include "string_gpp/String_gpp.h"

class FTBLNumber {
 public:
  // True when the whole cell is a number (RXdouble) with a finite value.
  static bool isFinite(const String& cell);
};
