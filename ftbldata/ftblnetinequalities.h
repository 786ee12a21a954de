#pragma once
// The NET sub-block of INEQUALITIES (inequalities between net fluxes): a table
// with the headers VALUE, COMP and FORMULA and one FTBLInequality per row, in
// file order, labelled INEQUALITIES>NET:INEQUALITY#i.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblinequality.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLNetInequalities : public FTBLBlockFrame {
 public:
  FTBLNetInequalities() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label INEQUALITIES>NET; blockIndex: the line of its keyword row.
  FTBLNetInequalities(const StringMatrix& m, String label, int blockIndex, String& errors,
                      String& warnings);

  int noOfNetInequalities() const;
  const FTBLInequality& netInequality(unsigned int i) const;

 private:
  // The table check with the INEQUALITIES codes 0401 (header) and 0410 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLInequality> _netInequalities;
};
