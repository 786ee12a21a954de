#pragma once
// The head of every program's main: the command line read through the
// program's option table.
//
//   if (!readCommandLine(table, argc, argv, CommandLineEcho::On, std::cout, status))
//     return status;
//
// Without arguments: the program name as called, a blank and the syntax
// line, then the glossary and an empty line; status kExitUsage (0). An option
// error: the two "ERROR:" lines of the parser; status kExitOptionError (1)
// (misc/exitstatus.h). Otherwise the options are in
// the table's storage and, with the echo, "Called by command line:\n", the
// command line (every word and a blank, words holding white space in single
// quotes) and "\n" are printed; the run goes on.
#include <iosfwd>

#include "argtable/argtable.h"

// Whether the command line is echoed once it is read (linstat, labelsim,
// tabtrans) or not (sqpfit, esfit).
enum class CommandLineEcho { Off, On };

// False when main is to return status (after the usage text or an option
// error), true when the run goes on.
bool readCommandLine(ArgTable& table, int argc, const char* const* argv, CommandLineEcho echo,
                     std::ostream& out, int& status);
