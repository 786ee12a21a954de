#pragma once
// The writer of one log file, shared by every LoggerHelper handle on that file
// and found through a process-wide map from file name to writer. It puts an
// indentation prefix in front of every line and marks where the lines of two
// handles interleave: "<id...>" closes a handle's unfinished line when another
// handle writes, "<...id>" shows where that line resumes.
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

class LoggerHelper;

class LoggerAdmin {
 public:
  // alreadyMapped is set to whether fileName had a writer already; such a
  // second writer opens nothing, registers nothing and writes nowhere. The
  // empty file name stands for standard error. A file that cannot be opened
  // ends the process with exit code 1.
  LoggerAdmin(bool& alreadyMapped, std::string label, long level, std::string fileName,
              std::string levelSeparator);
  ~LoggerAdmin();
  LoggerAdmin(const LoggerAdmin&) = delete;
  LoggerAdmin& operator=(const LoggerAdmin&) = delete;

  // The writer registered for fileName, or null.
  static LoggerAdmin* loggerAdminForFile(const std::string fileName);

  long noOfActiveLHs();
  // Unregisters a handle; returns the number of handles still registered.
  long removeActiveLH(long id);
  long getNewId();
  void insertInMap(long id, LoggerHelper* lh);
  // Writes text for handle id, whose prefix is built from its level and label.
  void log(std::string text, const long id, const long level, const std::string label);

  void setLaLabel(const std::string label);
  std::string laLabel() const;
  void setLaLevel(const long level);
  long laLevel() const;
  void setLastActiveID(const long id);
  long lastActiveID() const;
  // A single tab stands for three blanks.
  void setLevelSeparator(const std::string separator);
  std::string levelSeparator() const;
  void setUsrConstr(const bool usrConstr);
  bool usrConstr() const;
  // False once a write of this writer failed (a full disk): the file lacks
  // text. reason then receives the errno of the first failed write (0 when
  // the failure set none); it is left as it was otherwise.
  bool writesReachedOutput(int& reason) const;

 private:
  std::ostream* output() const;
  void setOutput(std::ostream& os);
  std::string indentString() const;
  std::string indentStringoL() const;
  // Builds the full prefix and the continuation prefix of a handle.
  void setIndentString(const std::string label, const long level, const long id);
  // Writes a piece of text and flushes it; a writer without a stream drops it.
  void put(const std::string& piece);

  std::string _outputFileName;              // registered name; empty: standard error
  std::string _laLabel;                     // the writer's label
  long _laLevel;                            // separators before the writer's label
  std::ostream* _output;                    // the opened file stream or standard error
  std::string _levelSeparator;              // written once per level
  long _lhcounter;                          // last handle id handed out
  long _lastActiveID;                       // handle that wrote last; 0 before any write
  std::map<long, bool> _lhBegOfLine;        // per handle: at the start of a line
  bool _usrConstr;                          // true: its maker deletes it, not the handles
  std::map<long, LoggerHelper*> _activeLh;  // registered handles, not owned
  std::string _indentString;                // full prefix of the line being started
  std::string _indentStringoL;              // continuation prefix
  std::unique_ptr<std::ofstream> _file;     // the file stream this writer opened
  bool _writeFailed;                        // a write failed
  int _writeErrno;                          // errno of the first failed write

  static std::map<std::string, LoggerAdmin*> _fileLAMap;
};
