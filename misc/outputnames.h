#pragma once
// The names of a tool's input and output files, judged as the file system
// takes them when a result is written: a tool never writes a result over one
// of its input files, nor two of its results into one file. In a tool's
// main, once it knows which files the run writes:
//
//   if (!outputNamesAreDistinct(std::cerr, "tool", {in}, {out, log})) return kExitOptionError;
//
// Each name is followed as the system follows it when the file is created,
// and two names are one file when they reach one existing file or one name
// in one folder (misc/namedfile.h): through links, also one whose target
// does not exist yet, ".." after a link, another mount of a folder.
#include <iosfwd>
#include <string>
#include <vector>

// True when every name can be judged (NamedFile), no output names an input
// file and no two outputs name one file. An existing output that is not a
// regular file (a device such as /dev/null, a pipe) takes what each writer
// sends and may be named more than once. A name through a folder that may not
// be searched reaches no file: its output cannot be written and its input
// cannot be read, which the writer and the reader say in their place; it is
// the same file as another name only when the two are written alike.
// Otherwise one line goes to err, and
// the run is to end with exit status 1 (kExitOptionError) before anything is
// written: for the first name that cannot be judged (outputs in order, then
// inputs)
//   "<program>: output file '<output>' cannot be judged: <reason>; nothing is written.\n"
//   "<program>: input file '<input>' cannot be judged: <reason>; nothing is written.\n"
// else for the first output that names an input file (inputs in order for
// each output)
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written.\n"
// else, for the first two outputs that name one file,
//   "<program>: output files '<a>' and '<b>' are the same file; nothing is written.\n"
bool outputNamesAreDistinct(std::ostream& err, const char* program,
                            const std::vector<std::string>& inputs,
                            const std::vector<std::string>& outputs);
