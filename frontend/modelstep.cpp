/*
 * Builds the numerical model from FLX text in a fixed order, writing the optional dumps and the
 * version line where the program wants them. begin creates the dump files before anything is
 * parsed, and build fills and closes each one only after its stage succeeds. run joins the two and
 * prints the error.
 */
#include "frontend/modelstep.h"

#include <iostream>

#include "misc/outputfile.h"
#include "string_gpp/stdstring.h"

ModelStep::ModelStep(const char* program, const String& baseName, VersionLine version, Dumps dumps)
    : _program(program), _baseName(baseName), _version(version), _dumps(dumps) {}

std::string ModelStep::flxDumpName() const { return wholeText(_baseName) + ".rep"; }

std::string ModelStep::modelDumpName() const { return wholeText(_baseName) + ".fdb"; }

std::vector<String> ModelStep::outputNames() const {
  std::vector<String> names;
  // FlxAndModel gives both names with the FLX dump first, Model gives only ".fdb" and None gives
  // an empty list; base net.ftbl gives net.ftbl.rep and net.ftbl.fdb.
  if (_dumps == Dumps::FlxAndModel) names.push_back(String(flxDumpName().c_str()));
  if (_dumps != Dumps::None) names.push_back(String(modelDumpName().c_str()));
  return names;
}

void ModelStep::begin(std::ostream& out) {
  if (_version == VersionLine::First) out << _model.version();
  out.flush();
  if (_dumps == Dumps::FlxAndModel) openOutputStream(std::cerr, _program, _flxDump, flxDumpName());
  if (_dumps != Dumps::None) openOutputStream(std::cerr, _program, _modelDump, modelDumpName());
}

bool ModelStep::build(const String& text, std::ostream& out) {
  _flx = FLXData(text, _err);
  if (_version == VersionLine::AfterFlxParse) out << _model.version();
  // A dump is written only when no error came before it; otherwise it stays as begin created it.
  if (!_err && _flxDump.is_open()) {
    _flx.printOut(_flxDump);
    closeOutputStream(std::cerr, _program, _flxDump, flxDumpName());
  }
  if (!_err) {
    _model.parse(_flx, _err);
    // MATLAB files that could not be written are reported, but _err is left as it is, so the build
    // goes on.
    for (const FeqmWriter::Unwritten& u : _model.unwrittenMatlabFiles())
      reportCannotWrite(std::cerr, _program, u.file, u.reason);
    if (!_err && _modelDump.is_open()) {
      _model.printOut(_modelDump);
      closeOutputStream(std::cerr, _program, _modelDump, modelDumpName());
    }
  }
  // A stopped run leaves its dumps empty.
  _flxDump.close();
  _modelDump.close();
  return !_err;
}

bool ModelStep::run(const String& text, std::ostream& out,
                    const std::function<void()>& beforeParse) {
  begin(out);
  if (beforeParse) beforeParse();
  if (build(text, out)) return true;
  out << _err.errorText() << "\n";
  out.flush();
  return false;
}
