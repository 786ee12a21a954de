#pragma once
// The NET sub-block of EQUALITIES (equalities between net fluxes): a table with
// the headers VALUE and FORMULA and one FTBLEquality per row, in file order.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblequality.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLNetEqualities : public FTBLBlockFrame {
 public:
  FTBLNetEqualities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label EQUALITIES>NET; blockIndex: the line of its keyword row.
  FTBLNetEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                    String& warnings);

  int noOfNetEqualities() const;
  const FTBLEquality& netEquality(unsigned int i) const;

 private:
  // The table check with the EQUALITIES codes 0301 (header) and 0309 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLEquality> _netEqualities;
};
