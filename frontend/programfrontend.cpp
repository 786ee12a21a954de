#include "frontend/programfrontend.h"

#include <iostream>
#include <string>
#include <utility>

#include "fdbdata/feqmwriter.h"
#include "fdbdata/measweights.h"
#include "frontend/flxroad.h"
#include "frontend/ftblroad.h"
#include "misc/check.h"

ProgramFrontEnd::ProgramFrontEnd(const char* program, ArgTable table, FrontEndOptions& options,
                                 CommandLineEcho echo, ModelStep::VersionLine version,
                                 ModelStep::Dumps dumps)
    : _program(program),
      _table(std::move(table)),
      _options(options),
      _echo(echo),
      _version(version),
      _dumps(dumps) {}

bool ProgramFrontEnd::run(int argc, const char* const* argv, const OwnPart& own) {
  if (!readCommandLine(argc, argv, _status)) return false;
  if (own.checkOptions) {
    _status = own.checkOptions();
    if (_status != 0) return false;
  }

  _step.emplace(_program, _options.FTBLFileName, _version, _dumps);
  std::vector<String> outputs = _step->outputNames();
  if (own.outputNames) {
    for (const String& name : own.outputNames()) outputs.push_back(name);
  }
  String text;
  if (!readModelText(outputs, text)) {
    _status = 1;
    return false;
  }
  _status = 2;
  if (!_step->run(text, std::cout, own.beforeParse)) return false;
  if (own.fit && !measurementsWeightable()) return false;
  _status = 0;
  return true;
}

const MMFdbData& ProgramFrontEnd::model() const {
  FLUX_CHECK(_step.has_value());
  return _step->model();
}

FLXError& ProgramFrontEnd::error() {
  FLUX_CHECK(_step.has_value());
  return _step->error();
}

bool ProgramFrontEnd::readCommandLine(int argc, const char* const* argv, int& status) {
  if (!::readCommandLine(_table, argc, argv, _echo, std::cout, status)) return false;
  if (frontEndOptionsUsable(_program, _options, std::cerr)) return true;
  status = 1;
  return false;
}

bool ProgramFrontEnd::readModelText(const std::vector<String>& outputs, String& text) {
  std::vector<String> written = outputs;
  if (_options.flxFlag == 0) written.insert(written.begin(), flxOutputName(_options));
  // The model writes its equality system into the working directory.
  for (const std::string& name : FeqmWriter::fileNames()) written.push_back(name.c_str());
  if (!outputsAreDistinct(std::cerr, _program, _options.FTBLFileName, written)) return false;
  if (_options.flxFlag != 0) {
    text = flxRoad(_options.FTBLFileName, std::cout);
    return true;
  }
  return ftblRoad(_program, _options, std::cout, std::cerr, text);
}

bool ProgramFrontEnd::measurementsWeightable() const {
  const std::string prefix = std::string(_program) + ": ";
  const std::string unweightable = unweightableMeasurements(prefix.c_str(), _step->model());
  if (unweightable.empty()) return true;
  std::cout.flush();
  std::cerr << unweightable;
  return false;
}
