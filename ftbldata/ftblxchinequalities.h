#pragma once
// The XCH sub-block of INEQUALITIES (inequalities between exchange fluxes): a table
// with the headers VALUE, COMP and FORMULA and one FTBLInequality per row, in
// file order, labelled INEQUALITIES>XCH:INEQUALITY# i.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblinequality.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLXchInequalities : public FTBLBlockFrame {
 public:
  FTBLXchInequalities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label INEQUALITIES>XCH; blockIndex: the line of its keyword row.
  FTBLXchInequalities(const StringMatrix& m, String label, int blockIndex, String& errors,
                      String& warnings);

  int noOfXchInequalities() const;
  const FTBLInequality& xchInequality(unsigned int i) const;

 private:
  // The table check with the INEQUALITIES codes 0401 (header) and 0410 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLInequality> _xchInequalities;
};
