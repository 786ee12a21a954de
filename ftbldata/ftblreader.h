#pragma once
// FTBLReader: reads an FTBL file into the comment-free text that the block
// model parses, and remembers which lines of the file it removed.
//
// The removed-lines list has one line per removed file line, in file order:
// the 1-based line number, a tab, COMMENT or EMPTY, and a line end, e.g.
// "1\tCOMMENT\n2\tEMPTY\n4\tCOMMENT\n". The k-th line of the cleaned text is
// the k-th line of the file that is not in the list, which lets the tools map
// lines of the cleaned text back to lines of the file.
#include "string_gpp/String_gpp.h"

class FTBLReader {
 public:
  // Stores the file name; nothing is opened yet.
  explicit FTBLReader(const String& fileName);

  // Reads the whole file, drops NUL and carriage-return characters, removes
  // comment lines, "//" comments at the end of lines and blank lines, and
  // returns the cleaned text. A file that cannot be opened or read (or that
  // holds 2^31-1 bytes or more, NUL and CR counted) is reported on standard
  // output and gives the empty text and an empty list.
  String read();

  // A copy of the removed-lines list of the last read().
  String delLineInfo() const;

 private:
  String name;               // the file name given to the constructor
  String _deletedLinesInfo;  // the removed-lines list of the last read()
};
