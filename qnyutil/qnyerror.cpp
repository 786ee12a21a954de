#include "qnyutil/qnyerror.h"

#include <cstdlib>
#include <iostream>

#include "misc/exitstatus.h"

namespace {
// The report: two empty lines, the heading, the place, the indented message and
// one empty line; every line is flushed as it is written.
void writeReport(const char* kind, const char* className, const char* methodName,
                 const char* message) {
  std::cerr << std::endl;
  std::cerr << std::endl;
  std::cerr << "Quenby:" << std::endl;
  std::cerr << kind << className << "::" << methodName << std::endl;
  std::cerr << "   " << message << std::endl;
  std::cerr << std::endl;
}
}  // namespace

void QNY_Error(const char* className, const char* methodName, const char* message) {
  writeReport("Serious error in ", className, methodName, message);
  std::exit(kExitSparseMatrixFault);
}

std::ostream& QNY_Warning(const char* className, const char* methodName, const char* message) {
  writeReport("Warning in ", className, methodName, message);
  return std::cerr;
}
