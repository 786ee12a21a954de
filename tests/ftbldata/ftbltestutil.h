#pragma once
// Small helpers shared by the ftbldata tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace ftbltest {

using fluxtest::str;

// All cells of a matrix, row by row.
inline std::vector<std::vector<std::string>> cells(const StringMatrix& m) {
  std::vector<std::vector<std::string>> result(m.rows());
  for (int r = 0; r < m.rows(); ++r)
    for (int c = 0; c < m.cols(); ++c) result[r].push_back(str(m(r, c)));
  return result;
}

typedef std::vector<std::vector<std::string>> Cells;

// A block class built from a text that holds the block without its keyword
// row and column, with the error and warning lines it passed on.
template <class Block>
struct BuiltBlock {
  std::string errors;
  std::string warnings;
  Block block;
};

template <class Block>
BuiltBlock<Block> buildBlock(const std::string& text, const char* label, int blockIndex) {
  String errors, warnings;
  Block block(StringMatrix(String(text.c_str())), label, blockIndex, errors, warnings);
  return BuiltBlock<Block>{str(errors), str(warnings), block};
}

// A block read without a message line: its label, index and length.
template <class Block>
void expectCleanBlock(const BuiltBlock<Block>& b, const std::string& label, int blockIndex,
                      int blockLength) {
  EXPECT_EQ(b.errors, "");
  EXPECT_EQ(b.warnings, "");
  EXPECT_EQ(str(b.block.blockName()), label);
  EXPECT_EQ(b.block.blockIndex(), blockIndex);
  EXPECT_EQ(b.block.blockLength(), blockLength);
}

// One case of a measurement block's table check: the lines passed on are
// the block's own errors, no warning, and `metabolites` metabolites are read.
template <class Block>
void expectTableCase(const BuiltBlock<Block>& b, const std::string& text, const std::string& errors,
                     int metabolites) {
  EXPECT_EQ(b.errors, errors) << text;
  EXPECT_EQ(str(b.block.errorMessages()), errors) << text;
  EXPECT_EQ(b.warnings, "") << text;
  EXPECT_EQ(b.block.noOfMetabolites(), metabolites) << text;
}

}  // namespace ftbltest
