#pragma once
// A logging handle: writes values into a log file through that file's writer
// (LoggerAdmin) while its debug level switches it on (-1 or above 0). The first
// handle on a file name creates the writer and empties the file; the last one
// to go deletes the writer, which closes the file.
#include <ostream>
#include <sstream>
#include <string>

#include "logger/loggeradmin.h"
#include "string_gpp/String_gpp.h"

class LoggerHelper {
 public:
  // A handle on the named file (the empty name: standard error). A file that
  // cannot be opened ends the process when the writer is made, or with
  // OpenFailure::StopAtFirstUse at the first startFileAnew. Each write of the
  // handle reaches the file at its end.
  LoggerHelper(const std::string fileName, long debugLevel, bool moreIndent, String label,
               long level,
               LoggerAdmin::OpenFailure onFailure = LoggerAdmin::OpenFailure::StopAtOpen);
  // A handle on a writer that belongs to its maker.
  LoggerHelper(LoggerAdmin* la, long debugLevel, bool moreIndent, String label, long level);
  // A new handle on the same writer; with more-indent one level deeper and "+"
  // added to the label; a positive debug level is handed down decremented.
  LoggerHelper(const LoggerHelper& lh);
  ~LoggerHelper();
  LoggerHelper& operator=(const LoggerHelper&) = delete;

  // Formats x in a fresh string stream and logs the text, when the handle is on.
  template <class T>
  LoggerHelper& operator<<(const T& x) {
    if (!_debugOn) return *this;
    std::ostringstream text;
    text << x;
    return *this << text.str();
  }
  // Stream manipulators such as endl, applied to a fresh string stream.
  LoggerHelper& operator<<(std::ostream& (*manipulator)(std::ostream&));
  LoggerHelper& operator<<(const std::string text);
  // The writer's startFileAnew: the file emptied in place, every handle's
  // line at its start.
  void startFileAnew();

  LoggerAdmin* la() const { return _la; }
  long lhId() const { return _lhID; }
  String lhLabel() const { return _lhLabel; }
  void setLhLabel(const String label);
  long lhLevel() const { return _lhLevel; }
  void setLhLevel(const long level);
  void setMoreIndent(const bool moreIndent);
  void setDebugLevel(const long debugLevel);

 private:
  friend class LoggerAdmin;  // a writer deleted under its handles detaches them

  // Whether a new handle marks its writer as belonging to its maker, or
  // leaves the mark as it is.
  enum class Ownership { Unchanged, Maker };

  // Both public constructors: registers a new handle with la (not null).
  LoggerHelper(LoggerAdmin* la, Ownership ownership, long debugLevel, bool moreIndent, String label,
               long level);
  // The writer registered for fileName, or a new one that its last handle
  // deletes.
  static LoggerAdmin* writerFor(const std::string& fileName, LoggerAdmin::OpenFailure onFailure);
  void setLhId(const long id);
  void setLoggerOnOff(const long level);
  void incMod();

  LoggerAdmin* _la;  // the writer of its file; null once the writer is gone
  long _lhID;        // its id within that writer
  bool _debugOn;     // whether the handle writes
  long _debugLevel;  // -1: always on; above 0: on; else off
  String _lhLabel;   // its label
  long _lhLevel;     // separators between the writer's label and its own
  bool _moreIndent;  // whether a copy is indented one level deeper
};
