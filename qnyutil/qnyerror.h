#pragma once
// Fatal-error reporter of the sparse matrices and its non-fatal twin.
#include <ostream>

// Writes the "Quenby:" report of a fault in className::methodName to standard
// error and ends the process with exit status 1 (kExitSparseMatrixFault,
// misc/exitstatus.h).
[[noreturn]] void QNY_Error(const char* className, const char* methodName, const char* message);

// Writes the same report as a warning and returns the standard error stream.
std::ostream& QNY_Warning(const char* className, const char* methodName, const char* message);
