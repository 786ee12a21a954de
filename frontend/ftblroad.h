#pragma once
// The FTBL road of the model programs: from the FTBL file named on the
// command line to the FLX text that the model step parses, in two steps, so
// that the output names of the run are judged on the files it writes before
// any is written (frontend/programfrontend.h).
//
// FTBLRoad(fileName), nothing written:
//   1. The file is read and checked (FTBLCheck); the reader prints its line
//      for a file that cannot be opened.
//   2. When the check lets the program go on, the model is converted to FLX
//      text (the converter prints its own lines, if any).
// finish():
//   3. When the check stops the program, the report goes to out:
//        "Error Messages:\n" ... "Warning Messages:\n" ... "Debug Information:\n" ...
//      (every syntax line twice in its section) and the road ends with exit
//      status 1.
//   4. Otherwise the FLX text, as the converter lays it out, is written to
//      the FLX file (flxOutputName) with mode 0664. A file that cannot be
//      written costs one line on err,
//        "<program>: cannot write file '<name>': <reason>"
//      and the run goes on with the text in memory, in which every run of
//      white space is removed.
#include <iosfwd>
#include <vector>

#include "frontend/frontendoptions.h"
#include "string_gpp/String_gpp.h"

// The FLX file of the FTBL road: the value of -oflx when it is not empty,
// else the model file name with ".flx" appended (net.ftbl gives
// net.ftbl.flx).
String flxOutputName(const FrontEndOptions& o);

// True when no output names an input file and no two outputs name one file,
// each name followed as the file system follows it (misc/outputnames.h).
// Otherwise the line
//   "<program>: output file '<output>' is the input file '<input>'; nothing is written."
// or
//   "<program>: output files '<a>' and '<b>' are the same file; nothing is written."
// goes to err, and the run is to end with exit status 1.
bool outputsAreDistinct(std::ostream& err, const char* program, const std::vector<String>& inputs,
                        const std::vector<String>& outputs);

class FTBLRoad {
 public:
  // Steps 1 and 2 for the FTBL file fileName.
  explicit FTBLRoad(const String& fileName);

  // Whether the check lets the program go on (a model program stops on any
  // error or warning of the syntax check and on an error of the semantic
  // checks, see frontend/ftblcheck.h).
  bool goesOn() const { return _goesOn; }
  // The model text without white space; empty when the check stops the
  // program.
  const String& text() const { return _text; }

  // Steps 3 and 4 (o names the FLX file). False after the report (exit
  // status 1).
  bool finish(const char* program, const FrontEndOptions& o, std::ostream& out,
              std::ostream& err) const;

 private:
  bool _goesOn = false;
  String _report;   // the report, when the check stops the program
  String _flxText;  // the converter's text, with its layout
  String _text;     // the same without white space
};
