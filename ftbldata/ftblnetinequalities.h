#pragma once
// The NET sub-block of INEQUALITIES (inequalities between net fluxes): a table with the headers
// VALUE, COMP and FORMULA and one FTBLInequality per row, in file order, labelled
// INEQUALITIES>NET:INEQUALITY#i (see FTBLSubBlockTable).
#include <vector>

#include "ftbldata/ftblinequality.h"
#include "ftbldata/ftblsubblocktable.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class FTBLNetInequalities : public FTBLSubBlockTable<FTBLInequality> {
 public:
  FTBLNetInequalities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label INEQUALITIES>NET; blockIndex: the line of its keyword row. The table
  // check uses the INEQUALITIES codes 0401 (header) and 0410 (comment).
  FTBLNetInequalities(const StringMatrix& m, String label, int blockIndex, String& errors,
                      String& warnings);

  int noOfNetInequalities() const { return static_cast<int>(rows().size()); }
  const FTBLInequality& netInequality(unsigned int i) const {
    // Named as the list that a failed check names.
    const std::vector<FTBLInequality>& _netInequalities = rows();
    FLUX_CHECK(i < _netInequalities.size());
    return _netInequalities[i];
  }
};
