#include "linstat/linstatfiles.h"

#include <iostream>

#include "logger/loggeradmin.h"
#include "misc/check.h"
#include "misc/outputfile.h"

const char* const LinstatFiles::kRepName = "linstat.rep";
const char* const LinstatFiles::kLogName = "out.estimate.txt";
const char* const LinstatFiles::kMatlabName = "out.linstat_for_visualization.m";

LinstatFiles::LinstatFiles(const char* program) : _program(program) {}

LinstatFiles::~LinstatFiles() { close(); }

std::vector<String> LinstatFiles::names() {
  return {String(kRepName), String(kLogName), String(kMatlabName)};
}

void LinstatFiles::open() {
  openOutputStream(std::cerr, _program, _rep, kRepName);
  // The logger ends the run when it cannot create its file: it gets the file
  // only when it can be created; otherwise a handle that is switched off
  // (debug level 0) on standard error, which writes nothing.
  OutputFileStream probe;
  if (openOutputStream(std::cerr, _program, probe, kLogName)) {
    probe.close();
    _log.reset(new LoggerHelper(kLogName, -1, true, "", 0));
  } else {
    _log.reset(new LoggerHelper("", 0, true, "", 0));
  }
  openOutputStream(std::cerr, _program, _matlab, kMatlabName);
}

LoggerHelper& LinstatFiles::log() {
  FLUX_CHECK(_log != nullptr);
  return *_log;
}

void LinstatFiles::writeMatlab(const std::string& text) {
  if (!_matlab.is_open()) return;
  _matlab << text;
  _matlab.writeOut();
}

void LinstatFiles::writeRep(const std::string& text) {
  if (_rep.is_open()) _rep << text;
}

void LinstatFiles::close() {
  closeOutputStream(std::cerr, _program, _rep, kRepName);
  // A write of the log that failed (a full disk) is reported once, as for
  // the other files. A log switched off on standard error has no writer of
  // that name, and a second close() no log.
  if (_log != nullptr) LoggerAdmin::reportFailedWrites(std::cerr, _program, kLogName);
  closeOutputStream(std::cerr, _program, _matlab, kMatlabName);
  _log.reset();
}
