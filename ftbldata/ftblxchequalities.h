#pragma once
// The XCH sub-block of EQUALITIES (equalities between exchange fluxes): a table with the headers
// VALUE and FORMULA and one FTBLEquality per row, in file order, labelled EQUALITIES>XCH:EQUALITY#i
// (see FTBLSubBlockTable).
#include <vector>

#include "ftbldata/ftblequality.h"
#include "ftbldata/ftblsubblocktable.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class FTBLXchEqualities : public FTBLSubBlockTable<FTBLEquality> {
 public:
  FTBLXchEqualities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label EQUALITIES>XCH; blockIndex: the line of its keyword row. The table
  // check uses the EQUALITIES codes 0301 (header) and 0309 (comment).
  FTBLXchEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                    String& warnings);

  int noOfXchEqualities() const { return static_cast<int>(rows().size()); }
  const FTBLEquality& xchEquality(unsigned int i) const {
    // Named as the list that a failed check names.
    const std::vector<FTBLEquality>& _xchEqualities = rows();
    FLUX_CHECK(i < _xchEqualities.size());
    return _xchEqualities[i];
  }
};
