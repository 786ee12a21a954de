#pragma once
// LinstatFiles: the three result files of linstat, opened in the model step
// right after the dumps, in this order, each created anew (mode 0664):
//
//   "linstat.rep"                      the determinant of the Fisher matrix,
//                                      written at the end of a full run;
//   "out.estimate.txt"                 the statistics log, written through a
//                                      LoggerHelper (the logger puts its own
//                                      prefix in front of every line, and
//                                      each write reaches the file at once);
//   "out.linstat_for_visualization.m"  the sections for MATLAB.
//
// A file that cannot be created or written costs one line on standard error,
//   "linstat: cannot write file '<name>': <reason>"
// (for a name that reaches another file the run holds open, the line of
// reportCannotWrite that names it, misc/outputfile.h), and the run goes on
// without it: a log that cannot be created is written
// nowhere (the logger itself would end the run). The files stay open until
// close(); a run that stops early leaves them with what was written so far.
#include <memory>
#include <string>
#include <vector>

#include "logger/loggerhelper.h"
#include "misc/outputfilestream.h"
#include "string_gpp/String_gpp.h"

class LinstatFiles {
 public:
  static const char* const kRepName;
  static const char* const kLogName;
  static const char* const kMatlabName;

  explicit LinstatFiles(const char* program);
  LinstatFiles(const LinstatFiles&) = delete;
  LinstatFiles& operator=(const LinstatFiles&) = delete;
  ~LinstatFiles();

  // The names of the three files, for the front end's check of output names.
  static std::vector<String> names();

  // Creates the three files (see above).
  void open();
  // The statistics log, after open(); a handle that writes nothing when the
  // log cannot be created.
  LoggerHelper& log();
  // Appends text to the MATLAB file and writes it out, so that a run ended by
  // the numerics keeps every section written before.
  void writeMatlab(const std::string& text);
  // Writes text to "linstat.rep".
  void writeRep(const std::string& text);
  // Closes the files; a write that failed is reported, the log's included.
  void close();

 private:
  const char* _program;
  OutputFileStream _rep;
  OutputFileStream _matlab;
  std::unique_ptr<LoggerHelper> _log;
};
