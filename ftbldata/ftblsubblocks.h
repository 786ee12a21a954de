#pragma once
// Blocks divided into a NET and an XCH sub-block (FLUXES, EQUALITIES,
// INEQUALITIES) share one way of dividing the block and one design of a
// sub-block; only the codes, the headers, the entry class and the label key
// differ. The block and sub-block classes call these procedures from their
// constructors (see FTBLBlockFrame for the protocol).
//
// Block, with matrix m (keyword row and column removed) and label B:
//   own check  ftblCheckSubBlockKeywords: NET and XCH must stand in column 0,
//              the first NET and XCH keyword rows hold nothing else;
//   division   ftblDivideIntoSubBlocks: every row with text in column 0 opens a
//              sub-block up to the row before the next such row. A keyword
//              row alone is "empty" (NET, XCH) or passed over (any other);
//              NET and XCH are built (a repeated one replaces the earlier one,
//              the lines of both stay); any other keyword is a warning and its
//              rows are not read.
// Sub-block, with matrix m (header row first) and label S:
//   own check  the table check of FTBLBlockFrame with the block's header and
//              comment codes;
//   entries    ftblBuildSubBlockRows: one entry per row not empty in the
//              table's columns, labelled S + key + i.
#include <vector>

#include "ftbldata/ftblframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/decimal.h"

// The message codes of one block with NET and XCH sub-blocks.
struct FTBLSubBlockCodes {
  const char* netMissing;      // "NET-block is missing."
  const char* xchMissing;      // "XCH-block is missing."
  const char* netEmpty;        // "Block NET is empty."
  const char* xchEmpty;        // "Block XCH is empty."
  const char* invalidKeyword;  // "<keyword> is not a valid block." (a warning)
  const char* comment;         // "Entry is not declared as a comment."
  const char* header;          // "Column header is missing or incorrect."
};

// The block's own check; appends its error lines (NET before XCH) to errors.
void ftblCheckSubBlockKeywords(const StringMatrix& m, const String& label,
                               const FTBLSubBlockCodes& codes, String& errors);

// The error line for a sub-block keyword row alone: NET and XCH are empty,
// any other keyword gives "" (no line).
String ftblEmptySubBlockLine(const String& keyword, const String& label,
                             const FTBLSubBlockCodes& codes);
// The warning line for a sub-block keyword other than NET and XCH.
String ftblInvalidSubBlockLine(const String& keyword, const String& label,
                               const FTBLSubBlockCodes& codes);

// Builds the NET and XCH sub-blocks of a block whose own check found no error.
// Net and Xch are the sub-block classes, constructed from (matrix, label,
// block index, errors, warnings). The block's own lines found here go to
// ownErrors/ownWarnings and, at once, to the caller's errors/warnings, so every
// line reaches the caller in file order.
template <class Net, class Xch>
void ftblDivideIntoSubBlocks(const StringMatrix& m, const String& label, int blockIndex,
                             const FTBLSubBlockCodes& codes, Net& net, Xch& xch, String& ownErrors,
                             String& ownWarnings, String& errors, String& warnings) {
  const std::vector<FTBLFrame::RowGroup> groups = FTBLFrame::rowGroups(m);
  for (const FTBLFrame::RowGroup& group : groups) {
    const String keyword = group.rows(0, 0);
    if (group.rows.rows() == 1) {
      const String line = ftblEmptySubBlockLine(keyword, label, codes);
      ownErrors += line;
      errors += line;
    } else if (keyword == "NET") {
      // The sub-block's index is the line of its keyword row in the cleaned text.
      net = Net(FTBLFrame::body(group.rows), FTBLFrame::subBlockLabel(label, "NET"),
                blockIndex + group.first, errors, warnings);
    } else if (keyword == "XCH") {
      xch = Xch(FTBLFrame::body(group.rows), FTBLFrame::subBlockLabel(label, "XCH"),
                blockIndex + group.first, errors, warnings);
    } else {
      const String line = ftblInvalidSubBlockLine(keyword, label, codes);
      ownWarnings += line;
      warnings += line;
    }
  }
}

// The entries of a sub-block whose table check passed: every row that is not
// empty in the first `columns` cells becomes an entry labelled
// label + key + i (i from 1), kept also when its own checks fail. Entry is
// constructed from (one-row matrix, label, errors, warnings).
template <class Entry>
void ftblBuildSubBlockRows(const StringMatrix& m, const String& label, int columns, const char* key,
                           std::vector<Entry>& entries, String& errors, String& warnings) {
  const std::vector<StringMatrix> rows = FTBLFrame::rowEntries(m, columns);
  for (size_t i = 0; i < rows.size(); ++i) {
    const String entryLabel = label + key + decimalText(static_cast<long>(i + 1));
    entries.push_back(Entry(rows[i], entryLabel, errors, warnings));
  }
}
