#pragma once
// ArgTable: a program's option table and the scan of its command line.
//
// A program lists its rows in the order of its usage text, calls scan() on
// the command line and then reads its storage:
//
//   if (argc == 1) { table.printUsage(std::cout, argv[0]); return kExitUsage; }
//   if (!table.scan(argc, argv)) { table.printError(std::cout); return kExitOptionError; }
//
// Usage text (printUsage): the program name, a blank and the syntax line;
// then the glossary and an empty line.
//   syntax line  the rows joined by one blank, each written as tag followed
//                directly by argument name, in square brackets when the row
//                has a default; a row with neither tag nor name is skipped
//   glossary     per row with a description: three blanks, tag, argument
//                name, description, line end
//
// Scan: every default is stored first. Then the words argv[1] .. argv[argc-1]
// are read from left to right. A word equal to a row's tag word (the tag
// without trailing blanks: tags match whole words only) selects that row; a
// flag takes no value, any other tagged row takes the next word as its value
// (a word that is itself a tag does not count as a value). The other words
// fill the untagged rows in table order (a row with neither tag nor name is
// a glossary line only and takes none). The first fault stops the scan:
//   "repeat tag"                     a tag given twice
//   "invalid <tag><name> argument"   a number that does not convert strictly
//   "<tag><name> argument expected"  a tag without its value, or a required
//                                    row left empty (checked after the scan)
//   "unexpected argument"            a word no row takes, or a word that
//                                    begins with "-" and matches no tag
//
// Error output (printError), two lines:
//   "ERROR: " and the command line as scanned: every argument, argv[0]
//             included, followed by one blank, an argument that holds white
//             space in single quotes
//   seven blanks, the marker, a blank and the message; the marker is blanks
//             up to the column of the offending word in the line above and
//             one "^" per character of that word (one "^" at the end of the
//             line when a word is missing)
// Nothing here has a length limit.
#include <initializer_list>
#include <iosfwd>
#include <vector>

#include "argtable/argrow.h"
#include "string_gpp/String_gpp.h"

class ArgTable {
 public:
  // The rows in usage order. Tag words must differ from each other.
  ArgTable(std::initializer_list<ArgRow> rows);
  explicit ArgTable(std::vector<ArgRow> rows);

  const std::vector<ArgRow>& rows() const { return _rows; }

  // The syntax line (without program name and line end).
  String syntax() const;
  // The glossary lines, each with its line end.
  String glossary() const;
  // The usage text for the program name as called.
  void printUsage(std::ostream& out, const char* programName) const;

  // Stores the defaults, then scans the command line; false on the first
  // fault, whose marker and message are kept. argc must be at least 1.
  bool scan(int argc, const char* const* argv);

  // The command line of the last scan, as echoed in the error output.
  const String& commandLine() const { return _commandLine; }
  // Message of the last failed scan (empty after a good one).
  const String& errorMessage() const { return _errorMessage; }
  // The two error lines of the last failed scan.
  void printError(std::ostream& out) const;

 private:
  // Index of the row whose tag word is word, or -1.
  int findTag(const char* word) const;
  // Records a fault at column col of the command line, marking len columns.
  bool fail(int col, int len, const String& message);

  std::vector<ArgRow> _rows;
  String _commandLine;
  String _errorMarker;
  String _errorMessage;
};
