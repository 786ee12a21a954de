#pragma once
// FTBLSubBlockTable<Entry>: the one design of the NET and XCH sub-blocks of
// FLUXES, EQUALITIES and INEQUALITIES. Its own check is the table check of
// FTBLBlockFrame with the block's header and comment codes and column
// headers; its entries are one Entry per row that is not empty in those
// columns, in file order, labelled label + key + i (see ftblsubblocks.h). The
// sub-block classes derive from it, pass their block's codes, headers and key,
// and name the rows in their own words (noOfNetEqualities(), netEquality(i),
// ...).
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblsubblocks.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

template <class Entry>
class FTBLSubBlockTable : public FTBLBlockFrame {
 protected:
  FTBLSubBlockTable() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label: the block's label + ">NET" or ">XCH"; blockIndex: the line of its
  // keyword row; codes and headers: those of the block; key: the label key of
  // a row (":EQUALITY#").
  FTBLSubBlockTable(const StringMatrix& m, const String& label, int blockIndex,
                    const FTBLSubBlockCodes& codes, const std::vector<String>& headers,
                    const char* key, String& errors, String& warnings)
      : FTBLBlockFrame(label, blockIndex, m) {
    tableCheck(m, label, headers, codes.header, codes.comment);
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    ftblBuildSubBlockRows(m, label, static_cast<int>(headers.size()), key, _rows, errors, warnings);
  }

  // The entries. The indexed accessors of the sub-block classes check their
  // index themselves: the condition text of a failed check names their list.
  const std::vector<Entry>& rows() const { return _rows; }

 private:
  std::vector<Entry> _rows;
};
