#pragma once
// The exit statuses of the programs, and of the library places that end the
// process. Callers and scripts rely on the values; the user documents list,
// program by program, when each is given. Some meanings share a value: they
// are told apart by what the program said before it ended.

// A run to its end: the program's result is complete.
constexpr int kExitCompleted = 0;
// The usage text, printed when a program is called without arguments.
constexpr int kExitUsage = 0;

// An option error, an option value the program refuses, an FTBL file that
// fails its check, or output names that name an input file or one file
// twice: the run ends before it computes anything (esfit's population
// check, which needs the number of free fluxes, comes after the model step).
constexpr int kExitOptionError = 1;
// A log file that cannot be opened (logger/: "Output File <name> is
// notaccessable!"), the status of an option error; a log opened after the
// model step ends the run after that step's files are written.
constexpr int kExitLogNotOpened = 1;
// A fault of the sparse matrices (qnyutil/: the "Quenby:" report of an index
// out of range or of sizes that do not match).
constexpr int kExitSparseMatrixFault = 1;

// An error in the FLX text or in the model, a model the program cannot work
// on (nothing to fit, a measurement it cannot weight, ...), or a numerical
// failure (a linear system without a unique solution, a matrix that is not
// finite).
constexpr int kExitModelError = 2;

// A result file that could not be written, or standard output (said on
// standard error).
constexpr int kExitCannotWrite = 3;
