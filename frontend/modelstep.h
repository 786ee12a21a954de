#pragma once
// ModelStep: the numerical network model built from the FLX text that the
// front end hands on (frontend/programfrontend.h), with the dumps of the
// programs that keep them. The object owns the parsed FLX model, the error
// record and the model for the rest of the run; the numerics take
// model() by reference.
//
// run() goes, in this order:
//   1. the version line of the model library ("Library fdbdata - Version 1.0
//      <date>, <time>\n"), when the program prints it first (linstat,
//      labelsim); the dump files are created empty (mode 0664), the FLX dump
//      "<base>.rep" before the model dump "<base>.fdb", so that neither keeps
//      an older run's content when this one stops;
//   2. the FLX text is parsed (the first fault goes to error());
//   3. the version line, when the program prints it after that parse
//      (sqpfit);
//   4. without an error: the FLX dump (FLXData::printOut), the model build
//      (MMFdbData::parse) and, still without an error, the model dump
//      (MMFdbData::printOut);
//   5. with an error: its text and a line end on out; run() is false and the
//      program ends with exit status 2.
// A dump that cannot be written costs one line on standard error,
//   "<program>: cannot write file '<name>': <reason>"
// (for a name that reaches another file the run holds open, such as the
// model dump through a link to /proc/self/fd/N that is the FLX dump, the
// line of reportCannotWrite that names it, misc/outputfile.h), and the run
// goes on; so does each MATLAB file of the equality step
// ("feqm_*.m") that the model build could not write. A run stopped by an
// error in the FLX text leaves both dumps empty; one stopped in the model
// build leaves the FLX dump written and the model dump empty.
//
// The four programs: sqpfit VersionLine::AfterFlxParse, Dumps::None; esfit
// VersionLine::None, Dumps::Model; linstat and labelsim VersionLine::First,
// Dumps::FlxAndModel. What a program does between steps 1 and 2 (sqpfit's
// solver notice, linstat's result files opened together with the dumps)
// goes to run() as beforeParse.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "misc/outputfilestream.h"
#include "string_gpp/String_gpp.h"

class ModelStep {
 public:
  // Where the version line goes: nowhere, first (step 1) or after the FLX
  // parse (step 3).
  enum class VersionLine { None, First, AfterFlxParse };
  // The dumps written: none, the model dump, or the FLX and the model dump.
  enum class Dumps { None, Model, FlxAndModel };

  // baseName: the model file name as parsed from the command line; the dumps
  // append ".rep" and ".fdb" to it.
  ModelStep(const char* program, const String& baseName, VersionLine version, Dumps dumps);
  ModelStep(const ModelStep&) = delete;
  ModelStep& operator=(const ModelStep&) = delete;

  // The names of the dump files this step writes, for the front end's check
  // of output names.
  std::vector<String> outputNames() const;

  // Steps 1 to 5, beforeParse (when given) between steps 1 and 2; false
  // after an error (exit status 2).
  bool run(const String& text, std::ostream& out,
           const std::function<void()>& beforeParse = std::function<void()>());
  // Step 1.
  void begin(std::ostream& out);
  // Steps 2 to 4, after begin(); false when error() holds a text. Prints
  // nothing about the error.
  bool build(const String& text, std::ostream& out);

  const FLXData& flxData() const { return _flx; }
  FLXError& error() { return _err; }
  const MMFdbData& model() const { return _model; }

 private:
  std::string flxDumpName() const;
  std::string modelDumpName() const;

  const char* _program;
  String _baseName;
  VersionLine _version;
  Dumps _dumps;
  OutputFileStream _flxDump;
  OutputFileStream _modelDump;
  FLXData _flx;
  FLXError _err;
  MMFdbData _model;
};
