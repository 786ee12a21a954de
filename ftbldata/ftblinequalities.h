#pragma once
// The INEQUALITIES block: linear inequality constraints between net fluxes
// (NET) and between exchange fluxes (XCH), each row VALUE COMP FORMULA.
//
//   INEQUALITIES
//     NET
//       VALUE  COMP  FORMULA
//       0      <=    pyk
//     XCH
//       VALUE  COMP  FORMULA
//
// Divided into its NET and XCH sub-blocks by the procedure of ftblsubblocks.h.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblnetinequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "ftbldata/ftblxchinequalities.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLInequalities : public FTBLBlockFrame {
 public:
  FTBLInequalities() = default;
  // m: the block without its keyword row and column; label "INEQUALITIES";
  // blockIndex: the line of the keyword row in the cleaned text.
  FTBLInequalities(const StringMatrix& m, String label, int blockIndex, String& errors,
                   String& warnings);

  const FTBLNetInequalities& netInequalities() const;
  const FTBLXchInequalities& xchInequalities() const;
  // errorMessages(), warningMessages(): the lines the block wrote itself, not
  // those of its sub-blocks.

 private:
  // The sub-blocks check their tables with the block's codes and headers.
  friend class FTBLNetInequalities;
  friend class FTBLXchInequalities;

  // The codes of the block, and the column headers of both sub-blocks.
  static const FTBLSubBlockCodes& subBlockCodes();
  static const std::vector<String>& subBlockHeaders();

  // Both sub-block keywords present, nothing beside them.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLNetInequalities _netInequalities;
  FTBLXchInequalities _xchInequalities;
};
