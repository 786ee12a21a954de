#pragma once
// The XCH sub-block of INEQUALITIES (inequalities between exchange fluxes): a table with the
// headers VALUE, COMP and FORMULA and one FTBLInequality per row, in file order, labelled
// INEQUALITIES>XCH:INEQUALITY# i (see FTBLSubBlockTable).
#include <vector>

#include "ftbldata/ftblinequality.h"
#include "ftbldata/ftblsubblocktable.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class FTBLXchInequalities : public FTBLSubBlockTable<FTBLInequality> {
 public:
  FTBLXchInequalities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label INEQUALITIES>XCH; blockIndex: the line of its keyword row. The table
  // check uses the INEQUALITIES codes 0401 (header) and 0410 (comment).
  FTBLXchInequalities(const StringMatrix& m, String label, int blockIndex, String& errors,
                      String& warnings);

  int noOfXchInequalities() const { return static_cast<int>(rows().size()); }
  const FTBLInequality& xchInequality(unsigned int i) const {
    // Named as the list that a failed check names.
    const std::vector<FTBLInequality>& _xchInequalities = rows();
    FLUX_CHECK(i < _xchInequalities.size());
    return _xchInequalities[i];
  }
};
