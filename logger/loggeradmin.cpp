#include "logger/loggeradmin.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "logger/loggerhelper.h"
#include "misc/check.h"
#include "misc/exitstatus.h"
#include "misc/outputfile.h"

namespace {

// A log file a write failed to, not reported yet, with the errno of the
// first failure.
struct FailedFile {
  std::string name;
  int reason;
};

// The failed files not reported yet, in the order of their first failure.
// Made on first use, before the report at the end of the process is
// registered, so that it outlives that report.
std::vector<FailedFile>& unreportedFailures() {
  static std::vector<FailedFile> failures;
  return failures;
}

// The program name of the report at the end of the process.
std::string& exitReportProgram() {
  static std::string program;
  return program;
}

}  // namespace

std::map<std::string, LoggerAdmin*> LoggerAdmin::_fileLAMap;

LoggerAdmin::LoggerAdmin(bool& alreadyMapped, std::string label, long level, std::string fileName,
                         std::string levelSeparator, OpenFailure onFailure)
    : _outputFileName(),
      _laLabel(label),
      _laLevel(level),
      _output(nullptr),
      _levelSeparator(levelSeparator),
      _lhcounter(0),
      _lastActiveID(0),
      _usrConstr(false),
      _fd(-1),
      _openFailed(false),
      _openFailure(0),
      _written(false),
      _writeFailed(false),
      _writeErrno(0) {
  if (_fileLAMap.find(fileName) != _fileLAMap.end()) {
    alreadyMapped = true;
  } else {
    _outputFileName = fileName;
    if (!fileName.empty()) {
      // Created (or emptied) with permission bits 0664 requested; the process
      // umask applies as for every file the system writes. The file is opened
      // once: every write goes through this descriptor.
      _fd = createOutputFile(fileName);
      if (_fd < 0) {
        _openFailure = errno;
        if (onFailure == OpenFailure::StopAtOpen) stopUnwritable();
        _openFailed = true;
      }
    } else {
      _output = &std::cerr;
    }
    alreadyMapped = false;
    _fileLAMap[fileName] = this;
  }
  if (_levelSeparator == "\t") _levelSeparator = "   |";
  _lhcounter = 0;
  _lastActiveID = 0;
  _lhBegOfLine[0] = true;
}

LoggerAdmin::~LoggerAdmin() {
  if (_fd >= 0) closeOutputFile(_fd);
  _fd = -1;
  _output = nullptr;
  // Only the writer that is registered under the name removes the entry.
  std::map<std::string, LoggerAdmin*>::iterator it = _fileLAMap.find(_outputFileName);
  if (it != _fileLAMap.end() && it->second == this) _fileLAMap.erase(it);
  // Handles still registered lose their writer: they write nothing from now on.
  for (std::map<long, LoggerHelper*>::iterator h = _activeLh.begin(); h != _activeLh.end(); ++h) {
    std::cout << "LoggerHelper with ID " << h->first << " inactivated (forced)!" << std::endl;
    h->second->_la = nullptr;
  }
}

void LoggerAdmin::stopUnwritable() const {
  // A name that reaches another file of the run is said first.
  if (_openFailure == kReachesHeldFile)
    reportCannotWrite(std::cerr, exitReportProgram().c_str(), _outputFileName, _openFailure);
  std::cerr << "Output File " << _outputFileName << " is notaccessable!" << std::endl;
  std::exit(kExitLogNotOpened);
}

void LoggerAdmin::startFileAnew() {
  if (_openFailed) stopUnwritable();
  if (_fd >= 0 && _written) {
    // Nothing is read back, so a failure leaves at worst a longer file.
    if (::ftruncate(_fd, 0) == 0) (void)::lseek(_fd, 0, SEEK_SET);
    _written = false;
  }
  _lastActiveID = 0;
  for (std::map<long, bool>::iterator e = _lhBegOfLine.begin(); e != _lhBegOfLine.end(); ++e)
    e->second = true;
}

LoggerAdmin* LoggerAdmin::loggerAdminForFile(const std::string fileName) {
  std::map<std::string, LoggerAdmin*>::const_iterator it = _fileLAMap.find(fileName);
  return it == _fileLAMap.end() ? nullptr : it->second;
}

long LoggerAdmin::noOfActiveLHs() { return static_cast<long>(_activeLh.size()); }

long LoggerAdmin::removeActiveLH(long id) {
  std::map<long, LoggerHelper*>::iterator it = _activeLh.find(id);
  FLUX_CHECK(it != _activeLh.end() && "This LoggerAdmin has no LoggerHelper with this ID!");
  _activeLh.erase(it);
  return static_cast<long>(_activeLh.size());
}

long LoggerAdmin::getNewId() {
  ++_lhcounter;
  _lhBegOfLine[_lhcounter] = true;
  return _lhcounter;
}

void LoggerAdmin::insertInMap(long id, LoggerHelper* lh) {
  _activeLh.insert(std::make_pair(id, lh));
}

void LoggerAdmin::put(const std::string& piece) {
  if (_output != nullptr) {
    errno = 0;
    *_output << piece << std::flush;
    if (_output->fail()) noteWriteFailure(errno);
    return;
  }
  if (_fd < 0) return;
  // A write cut short (a full disk, a file size limit) may have left part of
  // the text in the file: a file started anew must be emptied all the same.
  _written = true;
  if (!writeAll(_fd, piece)) noteWriteFailure(errno);
}

void LoggerAdmin::log(std::string text, const long id, const long level, const std::string label) {
  if (text.empty()) return;
  // The pieces of one call (marks, prefixes, lines) are collected and written
  // in one piece at its end: a text of many lines costs one write, not two
  // per line, the file holds the same characters, and it is complete after
  // every write of a handle.
  setIndentString(label, level, id);
  std::string out;
  std::size_t from = 0;
  // Each pass takes one piece: the rest of a line, or a line up to its end.
  while (from < text.size()) {
    std::map<long, bool>::iterator own = _lhBegOfLine.find(id);
    FLUX_CHECK(own != _lhBegOfLine.end());
    const bool sameHandle = (id == _lastActiveID);
    const bool atBegOfLine = own->second;
    if (sameHandle) {
      if (atBegOfLine) out += _indentStringoL;
    } else {
      // Ends the unfinished line of the handle that wrote last.
      if (_lastActiveID != 0 && !_lhBegOfLine[_lastActiveID])
        out += "<" + std::to_string(_lastActiveID) + "...>\n";
      if (atBegOfLine)
        out += _indentString;
      else
        out += _indentString + "<..." + std::to_string(id) + ">";
    }
    _lastActiveID = id;
    const std::string::size_type lineEnd = text.find('\n', from);
    if (lineEnd == std::string::npos) {
      out.append(text, from, std::string::npos);
      _lhBegOfLine[id] = false;
      break;
    }
    out.append(text, from, lineEnd + 1 - from);
    _lhBegOfLine[id] = true;
    from = lineEnd + 1;
  }
  put(out);
}

void LoggerAdmin::setLaLabel(const std::string label) { _laLabel = label; }
std::string LoggerAdmin::laLabel() const { return _laLabel; }
void LoggerAdmin::setLaLevel(const long level) { _laLevel = level; }
long LoggerAdmin::laLevel() const { return _laLevel; }
void LoggerAdmin::setLastActiveID(const long id) { _lastActiveID = id; }
long LoggerAdmin::lastActiveID() const { return _lastActiveID; }

void LoggerAdmin::setLevelSeparator(const std::string separator) {
  _levelSeparator = (separator == "\t") ? std::string("   ") : separator;
}

std::string LoggerAdmin::levelSeparator() const { return _levelSeparator; }
void LoggerAdmin::setUsrConstr(const bool usrConstr) { _usrConstr = usrConstr; }
bool LoggerAdmin::usrConstr() const { return _usrConstr; }

void LoggerAdmin::noteWriteFailure(int reason) {
  if (_writeFailed) return;
  _writeFailed = true;
  _writeErrno = reason;
  // Standard error has no one to tell; a file is told once, by its name.
  if (_outputFileName.empty()) return;
  std::vector<FailedFile>& failures = unreportedFailures();
  const bool known = std::any_of(failures.begin(), failures.end(),
                                 [this](const FailedFile& f) { return f.name == _outputFileName; });
  if (!known) failures.push_back(FailedFile{_outputFileName, reason});
}

bool LoggerAdmin::reportFailedWrites(std::ostream& err, const char* program,
                                     const std::string& fileName) {
  std::vector<FailedFile>& failures = unreportedFailures();
  const std::vector<FailedFile>::iterator it =
      std::find_if(failures.begin(), failures.end(),
                   [&fileName](const FailedFile& f) { return f.name == fileName; });
  if (it == failures.end()) return true;
  reportCannotWrite(err, program, it->name, it->reason);
  failures.erase(it);
  return false;
}

void LoggerAdmin::reportFailedWritesAtExit(const char* program) {
  // The list and the name are made before the report is registered: they
  // are destroyed after it has run.
  unreportedFailures();
  exitReportProgram() = program;
  static const bool registered = std::atexit(reportFailuresAtExit) == 0;
  (void)registered;
}

void LoggerAdmin::reportFailuresAtExit() {
  std::vector<FailedFile>& failures = unreportedFailures();
  if (failures.empty()) return;
  // The line follows what the program printed before it ended.
  std::cout.flush();
  for (const FailedFile& f : failures)
    reportCannotWrite(std::cerr, exitReportProgram().c_str(), f.name, f.reason);
  failures.clear();
  std::cerr.flush();
}

bool LoggerAdmin::writesReachedOutput(int& reason) const {
  if (_writeFailed) reason = _writeErrno;
  return !_writeFailed;
}

std::ostream* LoggerAdmin::output() const { return _output; }
void LoggerAdmin::setOutput(std::ostream& os) { _output = &os; }
std::string LoggerAdmin::indentString() const { return _indentString; }
std::string LoggerAdmin::indentStringoL() const { return _indentStringoL; }

void LoggerAdmin::setIndentString(const std::string label, const long level, const long /*id*/) {
  _indentString.clear();
  _indentStringoL.clear();
  for (long n = 0; n < _laLevel; ++n) {
    _indentString += _levelSeparator;
    _indentStringoL += _levelSeparator;
  }
  _indentString += _laLabel;
  _indentStringoL += std::string(_laLabel.size(), ' ');
  for (long n = 0; n < level; ++n) {
    _indentString += _levelSeparator;
    _indentStringoL += _levelSeparator;
  }
  _indentString += label + ": ";
  _indentStringoL += std::string(label.size() + 2, ' ');
}
