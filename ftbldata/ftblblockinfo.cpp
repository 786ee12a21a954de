/*
 * Maps each block's position in the cleaned FTBL text back to lines of the file. The numbers of
 * the removed comment and blank lines are parsed from the reader's list. Each block's keyword line
 * and length are then shifted by the removed lines before and inside it. The fixed sequence of
 * block lines is written from that.
 */
#include "ftbldata/ftblblockinfo.h"

#include <cstdlib>
#include <ostream>

std::vector<int> removedLineNumbers(const String& deletedLinesInfo) {
  std::vector<int> removed;
  const char* text = deletedLinesInfo.chars();
  const int length = deletedLinesInfo.length();
  int lineStart = 0;
  while (lineStart < length) {
    int lineEnd = deletedLinesInfo.index('\n', lineStart);
    if (lineEnd < 0) lineEnd = length;
    // The first integer of the line ("-?[0-9]+").
    for (int p = lineStart; p < lineEnd; ++p) {
      // A minus sign counts only when a digit follows it, so a lone "-" is skipped; atoi then
      // reads the sign and the digits.
      const bool minus =
          text[p] == '-' && p + 1 < lineEnd && text[p + 1] >= '0' && text[p + 1] <= '9';
      if (minus || (text[p] >= '0' && text[p] <= '9')) {
        removed.push_back(std::atoi(text + p));
        break;
      }
    }
    // A last line without a line end stops at length, and this step then leaves the loop.
    lineStart = lineEnd + 1;
  }
  return removed;
}

void printBlockInformation(std::ostream& os, const std::vector<int>& removed, String name,
                           int index, int length) {
  const size_t s = removed.size();
  // i: the removed lines in front of the keyword line, which is file line
  // index + i.
  size_t i = 0;
  while (i < s && removed[i] <= index + static_cast<int>(i)) ++i;
  // j - i: the removed lines between the keyword line and the keyword line of
  // the next block (cleaned line index + length, file line index + length + j).
  size_t j = i;
  while (j < s && removed[j] <= index + length + static_cast<int>(j)) ++j;
  os << name << "\t" << index + static_cast<int>(i) << "\t" << length + static_cast<int>(j - i)
     << std::endl;
}

namespace {

// Accepts any block or sub-block type that offers blockName, blockIndex and blockLength.
template <class Block>
void printBlock(std::ostream& os, const std::vector<int>& removed, const Block& block) {
  printBlockInformation(os, removed, block.blockName(), block.blockIndex(), block.blockLength());
}

}  // namespace

void printBlockInformationFile(std::ostream& os, const std::vector<int>& removed,
                               const FTBLData& data, bool withProject) {
  if (withProject) printBlock(os, removed, data.project());
  printBlock(os, removed, data.network());
  printBlock(os, removed, data.independentFluxes());
  // Sub-blocks are reached through their parent block and follow it directly.
  printBlock(os, removed, data.independentFluxes().independentNetFluxes());
  printBlock(os, removed, data.independentFluxes().independentXchFluxes());
  printBlock(os, removed, data.inequalities());
  printBlock(os, removed, data.inequalities().netInequalities());
  printBlock(os, removed, data.inequalities().xchInequalities());
  printBlock(os, removed, data.equalities());
  printBlock(os, removed, data.equalities().netEqualities());
  printBlock(os, removed, data.equalities().xchEqualities());
  printBlock(os, removed, data.labelInput());
  printBlock(os, removed, data.fluxMeasurements());
  printBlock(os, removed, data.labelMeasurements());
  printBlock(os, removed, data.peakMeasurements());
  printBlock(os, removed, data.massSpectrometry());
  printBlock(os, removed, data.options());
}
