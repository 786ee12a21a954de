#pragma once
// Text helpers of the whole-program tests: fixtures changed in one place,
// parts and lines of an output, the command-line echo, the trace without its
// clock readings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fluxtest {

// text with the first occurrence of from replaced by to (a failure when from
// does not occur).
inline std::string changed(const std::string& text, const std::string& from,
                           const std::string& to) {
  std::string result = text;
  const size_t at = result.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) result.replace(at, from.size(), to);
  return result;
}

// The part of text from the first occurrence of start, "" when it does not
// occur.
inline std::string from(const std::string& text, const std::string& start) {
  const size_t at = text.find(start);
  return at == std::string::npos ? "" : text.substr(at);
}

// How often what occurs in text (overlapping occurrences counted).
inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The lines of text, without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// text without the lines that carry a clock reading (" mus:").
inline std::string withoutTimings(const std::string& text) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find(" mus:") == std::string::npos) kept += line + "\n";
  return kept;
}

// The command-line echo of a program called with args.
inline std::string commandEcho(const std::string& program, const std::vector<std::string>& args) {
  std::string line = "Called by command line:\n" + program + " ";
  for (const std::string& a : args) line += a + " ";
  return line + "\n";
}

}  // namespace fluxtest
