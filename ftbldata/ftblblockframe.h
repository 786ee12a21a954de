#pragma once
// FTBLBlockFrame: the common part of every FTBL block class (the eleven blocks
// and the NET and XCH sub-blocks): the entry frame plus the block's position in
// the cleaned text.
//
// Constructor protocol of a block class, which every block follows:
//
//   FTBLSomeBlock::FTBLSomeBlock(const StringMatrix &m, String label,
//                                int blockIndex, String &errors, String &warnings)
//       : FTBLBlockFrame(label, blockIndex, m) {   // label, index, length
//     checkSyntax(m, label);        // usually just tableCheck(m, label, ...)
//     passOn(errors, warnings);     // own lines to the caller's strings
//     if (!ownCheckPassed())
//       return;                     // no entries
//     FTBLFrame::buildEntries(FTBLFrame::rowEntries(m, N), label, "KEY",
//                             _entries, errors, warnings);
//   }
//
// m is the block without its keyword row and keyword column (row 0 is the
// header row); blockIndex is the 1-based line of the keyword row in the cleaned
// text (for a sub-block: the parent's index plus the RowGroup's first).
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLBlockFrame : public FTBLEntryFrame {
 public:
  // 1-based line of the block's keyword row in the cleaned text.
  int blockIndex() const { return _blockIndex; }
  // Lines of the block in the cleaned text, keyword row included: the rows of
  // its matrix plus one. For the last block of a text that ends with a line
  // end this counts the empty row after it.
  int blockLength() const { return _blockLength; }

 protected:
  // Empty label, index and length 0.
  FTBLBlockFrame();
  // Step 1 of the block constructor: the label, the index, and the length
  // m.rows() + 1.
  FTBLBlockFrame(const String& label, int blockIndex, const StringMatrix& m);

  // The table check of FTBLFrame::tableCheck; its line goes to the own errors.
  // Returns true when the table passed.
  bool tableCheck(const StringMatrix& m, const String& label, const std::vector<String>& headers,
                  const String& headerCode, const String& commentCode,
                  const std::vector<String>& alternatives = std::vector<String>());

  int _blockIndex;   // line of the keyword row in the cleaned text
  int _blockLength;  // lines of the block, keyword row included
};
