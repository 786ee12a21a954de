/*
 * Prints a long-integer matrix row by row through the shared storage printer.
 */
#include "lapackpp/gmli.h"

std::ostream& operator<<(std::ostream& os, const LaGenMatLongInt& A) {
  A.printRows(os);
  return os;
}
