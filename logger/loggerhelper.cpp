/*
 * Hands each write of a handle to the writer of its file, together with the handle's id, level and
 * label, and keeps the writer's count of handles. A handle made from a file name finds the writer
 * registered for that name or creates one that deletes itself when its last handle goes. A handle
 * made from a writer marks that writer as its maker's, so its handles never delete it.
 */
#include "logger/loggerhelper.h"

#include "misc/check.h"
#include "string_gpp/stdstring.h"

// Unchanged keeps the mark of a writer already registered under this name, so a maker's writer
// stays its maker's.
LoggerHelper::LoggerHelper(const std::string fileName, long debugLevel, bool moreIndent,
                           String label, long level, LoggerAdmin::OpenFailure onFailure)
    : LoggerHelper(writerFor(fileName, onFailure), Ownership::Unchanged, debugLevel, moreIndent,
                   label, level) {}

LoggerHelper::LoggerHelper(LoggerAdmin* la, long debugLevel, bool moreIndent, String label,
                           long level)
    : LoggerHelper(la, Ownership::Maker, debugLevel, moreIndent, label, level) {}

LoggerHelper::LoggerHelper(LoggerAdmin* la, Ownership ownership, long debugLevel, bool moreIndent,
                           String label, long level)
    : _la(la),
      _lhID(0),
      _debugOn(false),
      _debugLevel(debugLevel),
      _lhLabel(label),
      _lhLevel(level),
      _moreIndent(moreIndent) {
  FLUX_CHECK(_la != nullptr);
  if (ownership == Ownership::Maker) _la->setUsrConstr(true);
  _lhID = _la->getNewId();
  _la->insertInMap(_lhID, this);
  setLoggerOnOff(_debugLevel);
}

LoggerAdmin* LoggerHelper::writerFor(const std::string& fileName,
                                     LoggerAdmin::OpenFailure onFailure) {
  LoggerAdmin* la = LoggerAdmin::loggerAdminForFile(fileName);
  if (la == nullptr) {
    bool alreadyMapped = false;
    // The lookup above found no writer for this name, so alreadyMapped is not read.
    la = new LoggerAdmin(alreadyMapped, "", 0, fileName, "   |", onFailure);
    la->setUsrConstr(false);  // the last handle deletes it
  }
  return la;
}

LoggerHelper::LoggerHelper(const LoggerHelper& lh)
    : _la(lh._la),
      _lhID(0),
      _debugOn(false),
      _debugLevel(lh._debugLevel),
      _lhLabel(lh._lhLabel),
      _lhLevel(lh._lhLevel),
      _moreIndent(lh._moreIndent) {
  // With debugLevel 1 the copy is switched on first and keeps 0; a copy of that copy is off.
  if (_moreIndent) incMod();
  setLoggerOnOff(_debugLevel);
  if (_debugLevel > 0) --_debugLevel;
  // A copy of a handle whose writer is gone keeps id 0, is not registered and writes nothing.
  if (_la != nullptr) {
    _lhID = _la->getNewId();
    _la->insertInMap(_lhID, this);
  }
}

LoggerHelper::~LoggerHelper() {
  if (_la == nullptr) return;
  const long remaining = _la->removeActiveLH(_lhID);
  // A writer marked by its maker outlives its last handle.
  if (!_la->usrConstr() && remaining == 0) delete _la;
  _la = nullptr;
}

LoggerHelper& LoggerHelper::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  if (!_debugOn) return *this;
  std::ostringstream text;
  // endl, for example, leaves "\n", which ends the handle's line in log.
  manipulator(text);
  return *this << text.str();
}

LoggerHelper& LoggerHelper::operator<<(const std::string text) {
  if (_debugOn && _la != nullptr) _la->log(text, _lhID, _lhLevel, wholeText(_lhLabel));
  return *this;
}

void LoggerHelper::startFileAnew() {
  if (_la != nullptr) _la->startFileAnew();
}

void LoggerHelper::setLhLabel(const String label) { _lhLabel = label; }
void LoggerHelper::setLhLevel(const long level) { _lhLevel = level; }
void LoggerHelper::setMoreIndent(const bool moreIndent) { _moreIndent = moreIndent; }

void LoggerHelper::setDebugLevel(const long debugLevel) {
  _debugLevel = debugLevel;
  setLoggerOnOff(_debugLevel);
}

void LoggerHelper::setLhId(const long id) { _lhID = id; }

// 0 and negatives other than -1 switch the handle off.
void LoggerHelper::setLoggerOnOff(const long level) { _debugOn = (level == -1 || level > 0); }

void LoggerHelper::incMod() {
  _lhLevel = _lhLevel + 1;
  _lhLabel += "+";
}
