/*
 * Holds what every FTBL block constructor shares: the block's label, its keyword line and line
 * count, and a table check whose message stays with the block's own errors.
 */
#include "ftbldata/ftblblockframe.h"

#include "ftbldata/ftblframe.h"

FTBLBlockFrame::FTBLBlockFrame() : _blockIndex(0), _blockLength(0) {}

FTBLBlockFrame::FTBLBlockFrame(const String& label, int blockIndex, const StringMatrix& m)
    : _blockIndex(blockIndex), _blockLength(m.rows() + 1) {
  _blockName = label;
}

bool FTBLBlockFrame::tableCheck(const StringMatrix& m, const String& label,
                                const std::vector<String>& headers, const String& headerCode,
                                const String& commentCode,
                                const std::vector<String>& alternatives) {
  const String line =
      FTBLFrame::tableCheck(m, label, headers, headerCode, commentCode, alternatives);
  // A passing check gives an empty line, so this appends nothing then.
  _errorMessages += line;
  // An empty line is the only sign of success.
  return line.length() == 0;
}
