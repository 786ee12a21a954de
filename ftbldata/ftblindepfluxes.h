#pragma once
// The FLUXES block: for the net and the exchange flux of every reaction,
// whether it is free (F), constrained (C) or dependent (D), its value, its
// weight in the experimental design and, for a free flux, an optional range.
//
//   FLUXES
//     NET
//       NAME  FCD  VALUE(F/C)  ED_WEIGHT  LOW(F)  INC(F)  UP(F)
//       pgi   F    0.4         0.5        0       0.1     2
//     XCH
//       NAME  FCD  VALUE(F/C)  ED_WEIGHT  LOW(F)  INC(F)  UP(F)
//       pgi   C    0.2
//
// Divided into its NET and XCH sub-blocks by the procedure of ftblsubblocks.h.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblindepnetfluxes.h"
#include "ftbldata/ftblindepxchfluxes.h"
#include "ftbldata/ftblsubblocks.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentFluxes : public FTBLBlockFrame {
 public:
  FTBLIndependentFluxes() = default;
  // m: the block without its keyword row and column; label "FLUXES";
  // blockIndex: the line of the keyword row in the cleaned text.
  FTBLIndependentFluxes(const StringMatrix& m, String label, int blockIndex, String& errors,
                        String& warnings);

  const FTBLIndependentNetFluxes& independentNetFluxes() const;
  const FTBLIndependentXchFluxes& independentXchFluxes() const;
  // errorMessages(), warningMessages(): the lines the block wrote itself, not
  // those of its sub-blocks.

 private:
  // The sub-blocks check their tables with the block's codes and headers.
  friend class FTBLIndependentFluxTable;

  // The codes of the block, and the column headers of both sub-blocks.
  static const FTBLSubBlockCodes& subBlockCodes();
  static const std::vector<String>& subBlockHeaders();

  // Both sub-block keywords present, nothing beside them.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLIndependentNetFluxes _independentNetFluxes;
  FTBLIndependentXchFluxes _independentXchFluxes;
};
