#include "logger/loggeradmin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "logger/loggerhelper.h"
#include "misc/check.h"

std::map<std::string, LoggerAdmin*> LoggerAdmin::_fileLAMap;

namespace {
// Creates (or empties) the file with permission bits 0664 requested, so that the
// stream opened on it afterwards writes into a file of that mode; the process
// umask applies as for every file the system writes.
bool createFile(const std::string& fileName) {
  int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}
}  // namespace

LoggerAdmin::LoggerAdmin(bool& alreadyMapped, std::string label, long level, std::string fileName,
                         std::string levelSeparator)
    : _outputFileName(),
      _laLabel(label),
      _laLevel(level),
      _output(nullptr),
      _levelSeparator(levelSeparator),
      _lhcounter(0),
      _lastActiveID(0),
      _usrConstr(false) {
  if (_fileLAMap.find(fileName) != _fileLAMap.end()) {
    alreadyMapped = true;
  } else {
    if (!fileName.empty()) {
      bool good = createFile(fileName);
      if (good) {
        _file.reset(new std::ofstream(fileName.c_str(), std::ios::out | std::ios::trunc));
        good = _file->good();
      }
      if (!good) {
        std::cerr << "Output File " << fileName << " is notaccessable!" << std::endl;
        std::exit(1);
      }
      _output = _file.get();
    } else {
      _output = &std::cerr;
    }
    alreadyMapped = false;
    _fileLAMap[fileName] = this;
    _outputFileName = fileName;
  }
  if (_levelSeparator == "\t") _levelSeparator = "   |";
  _lhcounter = 0;
  _lastActiveID = 0;
  _lhBegOfLine[0] = true;
}

LoggerAdmin::~LoggerAdmin() {
  if (_file) _file->close();
  _file.reset();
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
  if (_output == nullptr) return;
  *_output << piece;
}

void LoggerAdmin::log(std::string text, const long id, const long level, const std::string label) {
  // Each pass writes one piece: the rest of a line, or a line up to its end.
  // The pieces of one call are flushed together when it returns (a record
  // handed over in one piece costs one write, not two per line).
  std::string::size_type from = 0;
  while (from < text.size()) {
    std::map<long, bool>::iterator own = _lhBegOfLine.find(id);
    FLUX_CHECK(own != _lhBegOfLine.end());
    const bool sameHandle = (id == _lastActiveID);
    const bool atBegOfLine = own->second;
    setIndentString(label, level, id);
    if (sameHandle) {
      if (atBegOfLine) put(_indentStringoL);
    } else {
      // Ends the unfinished line of the handle that wrote last.
      if (_lastActiveID != 0 && !_lhBegOfLine[_lastActiveID])
        put("<" + std::to_string(_lastActiveID) + "...>\n");
      if (atBegOfLine)
        put(_indentString);
      else
        put(_indentString + "<..." + std::to_string(id) + ">");
    }
    _lastActiveID = id;
    const std::string::size_type lineEnd = text.find('\n', from);
    if (lineEnd == std::string::npos) {
      put(text.substr(from));
      _lhBegOfLine[id] = false;
      break;
    }
    put(text.substr(from, lineEnd + 1 - from));
    _lhBegOfLine[id] = true;
    from = lineEnd + 1;
  }
  if (_output != nullptr) _output->flush();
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
