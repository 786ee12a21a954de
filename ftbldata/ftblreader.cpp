#include "ftbldata/ftblreader.h"

#include <iostream>
#include <string>

#include "misc/readfile.h"

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

FTBLReader::FTBLReader(const String& fileName) : name(fileName) {}

String FTBLReader::read() {
  std::string text;
  // NUL and CR go; a file that cannot be read, or as long as the int
  // positions of the cell matrix, is refused.
  if (!readFileText(name, std::string("\0\r", 2), text))
    std::cout << "Error by opening file '" << name << "'!" << std::endl << std::endl;

  // The text has no CR left, so a comment line is one of blanks and tabs, then
  // "//", then anything up to its line end, and a blank line one of blanks and
  // tabs only. Only lines that end with a line end are examined: a final line
  // without one is never listed and never changed.
  //
  // Each examined line is listed when it is a comment or blank line. The kept
  // text is the result of two global substitutions, done here line by line:
  // every "//" comment is cut off up to (not including) the line end, and then
  // every line that holds only blanks and tabs is removed with its line end.
  std::string list;
  std::string cleaned;
  cleaned.reserve(text.size());
  size_t lineStart = 0;
  long lineNumber = 0;
  for (size_t lineEnd; (lineEnd = text.find('\n', lineStart)) != std::string::npos;
       lineStart = lineEnd + 1) {
    ++lineNumber;
    size_t contentEnd = lineStart;
    while (contentEnd < lineEnd &&
           !(text[contentEnd] == '/' && contentEnd + 1 < lineEnd && text[contentEnd + 1] == '/'))
      ++contentEnd;
    size_t firstCell = lineStart;
    while (firstCell < contentEnd && isBlankOrTab(text[firstCell])) ++firstCell;
    if (firstCell == contentEnd) {
      // Nothing but blanks and tabs before a comment or the line end.
      list += std::to_string(lineNumber);
      list += contentEnd < lineEnd ? "\tCOMMENT\n" : "\tEMPTY\n";
      continue;
    }
    cleaned.append(text, lineStart, contentEnd - lineStart);
    cleaned += '\n';
  }
  cleaned.append(text, lineStart, std::string::npos);

  _deletedLinesInfo = String(list.c_str());
  return String(cleaned.c_str());
}

String FTBLReader::delLineInfo() const { return _deletedLinesInfo; }
