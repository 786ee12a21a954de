/*
 * Parses the command line through the program's option table and sets the exit status for the
 * usage text, an option error or a run that goes on.
 */
#include "frontend/commandline.h"

#include <ostream>

#include "misc/check.h"
#include "misc/exitstatus.h"

bool readCommandLine(ArgTable& table, int argc, const char* const* argv, CommandLineEcho echo,
                     std::ostream& out, int& status) {
  FLUX_CHECK(argc >= 1 && argv != nullptr);
  // Only the program name was given, so the usage text is printed instead of an error.
  if (argc == 1) {
    table.printUsage(out, argv[0]);
    status = kExitUsage;
    return false;
  }
  if (!table.scan(argc, argv)) {
    table.printError(out);
    status = kExitOptionError;
    return false;
  }
  if (echo == CommandLineEcho::On)
    out << "Called by command line:\n" << table.commandLine() << "\n";
  status = kExitCompleted;
  return true;
}
