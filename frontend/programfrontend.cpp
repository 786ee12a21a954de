/*
 * Drives a model program's head from argv to a built model, with _status holding the exit status
 * as each step settles it. The model file is read while its printed lines are captured, and the
 * output names are judged next. Only after that are the captured lines, the FLX file and the model
 * step's dumps released. model() and error() need _step, which is made before the model file is
 * read.
 */
#include "frontend/programfrontend.h"

#include <iostream>
#include <string>
#include <utility>

#include "fdbdata/feqmwriter.h"
#include "fdbdata/measweights.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxread.h"
#include "frontend/flxroad.h"
#include "frontend/ftblroad.h"
#include "frontend/standardoutput.h"
#include "misc/check.h"
#include "misc/exitstatus.h"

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
  if (!readCommandLine(_table, argc, argv, _echo, std::cout, _status)) return false;
  if (!optionsUsable()) {
    _status = kExitOptionError;
    return false;
  }
  if (own.readEarlyModel) own.readEarlyModel();

  // _step is made here because outputNamesFit asks it for the dump names; its constructor only
  // stores values and writes nothing.
  _step.emplace(_program, _options.FTBLFileName, _version, _dumps);
  readModel();
  if (!outputNamesFit(own)) {
    _status = kExitOptionError;
    return false;
  }
  // An empty or unset early model file skips buildEarlyModel; with a file set, any status other
  // than kExitCompleted ends the run with that status.
  if (own.earlyModelFile && own.earlyModelFile().length() > 0) {
    FLUX_CHECK(own.buildEarlyModel != nullptr);
    _status = own.buildEarlyModel();
    if (_status != kExitCompleted) return false;
  }
  String text;
  if (!showRoad(text)) {
    _status = kExitOptionError;
    return false;
  }
  // Set before the model step so that a failure there, or in weighting, returns 2 without setting
  // it again.
  _status = kExitModelError;
  if (!_step->run(text, std::cout, own.beforeParse)) return false;
  if (own.fit && !measurementsWeightable()) return false;
  _status = kExitCompleted;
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

bool ProgramFrontEnd::optionsUsable() const {
  const std::string refusal = _options.refusal(_program);
  if (refusal.empty()) return true;
  std::cerr << refusal;
  return false;
}

void ProgramFrontEnd::readModel() {
  // The readers and the converter print while they work; keeping that text until showRoad keeps it
  // off standard output until the output names have been judged.
  _readersLines = standardOutputOf([this] {
    if (_options.flxFlag != 0)
      _flxText = FLXReader(_options.FTBLFileName).read();
    else
      _ftbl.emplace(_options.FTBLFileName);
  });
}

bool ProgramFrontEnd::outputNamesFit(const OwnPart& own) const {
  std::vector<String> inputs{_options.FTBLFileName};
  std::vector<String> outputs;
  bool modelBuilt = false;    // the run builds a model: "feqm_whole.m"
  bool matlabOption = false;  // one with the MATLAB option: the other MATLAB files
  const String early = own.earlyModelFile ? own.earlyModelFile() : String();
  if (early.length() > 0) {
    inputs.push_back(early);
    modelBuilt = true;
    matlabOption = own.earlyModelMatlabOption && own.earlyModelMatlabOption();
  }
  // When the FTBL road stops, no model is built from it, so neither its files nor the program's
  // own count as outputs; an early model alone still adds feqm_whole.m.
  if (!_ftbl || _ftbl->goesOn()) {
    if (_ftbl) outputs.push_back(flxOutputName(_options));
    for (const String& name : _step->outputNames()) outputs.push_back(name);
    if (own.outputNames) {
      for (const String& name : own.outputNames()) outputs.push_back(name);
    }
    modelBuilt = true;
    // The option is read from the text the road produced; if either model has it on, the other
    // MATLAB files are added.
    matlabOption = matlabOption || FLXData::matlabOptionOf(_ftbl ? _ftbl->text() : _flxText) != 0;
  }
  // The model writes its equality system into the working directory.
  if (modelBuilt) {
    for (const std::string& name : FeqmWriter::fileNames(matlabOption))
      outputs.push_back(name.c_str());
  }
  return outputsAreDistinct(std::cerr, _program, inputs, outputs);
}

bool ProgramFrontEnd::showRoad(String& text) const {
  std::cout << _readersLines;
  if (_ftbl) {
    if (!_ftbl->finish(_program, _options, std::cout, std::cerr)) return false;
    text = _ftbl->text();
    return true;
  }
  showFLXRoad(_flxText, std::cout);
  text = _flxText;
  return true;
}

bool ProgramFrontEnd::measurementsWeightable() const {
  const std::string prefix = std::string(_program) + ": ";
  const std::string unweightable = unweightableMeasurements(prefix.c_str(), _step->model());
  if (unweightable.empty()) return true;
  // Standard output is flushed first so that its earlier lines come before these error lines when
  // both streams share a destination.
  std::cout.flush();
  std::cerr << unweightable;
  return false;
}
