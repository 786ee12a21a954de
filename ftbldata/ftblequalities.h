#pragma once
// The EQUALITIES block: linear equality constraints between net fluxes (NET)
// and between exchange fluxes (XCH), each row FORMULA = VALUE.
//
//   EQUALITIES
//     NET
//       VALUE  FORMULA
//       0      pyk-pfk
//     XCH
//       VALUE  FORMULA
//
// Divided into its NET and XCH sub-blocks by the procedure of ftblsubblocks.h.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblnetequalities.h"
#include "ftbldata/ftblsubblocks.h"
#include "ftbldata/ftblxchequalities.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLEqualities : public FTBLBlockFrame {
 public:
  FTBLEqualities() = default;
  // m: the block without its keyword row and column; label "EQUALITIES";
  // blockIndex: the line of the keyword row in the cleaned text.
  FTBLEqualities(const StringMatrix& m, String label, int blockIndex, String& errors,
                 String& warnings);

  const FTBLNetEqualities& netEqualities() const;
  const FTBLXchEqualities& xchEqualities() const;
  // errorMessages(), warningMessages(): the lines the block wrote itself, not
  // those of its sub-blocks.

 private:
  // The sub-blocks check their tables with the block's codes and headers.
  friend class FTBLNetEqualities;
  friend class FTBLXchEqualities;

  // The codes of the block, and the column headers of both sub-blocks.
  static const FTBLSubBlockCodes& subBlockCodes();
  static const std::vector<String>& subBlockHeaders();

  // Both sub-block keywords present, nothing beside them.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLNetEqualities _netEqualities;
  FTBLXchEqualities _xchEqualities;
};
