#pragma once
// The names of a tool's input and output files, judged as the file system
// takes them when a result is written: a tool never writes a result over one
// of its input files, nor two of its results into one file. In a tool's
// main, once it knows which files the run writes:
//
//   if (!outputNamesAreDistinct(std::cerr, "tool", {in}, {out, log})) return kExitOptionError;
//
// A name is followed as the system follows it when the file is created:
// through every symbolic link, also one whose target does not exist yet
// (creating the link's name creates its target), and "." and ".." are taken
// out after each link, so that "dir/link/../x" leads where the link's target
// has its parent.
#include <iosfwd>
#include <string>
#include <vector>

// The absolute path at which the file name is created, or found when it
// exists: the working directory in front of a relative name, every link
// followed, "." and ".." taken out. A component that does not exist is taken
// as written. Empty when the path cannot be told: more than 40 links on the
// way (a loop of links, which no write gets through either) or no working
// directory.
std::string resolvedPath(const std::string& name);

// True when writing the two names reaches one file: the names are equal,
// they resolve to one path (resolvedPath), or both lead to an existing file
// that is one file (a hard link, another mount of it).
bool nameOneFile(const std::string& a, const std::string& b);

// True when no output names an input file (nameOneFile) and no two outputs
// name one file. An existing output that is not a regular file (a device
// such as /dev/null, a pipe) takes what each writer sends and may be named
// more than once. Otherwise one line goes to err, and the run is to end with
// exit status 1 (kExitOptionError) before anything is written: for the first output that names
// an input file (inputs in order for each output)
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written.\n"
// else, for the first two outputs that name one file,
//   "<program>: output files '<a>' and '<b>' are the same file; nothing is written.\n"
bool outputNamesAreDistinct(std::ostream& err, const char* program,
                            const std::vector<std::string>& inputs,
                            const std::vector<std::string>& outputs);
