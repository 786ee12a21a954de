#include "frontend/programfrontend.h"

#include <iostream>
#include <string>

#include "fdbdata/feqmwriter.h"
#include "frontend/flxroad.h"
#include "frontend/ftblroad.h"

ProgramFrontEnd::ProgramFrontEnd(const char* program, ArgTable& table, FrontEndOptions& options,
                                 CommandLineEcho echo)
    : _program(program), _table(table), _options(options), _echo(echo) {}

bool ProgramFrontEnd::readCommandLine(int argc, const char* const* argv, int& status) {
  if (!::readCommandLine(_table, argc, argv, _echo, std::cout, status)) return false;
  if (frontEndOptionsUsable(_program, _options, std::cerr)) return true;
  status = 1;
  return false;
}

bool ProgramFrontEnd::readModelText(const std::vector<String>& outputs, String& text, int& status) {
  std::vector<String> written = outputs;
  if (_options.flxFlag == 0) written.insert(written.begin(), flxOutputName(_options));
  // The model writes its equality system into the working directory.
  for (const std::string& name : FeqmWriter::fileNames()) written.push_back(name.c_str());
  if (!outputsAreDistinct(std::cerr, _program, _options.FTBLFileName, written)) {
    status = 1;
    return false;
  }
  if (_options.flxFlag != 0) {
    text = flxRoad(_options.FTBLFileName, std::cout);
    status = 0;
    return true;
  }
  if (!ftblRoad(_program, _options, std::cout, std::cerr, text)) {
    status = 1;
    return false;
  }
  status = 0;
  return true;
}
