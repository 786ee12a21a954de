#pragma once
// Helpers of the NETWORK, FLUXES and formula tests: cut an FTBL text into its
// blocks the way the block model does, and read Strings as std::string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

namespace nettest {

inline std::string s(const String &text) { return std::string(text.chars(), text.length()); }

// A block as the block model hands it to its class: its matrix without the
// keyword row and column, and the line of the keyword row.
struct Block {
  StringMatrix m;
  int index = 0;
};

// The first block of the text whose keyword is `keyword`.
inline Block blockOf(const std::string &text, const char *keyword) {
  const StringMatrix t{String(text.c_str())};
  for (const FTBLFrame::RowGroup &group : FTBLFrame::rowGroups(t)) {
    if (group.rows(0, 0) == keyword) return Block{FTBLFrame::body(group.rows), group.first};
  }
  ADD_FAILURE() << "no block " << keyword;
  return Block();
}

// Lines joined with line ends (each line ended by one).
inline std::string lines(const std::vector<std::string> &rows) {
  std::string text;
  for (const std::string &row : rows) text += row + "\n";
  return text;
}

}  // namespace nettest
