#pragma once
// Result files of the command-line tools: written whole, with permission
// bits 0664 (the process umask applies), an existing file emptied first.
//
// A tool that cannot write one of its files says so on standard error and
// ends with exit status 3 (kExitCannotWrite, misc/exitstatus.h); a tool never
// writes a result over one of its input files, nor two of its results into
// one file (misc/outputnames.h). In a tool's main:
//
//   if (!writeOutputFile(std::cerr, "tool", out, text)) status = kExitCannotWrite;
#include <cstddef>
#include <iosfwd>
#include <string>

#include "misc/outputfilestream.h"

// The reason (in place of an errno value) of a file that is not created
// because its name reaches a file the process holds open for writing
// (misc/heldfiles.h).
constexpr int kReachesHeldFile = -1;

// Opens the file name for writing: created with mode 0664 (the umask
// applies), or emptied when it exists; not handed to programs the process
// starts. A name that reaches a regular file the process holds open for
// writing (HeldFiles: another result, a log, standard output) is refused
// before the file is emptied. The descriptor, held until closeOutputFile, or
// -1 with errno telling why (kReachesHeldFile for a refusal).
int createOutputFile(const std::string& name);

// Closes a descriptor of createOutputFile: ::close's result.
int closeOutputFile(int fd);

// Writes every byte of text to the open descriptor fd, in as few write calls
// as the system allows (a call cut short by a signal is repeated). False when
// a write fails (a full disk), with errno telling why, or 0 when the system
// took nothing without saying why.
bool writeAll(int fd, const std::string& text);
// The same for the size bytes at data.
bool writeAll(int fd, const char* data, std::size_t size);

// Writes text into the file name: created with mode 0664, or emptied when it
// exists. False when the file cannot be opened, or not every byte reached it
// (a full disk); errno then tells why.
bool writeTextFile(const std::string& name, const std::string& text);

// writeTextFile; on failure the line
//   "<program>: cannot write file '<name>': <reason>\n"
// goes to err.
bool writeOutputFile(std::ostream& err, const char* program, const std::string& name,
                     const std::string& text);

// The line of writeOutputFile for a write that failed with errno reason
// ("write failed" in place of the reason when it is 0). For a name refused
// because it reaches a file the process holds open (reason
// kReachesHeldFile), the line instead says which:
//   "<program>: output files '<held>' and '<name>' are the same file;
//    '<name>' is not written.\n"
// or, for a standard stream,
//   "<program>: output file '<name>' and standard output are the same file;
//    '<name>' is not written.\n"
// (or standard error), each in one line.
void reportCannotWrite(std::ostream& err, const char* program, const std::string& name, int reason);

// For a result written piece by piece (in large blocks, see
// misc/outputfilestream.h): opens os on the file name, created with mode 0664
// or emptied when it exists. False when the file cannot be created, with the
// line of writeOutputFile on err.
bool openOutputStream(std::ostream& err, const char* program, OutputFileStream& os,
                      const std::string& name);

// Writes out the rest of os's text and closes it, opened by openOutputStream.
// False when a write to it failed (a full disk), with the line of
// writeOutputFile on err; a stream that is not open is only closed.
bool closeOutputStream(std::ostream& err, const char* program, OutputFileStream& os,
                       const std::string& name);

// Writes the line
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written.\n"
// to err.
void reportOutputIsInput(std::ostream& err, const char* program, const std::string& output,
                         const std::string& input);
