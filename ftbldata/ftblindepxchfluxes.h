#pragma once
// The XCH sub-block of FLUXES (the exchange fluxes): a table with the headers
// NAME, FCD, VALUE(F/C), ED_WEIGHT, LOW(F), INC(F), UP(F) and one
// FTBLIndependentFlux per row, in file order (see FTBLIndependentFluxTable).
#include "ftbldata/ftblindepfluxtable.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentXchFluxes : public FTBLIndependentFluxTable {
 public:
  FTBLIndependentXchFluxes() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label FLUXES>XCH; blockIndex: the line of its keyword row.
  FTBLIndependentXchFluxes(const StringMatrix& m, String label, int blockIndex, String& errors,
                           String& warnings);
  // noOfIndependentFluxes(), independentFlux(i): see FTBLIndependentFluxTable.
};
