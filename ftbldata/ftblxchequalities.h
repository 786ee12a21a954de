#pragma once
// The XCH sub-block of EQUALITIES (equalities between exchange fluxes): a table with
// the headers VALUE and FORMULA and one FTBLEquality per row, in file order.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblequality.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLXchEqualities : public FTBLBlockFrame {
 public:
  FTBLXchEqualities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label EQUALITIES>XCH; blockIndex: the line of its keyword row.
  FTBLXchEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                    String& warnings);

  int noOfXchEqualities() const;
  const FTBLEquality& xchEquality(unsigned int i) const;

 private:
  // The table check with the EQUALITIES codes 0301 (header) and 0309 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLEquality> _xchEqualities;
};
