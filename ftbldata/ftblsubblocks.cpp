/*
 * Implements the own check of blocks split into NET and XCH, and the lines for a lone or unknown
 * sub-block keyword. Each line is made by FTBLFrame::blockLine with a code taken from
 * FTBLSubBlockCodes.
 */
#include "ftbldata/ftblsubblocks.h"

namespace {
// Own check for one keyword: present in column 0, and its first keyword row
// holds nothing else.
void checkKeyword(const StringMatrix& m, const String& label, const char* keyword,
                  const char* missingCode, const char* commentCode, String& errors) {
  // Only the first matching row in column 0 is looked at (n 0); a later repeat of the keyword may
  // hold other text without an error here.
  const int row = m.findInCol(keyword, 0, 0);
  if (row < 0) {
    errors +=
        FTBLFrame::blockLine(missingCode, label, "", "", String(keyword) + "-block is missing.");
  } else if (m.entriesInRow(row) > 1) {
    errors += FTBLFrame::blockLine(commentCode, FTBLFrame::subBlockLabel(label, keyword), "", "",
                                   FTBLFrame::notAComment);
  }
}
}  // namespace

void ftblCheckSubBlockKeywords(const StringMatrix& m, const String& label,
                               const FTBLSubBlockCodes& codes, String& errors) {
  checkKeyword(m, label, "NET", codes.netMissing, codes.comment, errors);
  checkKeyword(m, label, "XCH", codes.xchMissing, codes.comment, errors);
}

String ftblEmptySubBlockLine(const String& keyword, const String& label,
                             const FTBLSubBlockCodes& codes) {
  const char* code = nullptr;
  if (keyword == "NET") {
    code = codes.netEmpty;
  } else if (keyword == "XCH") {
    code = codes.xchEmpty;
  } else {
    // Any other keyword gives the empty string, so the caller appends nothing.
    return String();
  }
  return FTBLFrame::blockLine(code, FTBLFrame::subBlockLabel(label, keyword), "", "",
                              "Block " + keyword + " is empty.");
}

String ftblInvalidSubBlockLine(const String& keyword, const String& label,
                               const FTBLSubBlockCodes& codes) {
  // Uses the block's own label, not the label with the keyword added.
  return FTBLFrame::blockLine(codes.invalidKeyword, label, "", "",
                              keyword + " is not a valid block.");
}
