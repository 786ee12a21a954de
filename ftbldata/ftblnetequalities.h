#pragma once
// The NET sub-block of EQUALITIES (equalities between net fluxes): a table with the headers VALUE
// and FORMULA and one FTBLEquality per row, in file order, labelled EQUALITIES>NET:EQUALITY#i (see
// FTBLSubBlockTable).
#include <vector>

#include "ftbldata/ftblequality.h"
#include "ftbldata/ftblsubblocktable.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class FTBLNetEqualities : public FTBLSubBlockTable<FTBLEquality> {
 public:
  FTBLNetEqualities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label EQUALITIES>NET; blockIndex: the line of its keyword row. The table
  // check uses the EQUALITIES codes 0301 (header) and 0309 (comment).
  FTBLNetEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                    String& warnings);

  int noOfNetEqualities() const { return static_cast<int>(rows().size()); }
  const FTBLEquality& netEquality(unsigned int i) const {
    // Named as the list that a failed check names.
    const std::vector<FTBLEquality>& _netEqualities = rows();
    FLUX_CHECK(i < _netEqualities.size());
    return _netEqualities[i];
  }
};
