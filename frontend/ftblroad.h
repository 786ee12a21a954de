#pragma once
// The FTBL road of the model programs: from the FTBL file named on the
// command line to the FLX text that the model step parses.
//
//   1. The file is read and checked (FTBLCheck).
//   2. When the check stops the program, the report goes to out:
//        "Error Messages:\n" ... "Warning Messages:\n" ... "Debug Information:\n" ...
//      (every syntax line twice in its section) and the road ends with exit
//      status 1.
//   3. Otherwise the model is converted to FLX text, which is written, as the
//      converter lays it out, to the FLX file (flxOutputName) with mode 0664.
//      A file that cannot be written costs one line on err,
//        "<program>: cannot write file '<name>': <reason>"
//      and the run goes on with the text in memory.
//   4. Every run of white space is removed from the text, which goes on.
//
// The FLX file never replaces the FTBL file: outputsAreDistinct() refuses an
// output name that names the input file, or two that name one file, before
// anything is read.
#include <iosfwd>
#include <vector>

#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

// The FLX file of the FTBL road: the value of -oflx when it is not empty,
// else the model file name with ".flx" appended (net.ftbl gives
// net.ftbl.flx).
String flxOutputName(const FrontEndOptions& o);

// True when no output names the input file and no two outputs name one file
// (misc/outputfile.h). Otherwise the line
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written."
// or
//   "<program>: output files '<a>' and '<b>' are the same file; nothing is written."
// goes to err, and the run is to end with exit status 1.
bool outputsAreDistinct(std::ostream& err, const char* program, const String& input,
                        const std::vector<String>& outputs);

// Steps 1 to 4 above for the model file o.FTBLFileName. True with the model
// text without white space in text; false after the report (exit status 1).
bool ftblRoad(const char* program, const FrontEndOptions& o, std::ostream& out, std::ostream& err,
              String& text);
