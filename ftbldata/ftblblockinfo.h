#pragma once
// The block-information file (".blk") of an FTBL file: for each block and
// sub-block, the line of the file on which it begins and the number of file
// lines it spans, one line per block:
//
//   <block name> TAB <first line in the file> TAB <number of lines>
//
// The block objects count lines of the cleaned text (FTBLReader removes
// comment and blank lines); the removed-lines list of the reader maps them
// back to lines of the file. A block spans the file from its keyword line to
// the line before the next block's keyword line, so comment and blank lines
// between two blocks count to the earlier one, and those before the first
// block to none. For a text that ends with a line end the last block counts
// the empty row after it (as its blockLength() does), together with any
// comment and blank lines at the end of the file.
//
// Both FTBL tools write the file, in one fixed order independent of the
// order of the blocks in the file:
//
//   PROJECT (only when asked for), NETWORK, FLUXES, FLUXES>NET, FLUXES>XCH,
//   INEQUALITIES, INEQUALITIES>NET, INEQUALITIES>XCH, EQUALITIES,
//   EQUALITIES>NET, EQUALITIES>XCH, LABEL_INPUT, FLUX_MEASUREMENTS,
//   LABEL_MEASUREMENTS, PEAK_MEASUREMENTS, MASS_SPECTROMETRY, OPTIONS
//
// Typical use, after a syntax check without a line:
//
//   FTBLReader reader(fileName);
//   const FTBLData data(reader.read());
//   std::ostringstream blk;
//   printBlockInformationFile(blk, removedLineNumbers(reader.delLineInfo()), data, true);
#include <iosfwd>
#include <vector>

#include "ftbldata/ftbldata.h"
#include "string_gpp/String_gpp.h"

// The line numbers of a removed-lines list (FTBLReader::delLineInfo(): per
// line a number, a tab, COMMENT or EMPTY, a line end), in list order, which
// is ascending. Each line gives the first integer in it; a line without one
// gives nothing.
std::vector<int> removedLineNumbers(const String& deletedLinesInfo);

// Writes the line of one block: name, TAB, the file line of its keyword line,
// TAB, its number of file lines, line end. removed holds the removed line
// numbers in ascending order; index and length are the block's blockIndex()
// and blockLength() in the cleaned text.
void printBlockInformation(std::ostream& os, const std::vector<int>& removed, String name,
                           int index, int length);

// Writes the lines of every block of data in the fixed order above: 17 lines
// with withProject, 16 (no PROJECT line) without.
void printBlockInformationFile(std::ostream& os, const std::vector<int>& removed,
                               const FTBLData& data, bool withProject);
