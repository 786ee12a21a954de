/*
 * Compiles each FTBL pattern once, on the first call, and then returns it.
 */
#include "ftbldata/ftblpatterns.h"

const Regex& ftblNamePattern() {
  static const Regex rx(kFtblNameRegex);
  return rx;
}

const Regex& ftblAtomPattern() {
  static const Regex rx(kFtblAtomRegex);
  return rx;
}
