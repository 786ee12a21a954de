#pragma once
// Helpers of the checker tests: the clean model of tests/data/chkftbl, changed
// cell by cell, and the checker's report on a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chkftbl/chkftbl.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace chktest {

using fluxtest::str;

inline std::string fixture(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/chkftbl/" + name;
}

// The comment-free text of a file, as the programs hand it to the checker.
inline std::string cleanedText(const std::string& path) {
  FTBLReader reader(String(path.c_str()));
  return str(reader.read());
}

// The clean model: every check passes.
inline const std::string& cleanModel() {
  static const std::string text = cleanedText(fixture("clean.ftbl"));
  return text;
}

// One change of the text: `from` occurs exactly once and becomes `to`.
struct Replacement {
  std::string from;
  std::string to;
};

// The text with every replacement made, in order; an empty string when a
// `from` does not occur exactly once (reported as a test failure).
inline std::string mutate(std::string text, const std::vector<Replacement>& changes) {
  for (const Replacement& r : changes) {
    const std::size_t at = text.find(r.from);
    if (at == std::string::npos || text.find(r.from, at + 1) != std::string::npos) {
      ADD_FAILURE() << "not found exactly once: " << r.from;
      return "";
    }
    text.replace(at, r.from.size(), r.to);
  }
  return text;
}

// What a program sees after check_all.
struct Report {
  int result;
  std::string errors;
  std::string warnings;
  std::string debug;
};

inline Report check(const std::string& text) {
  CHKFTBL checker(String(text.c_str()));
  const int result = checker.check_all();
  return Report{result, str(checker.errorMessages()), str(checker.warningMessages()),
                str(checker.debugInformation())};
}

// The map as "name=number" items, in the map's order.
inline std::vector<std::string> items(const std::map<String, int>& map) {
  std::vector<std::string> result;
  for (const auto& entry : map)
    result.push_back(str(entry.first) + "=" + std::to_string(entry.second));
  return result;
}

}  // namespace chktest
