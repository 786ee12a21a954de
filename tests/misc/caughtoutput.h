#pragma once
// Standard output caught for a scope, for the tests and benchmarks that build
// models (the readers and the model build print lines of their own): while a
// CaughtOutput lives std::cout writes into its text, and when it ends,
// however the scope is left (an exception as well), std::cout writes where it
// wrote before, as frontend/standardoutput.h does for the programs.
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace fluxtest {

class CaughtOutput {
 public:
  CaughtOutput() : _previous(std::cout.rdbuf(_caught.rdbuf())) {}
  ~CaughtOutput() { std::cout.rdbuf(_previous); }
  CaughtOutput(const CaughtOutput&) = delete;
  CaughtOutput& operator=(const CaughtOutput&) = delete;

  // What std::cout received since the start or the last clear().
  std::string text() const { return _caught.str(); }
  void clear() { _caught.str(""); }

 private:
  std::ostringstream _caught;
  std::streambuf* _previous;
};

}  // namespace fluxtest
