#pragma once
// FTBLIndependentFluxTable: what the NET and XCH sub-blocks of FLUXES share,
// a table with the headers NAME, FCD, VALUE(F/C), ED_WEIGHT, LOW(F), INC(F),
// UP(F) and one FTBLIndependentFlux per row, in file order. The two
// sub-block classes differ only in their names.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblindepflux.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentFluxTable : public FTBLBlockFrame {
 public:
  int noOfIndependentFluxes() const;
  const FTBLIndependentFlux& independentFlux(unsigned int i) const;

 protected:
  FTBLIndependentFluxTable() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label FLUXES>NET or FLUXES>XCH; blockIndex: the line of its keyword row.
  FTBLIndependentFluxTable(const StringMatrix& m, String label, int blockIndex, String& errors,
                           String& warnings);

 private:
  // The table check with the FLUXES codes 0201 (header) and 0214 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLIndependentFlux> _independentFluxes;
};
