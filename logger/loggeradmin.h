#pragma once
// The writer of one log file, shared by every LoggerHelper handle on that file
// and found through a process-wide map from file name to writer. It puts an
// indentation prefix in front of every line and marks where the lines of two
// handles interleave: "<id...>" closes a handle's unfinished line when another
// handle writes, "<...id>" shows where that line resumes.
//
// The text of a write of a handle reaches the file in one piece at the end of
// that write, so that a log is complete up to its last write at any moment
// (also when the run is stopped or killed).
//
// A write that fails (a full disk) is remembered with its reason, also after
// the writer is gone, until it is reported: by reportFailedWrites where a
// program ends its run, and by the report at the end of the process
// (reportFailedWritesAtExit) for every exit that ends the run elsewhere.
#include <map>
#include <ostream>
#include <string>

class LoggerHelper;

class LoggerAdmin {
 public:
  // What happens when the file cannot be opened: the process ends at once, or
  // at the first startFileAnew (so that the failure is found where the file
  // is first used).
  enum class OpenFailure { StopAtOpen, StopAtFirstUse };

  // alreadyMapped is set to whether fileName had a writer already; such a
  // second writer opens nothing, registers nothing and writes nowhere. The
  // empty file name stands for standard error, which every write reaches at
  // its end. A file that cannot be opened ends the process with exit code 1
  // (kExitLogNotOpened, misc/exitstatus.h),
  // when onFailure says.
  LoggerAdmin(bool& alreadyMapped, std::string label, long level, std::string fileName,
              std::string levelSeparator, OpenFailure onFailure = OpenFailure::StopAtOpen);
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
  // Empties the file in place (truncated through the open file, written
  // again from its start; standard error is left as it is) and forgets where
  // the handles' lines stand, so that what follows is written as into a file
  // made anew. A file that could not be opened ends the process here with the
  // message and exit code of the constructor.
  void startFileAnew();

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
  // When a write to the file fileName failed (through any writer of that
  // name, also one that is gone) and was not reported yet: the line
  // "<program>: cannot write file '<fileName>': <reason>" on err
  // (misc/outputfile.h), the failure counted as reported, and false. True
  // otherwise.
  static bool reportFailedWrites(std::ostream& err, const char* program,
                                 const std::string& fileName);
  // Makes the end of the process (a return from main, std::exit anywhere)
  // report every failed write that was not reported yet, one line per file
  // as reportFailedWrites writes it, on standard error, in the order in which
  // the files first failed (standard output is flushed first). The status of
  // the exit is left as it is. Called once by a program before its logs are
  // made; a later call only changes the program name.
  static void reportFailedWritesAtExit(const char* program);

 private:
  std::ostream* output() const;
  void setOutput(std::ostream& os);
  std::string indentString() const;
  std::string indentStringoL() const;
  // Builds the full prefix and the continuation prefix of a handle.
  void setIndentString(const std::string label, const long level, const long id);
  // Writes a piece of text to the file in one write (as few as the system
  // allows); a writer without a stream drops it. A failure is noted.
  void put(const std::string& piece);
  // The report of reportFailedWritesAtExit, when the process ends.
  static void reportFailuresAtExit();
  // "Output File <name> is notaccessable!" on standard error; exit code 1.
  // A name refused because it reaches another file the process holds open
  // (misc/heldfiles.h) is said first, in the line of reportCannotWrite
  // (misc/outputfile.h), with the program name of reportFailedWritesAtExit.
  [[noreturn]] void stopUnwritable() const;
  // Remembers the first failed write and its errno (0 when none was set),
  // for this writer and, by its file name, until it is reported.
  void noteWriteFailure(int reason);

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
  int _fd;                                  // the file this writer opened; -1 for none
  bool _openFailed;                         // the file could not be opened (reported later)
  int _openFailure;                         // errno of the failed open (kReachesHeldFile too)
  bool _written;                            // something was written since the file was emptied
  bool _writeFailed;                        // a write failed
  int _writeErrno;                          // errno of the first failed write

  static std::map<std::string, LoggerAdmin*> _fileLAMap;
};
