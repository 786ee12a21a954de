#pragma once
// Helpers of the NETWORK, FLUXES and formula tests: cut an FTBL text into its
// blocks the way the block model does, and read Strings as std::string.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ftbldata/ftblformula.h"
#include "ftbldata/ftblframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"

namespace nettest {

inline std::string s(const String& text) { return wholeText(text); }

// A block as the block model hands it to its class: its matrix without the
// keyword row and column, and the line of the keyword row.
struct Block {
  StringMatrix m;
  int index = 0;
};

// The first block of the text whose keyword is `keyword`.
inline Block blockOf(const std::string& text, const char* keyword) {
  const StringMatrix t{String(text.c_str())};
  for (const FTBLFrame::RowGroup& group : FTBLFrame::rowGroups(t)) {
    if (group.rows(0, 0) == keyword) return Block{FTBLFrame::body(group.rows), group.first};
  }
  ADD_FAILURE() << "no block " << keyword;
  return Block();
}

// Lines joined with line ends (each line ended by one).
inline std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The lines of a block: its keyword row, the given rows and a PROJECT keyword
// row, so that the block ends before the end of the text.
inline std::string blockText(const char* keyword, const std::vector<std::string>& rows) {
  std::vector<std::string> all = {keyword};
  all.insert(all.end(), rows.begin(), rows.end());
  all.push_back("PROJECT");
  return lines(all);
}

// A block class built from the first block `keyword` of a text, labelled
// with its keyword, and the lines it passed on.
template <class BlockClass>
struct Built {
  BlockClass block;
  std::string errors;
  std::string warnings;
};

template <class BlockClass>
Built<BlockClass> buildText(const std::string& text, const char* keyword) {
  const Block block = blockOf(text, keyword);
  String errors, warnings;
  Built<BlockClass> built;
  built.block = BlockClass(block.m, keyword, block.index, errors, warnings);
  built.errors = s(errors);
  built.warnings = s(warnings);
  return built;
}

// The block `keyword` of the given rows (after its keyword row), see blockText.
template <class BlockClass>
Built<BlockClass> build(const char* keyword, const std::vector<std::string>& rows) {
  return buildText<BlockClass>(blockText(keyword, rows), keyword);
}

// The terms of a formula as (factor, parameter) pairs.
typedef std::vector<std::pair<double, std::string>> Terms;

inline Terms termsOf(const FTBLFormula& f) {
  Terms terms;
  for (int i = 0; i < f.noOfEntries(); ++i) terms.push_back({f.factor(i), s(f.parameter(i))});
  return terms;
}

}  // namespace nettest
