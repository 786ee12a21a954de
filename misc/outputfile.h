#pragma once
// Result files of the command-line tools: written whole, with permission
// bits 0664 (the process umask applies), an existing file emptied first.
//
// A tool that cannot write one of its files says so on standard error and
// ends with exit status 3; a tool never writes a result over its own input
// file. In a tool's main:
//
//   if (isSameFile(out, in)) {
//     reportOutputIsInput(std::cerr, "tool", out, in);
//     return 1;
//   }
//   ...
//   if (!writeOutputFile(std::cerr, "tool", out, text)) status = 3;
#include <iosfwd>
#include <string>

// Writes text into the file name: created with mode 0664, or emptied when it
// exists. False when the file cannot be opened, or not every byte reached it
// (a full disk); errno then tells why.
bool writeTextFile(const std::string& name, const std::string& text);

// writeTextFile; on failure the line
//   "<program>: cannot write file '<name>': <reason>\n"
// goes to err.
bool writeOutputFile(std::ostream& err, const char* program, const std::string& name,
                     const std::string& text);

// True when the two names name the same file: the names are equal, or both
// exist and are one file (another path to it, or a link).
bool isSameFile(const std::string& a, const std::string& b);

// Writes the line
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written.\n"
// to err.
void reportOutputIsInput(std::ostream& err, const char* program, const std::string& output,
                         const std::string& input);
